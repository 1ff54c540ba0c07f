#pragma once
// A tiny HTTP server for the desktop host's sample ads: it listens on
// 127.0.0.1 only (a free port) and serves GET requests for the files of one
// folder by plain name ("/Big.png"). Names with a path, a leading dot or other
// odd characters are refused, so nothing outside the folder can be read.
//
// One thread serves up to Limits::connections clients side by side, none of
// them able to hold the others up: each request has one deadline for its
// head, counted from its connection, and one for its answer, counted from the
// end of its head; a client past either is dropped. Files go out a piece at a
// time. A client beyond the limit is turned away at once with 503.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

class LocalAdServer {
public:
    struct Limits {
        std::chrono::milliseconds head{5000};
        std::chrono::milliseconds answer{20000};
        int connections = 64;
    };

    // Starts serving; Port() is 0 when the socket could not be opened.
    explicit LocalAdServer(std::filesystem::path folder, Limits limits);
    explicit LocalAdServer(std::filesystem::path folder) : LocalAdServer(std::move(folder), Limits{}) {}
    ~LocalAdServer();
    LocalAdServer(const LocalAdServer&) = delete;
    LocalAdServer& operator=(const LocalAdServer&) = delete;

    int Port() const { return port; }
    bool Running() const { return port != 0; }
    std::string Url(std::string_view fileName) const;

    // A name the server would serve: letters, digits, '_', '-' and '.', not starting with '.'.
    static bool ServableName(std::string_view name);

private:
    struct Client;
    void Run();
    // The answer to a client's complete request head: its head, and the file to send after it.
    void StartAnswer(Client& c) const;

    std::filesystem::path folder;
    Limits limits;
    int listenFd = -1;
    int wakeFds[2] = {-1, -1};
    int port = 0;
    std::thread thread;
};
