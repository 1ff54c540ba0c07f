/*
 * Serves canned replies on a loopback port, with one thread accepting and one per connection. A
 * connection thread reads the request head, records it, copies the matching reply and then sends
 * it, holds it back or hangs. The mutex guards the routes, counts, agents, gates and thread list,
 * while the stop flag and the abandoned count are atomic. Waits are cut into short polls so that
 * the destructor's stop flag is noticed and its joins come back.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace nettest {
namespace {
constexpr int PollMs = 20;

// send may take only part of the data, so the rest is tried again. MSG_NOSIGNAL turns a closed
// connection into an error return; otherwise SIGPIPE could end the test process.
bool SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;  // the client went away (size limits do that)
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string ReasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

// The value of a header (name in lower case) in the request's head; empty when it has none.
std::string HeaderOf(const std::string& request, const std::string& name) {
    // Only the part before the blank line is searched. Each line still ends in a carriage return,
    // as getline cuts at the newline alone. For "User-Agent: abc" the colon is at 10 and the value
    // starts at 12.
    std::istringstream lines(request.substr(0, request.find("\r\n\r\n")));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = line.substr(0, colon);
        for (char& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (key != name) continue;
        const size_t value = line.find_first_not_of(' ', colon + 1);
        return value == std::string::npos ? std::string() : line.substr(value);
    }
    return {};
}
}  // namespace

LocalHttpServer::LocalHttpServer() {
    listenFd = socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back below.
    addr.sin_port = 0;
    if (bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd, 16) != 0) {
        close(listenFd);
        throw std::runtime_error("bind/listen failed");
    }
    socklen_t len = sizeof addr;
    getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    // Started last, since the thread uses the listening socket at once.
    acceptor = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // The lock is released by now, as the threads being joined may need it. With the acceptor
    // finished, the connection list no longer grows and can be walked without it. The socket is
    // closed last because the acceptor polls it.
    acceptor.join();
    for (auto& t : connections)
        t.join();
    close(listenFd);
}

void LocalHttpServer::Route(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex);
    routes[path] = std::move(reply);
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

int LocalHttpServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = counts.find(path);
    return it == counts.end() ? 0 : it->second;
}

std::string LocalHttpServer::UserAgent(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = agents.find(path);
    return it == agents.end() ? std::string() : it->second;
}

void LocalHttpServer::Open(const std::string& gate) {
    std::lock_guard lock(mutex);
    opened[gate] = true;
}

bool LocalHttpServer::Opened(const std::string& gate) const {
    std::lock_guard lock(mutex);
    auto it = opened.find(gate);
    return it != opened.end() && it->second;
}

// Opened takes the lock for each check only, so other threads can open the gate meanwhile. Bytes
// the client sends while waiting are dropped; a recv of 0 or less means it has gone.
bool LocalHttpServer::WaitForGate(int fd, const std::string& gate) {
    while (!Opened(gate)) {
        if (stopping) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, PollMs) <= 0) continue;
        char buffer[256];
        if (recv(fd, buffer, sizeof buffer, 0) <= 0) {
            ++abandoned;
            return false;
        }
    }
    return true;
}

void LocalHttpServer::AcceptLoop() {
    while (!stopping) {
        pollfd p{listenFd, POLLIN, 0};
        if (poll(&p, 1, PollMs) <= 0) continue;
        int fd = accept(listenFd, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mutex);
        // The new thread owns the socket and closes it however Serve returns. It stays in the list
        // until the destructor joins it.
        connections.emplace_back([this, fd] {
            Serve(fd);
            close(fd);
        });
    }
}

void LocalHttpServer::Serve(int fd) {
    std::string request;
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (stopping) return;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, PollMs) <= 0) continue;
        char buffer[1024];
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
    }
    // "GET /hello HTTP/1.1" yields the path "/hello", the key for routes, counts and gates.
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method, path;
    line >> method >> path;

    Reply reply;
    {
        // Counted before the answer, so a test can wait for a request whose reply is held or
        // hangs. The reply is copied so that sending and waiting happen without the lock.
        std::lock_guard lock(mutex);
        ++counts[path];
        agents[path] = HeaderOf(request, "user-agent");
        auto it = routes.find(path);
        reply = it != routes.end() ? it->second : Reply(404, "no such route");
    }
    if (reply.hang) {
        Hang(fd);
        return;
    }
    if (!reply.holdUntil.empty() && !WaitForGate(fd, reply.holdUntil)) return;
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonOf(reply.status) + "\r\n";
    for (const auto& h : reply.headers)
        head += h + "\r\n";
    head += "Connection: close\r\n";
    if (!reply.chunked) {
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n";
        // The path's gate opens only after the whole answer was sent.
        if (SendAll(fd, head) && SendAll(fd, reply.body)) Open(path);
        return;
    }
    head += "Transfer-Encoding: chunked\r\n\r\n";
    if (!SendAll(fd, head)) return;
    constexpr size_t Chunk = 512;
    // Each piece goes out behind its size in hex: 5000 bytes make nine pieces of 512 ("200") and
    // one of 392 ("188"). The loop never sends an empty piece, as size zero marks the end of the
    // body.
    for (size_t at = 0; at < reply.body.size(); at += Chunk) {
        std::string_view piece = std::string_view(reply.body).substr(at, Chunk);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        if (!SendAll(fd, size) || !SendAll(fd, piece) || !SendAll(fd, "\r\n")) return;
    }
    if (SendAll(fd, "0\r\n\r\n")) Open(path);
}

// Ends when the client closes, which counts as abandoned, or when the server stops, which does
// not.
void LocalHttpServer::Hang(int fd) {
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, PollMs) <= 0) continue;
        char buffer[256];
        if (recv(fd, buffer, sizeof buffer, 0) <= 0) {
            ++abandoned;
            return;
        }
    }
}

}  // namespace nettest
