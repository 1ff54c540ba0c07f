/*
 * Serves the files of one folder over loopback HTTP from a background thread. The constructor
 * opens a wake pipe and a listening socket and starts the thread last; Run accepts a client and
 * Serve reads its request and answers it. Both wait on the pipe as well as their socket, so one
 * byte written by the destructor ends either wait. That byte is never read, so Run still sees it
 * after Serve has returned.
 */
#include "channel/LocalAdServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace {

// Longest request head read; the sample pictures need a short line only.
constexpr size_t kMaxHead = 8192;
// A stalled client must not hold the only connection slot for long.
constexpr int kClientPollMs = 2000;
// Answer takes the whole file as one string, so this also bounds the memory used for a picture.
constexpr uintmax_t kMaxFileBytes = 8u * 1024 * 1024;

void SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // hung up into an error return; otherwise SIGPIPE could end the whole process.
        ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        data.remove_prefix(static_cast<size_t>(n));
    }
}

void Answer(int fd, int status, const char* reason, const std::string& type, const std::string& body) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + type +
                       "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    SendAll(fd, head);
    SendAll(fd, body);
}

// The match is case-sensitive: "Big.PNG" is sent as application/octet-stream.
std::string TypeOf(const std::string& name) {
    auto ends = [&](std::string_view s) { return name.size() >= s.size() && name.ends_with(s); };
    if (ends(".png")) return "image/png";
    if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}

}  // namespace

// With '/' refused and no leading dot, neither a subfolder nor ".." can be named. '?' and '%' are
// refused too, so "Big.png?x=1" gets a 403.
bool LocalAdServer::ServableName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

LocalAdServer::LocalAdServer(std::filesystem::path root) : folder(std::move(root)) {
    if (pipe2(wakeFds, O_CLOEXEC) != 0) {
        engine::Log::Warning("Sample ad server: no pipe");
        return;
    }
    listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it chose.
    addr.sin_port = 0;
    if (listenFd < 0 || bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listenFd, 8) != 0) {
        engine::Log::Warning("Sample ad server: cannot listen on 127.0.0.1");
        return;
    }
    socklen_t len = sizeof addr;
    getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    // Started after the descriptors and the port are set, since the thread uses them without a
    // lock. On the early returns above, port stays 0 and no thread exists.
    thread = std::thread([this] { Run(); });
}

LocalAdServer::~LocalAdServer() {
    if (thread.joinable()) {
        const char stop = 1;
        (void)!write(wakeFds[1], &stop, 1);
        // The thread must be finished before the descriptors are closed, or it could poll a closed
        // or reused number.
        thread.join();
    }
    for (int fd : {listenFd, wakeFds[0], wakeFds[1]}) {
        if (fd >= 0) close(fd);
    }
}

std::string LocalAdServer::Url(std::string_view fileName) const {
    return "http://127.0.0.1:" + std::to_string(port) + "/" + std::string(fileName);
}

void LocalAdServer::Run() {
    for (;;) {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakeFds[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        // Tested before the listening socket, so a stop wins over a waiting client.
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        Serve(fd);
        close(fd);
    }
}

void LocalAdServer::Serve(int fd) {
    std::string request;
    while (request.find("\r\n\r\n") == std::string::npos) {
        // Checked before each read of up to 1024 bytes, so the text can grow somewhat past
        // kMaxHead before it is refused.
        if (request.size() > kMaxHead)
            return Answer(fd, 431, "Request Header Fields Too Large", "text/plain", "");
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFds[0], POLLIN, 0}};
        // Two seconds without data, an error or a stop request ends the connection with no answer.
        if (poll(fds, 2, kClientPollMs) <= 0 || fds[1].revents) return;
        char buffer[1024];
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
    }
    // Only the first line matters: "GET /Big.png HTTP/1.1" gives the method GET and the name
    // "Big.png".
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method, target;
    line >> method >> target;
    if (method != "GET") return Answer(fd, 405, "Method Not Allowed", "text/plain", "GET only\n");
    // A target without the leading slash becomes an empty name, which ServableName refuses.
    const std::string name = target.starts_with('/') ? target.substr(1) : std::string();
    if (!ServableName(name)) return Answer(fd, 403, "Forbidden", "text/plain", "not a file of this folder\n");
    const std::filesystem::path file = folder / name;
    // With an error code these calls do not throw, which would end the process from this thread. A
    // missing file is not of regular type, and a failed file_size returns the largest value, so
    // both lead to the 404.
    std::error_code ec;
    // Links could lead out of the folder: plain files only.
    if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::regular ||
        std::filesystem::file_size(file, ec) > kMaxFileBytes) {
        return Answer(fd, 404, "Not Found", "text/plain", "no such file\n");
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream body;
    body << in.rdbuf();
    Answer(fd, 200, "OK", TypeOf(name), body.str());
}
