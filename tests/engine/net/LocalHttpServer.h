#pragma once
// A tiny HTTP server on 127.0.0.1 (a free port) for the HTTP tests: one
// thread accepts, one thread per connection answers from a table of routes.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace nettest {

struct Reply {
    Reply(int status = 200, std::string body = {}, std::vector<std::string> headers = {})
        : status(status), body(std::move(body)), headers(std::move(headers)) {}
    static Reply Chunked(std::string body) {
        Reply r(200, std::move(body));
        r.chunked = true;
        return r;
    }
    static Reply Hanging() {
        Reply r;
        r.hang = true;
        return r;
    }
    // Answers only once `gate` is open: a path served to some client, or Open(gate).
    static Reply HeldUntil(std::string gate, std::string body) {
        Reply r(200, std::move(body));
        r.holdUntil = std::move(gate);
        return r;
    }

    int status = 200;
    std::string body;
    std::vector<std::string> headers;  // extra lines, "Location: /x"
    bool chunked = false;              // no Content-Length: the body comes in chunks
    bool hang = false;                 // never answers; waits for the client to give up
    std::string holdUntil;             // answers once this gate is open
};

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Route(const std::string& path, Reply reply);
    std::string Url(std::string_view path) const;
    int Port() const { return port; }

    // Requests received for the path so far.
    int Requests(const std::string& path) const;
    // The User-Agent header of the last request for the path; empty when none came.
    std::string UserAgent(const std::string& path) const;
    // Opens a gate of HeldUntil replies; every answer sent opens its own path too.
    void Open(const std::string& gate);
    // Hanging requests whose client closed the connection.
    int Abandoned() const { return abandoned.load(); }

private:
    void AcceptLoop();
    void Serve(int fd);
    void Hang(int fd);
    bool Opened(const std::string& gate) const;
    // False when the client closed the connection or the server stops first.
    bool WaitForGate(int fd, const std::string& gate);

    int listenFd = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> abandoned{0};
    mutable std::mutex mutex;
    std::map<std::string, Reply> routes;
    std::map<std::string, int> counts;
    std::map<std::string, std::string> agents;
    std::map<std::string, bool> opened;
    std::vector<std::thread> connections;
    std::thread acceptor;
};

}  // namespace nettest
