#pragma once
// A tiny HTTP server for the desktop host's sample ads: it listens on
// 127.0.0.1 only (a free port), answers one connection at a time on its own
// thread, and serves GET requests for the files of one folder by plain name
// ("/Big.png"). Names with a path, a leading dot or other odd characters are
// refused, so nothing outside the folder can be read.
#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

class LocalAdServer {
public:
    // Starts serving; Port() is 0 when the socket could not be opened.
    explicit LocalAdServer(std::filesystem::path folder);
    ~LocalAdServer();
    LocalAdServer(const LocalAdServer&) = delete;
    LocalAdServer& operator=(const LocalAdServer&) = delete;

    int Port() const { return port; }
    bool Running() const { return port != 0; }
    std::string Url(std::string_view fileName) const;

    // A name the server would serve: letters, digits, '_', '-' and '.', not starting with '.'.
    static bool ServableName(std::string_view name);

private:
    void Run();
    void Serve(int fd);

    std::filesystem::path folder;
    int listenFd = -1;
    int wakeFds[2] = {-1, -1};
    int port = 0;
    std::thread thread;
};
