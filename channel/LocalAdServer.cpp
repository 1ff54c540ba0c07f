/*
 * Serves the files of one folder over loopback HTTP from a single thread built around poll. The
 * constructor opens a wake pipe and a listening socket and starts Run last. Run reads each
 * client's head until its blank line, lets StartAnswer choose the reply, then sends it piece by
 * piece through Client::More and closes the connection. The clients belong to Run alone, so no
 * lock is needed; the destructor wakes the thread through the pipe and joins it before closing the
 * shared descriptors.
 */
#include "channel/LocalAdServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

// Longest request head read; the sample pictures need a short line only.
constexpr size_t MaxHead = 8192;
// A larger file is answered with 404, as if it were missing.
constexpr uintmax_t MaxFileBytes = 8u * 1024 * 1024;
constexpr size_t Chunk = 64 * 1024;
constexpr int SendBuffer = 256 * 1024;

std::string Head(int status, const char* reason, const std::string& type, uintmax_t length) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

std::string Answer(int status, const char* reason, const std::string& type, const std::string& body) {
    return Head(status, reason, type, body.size()) + body;
}

// The match is case-sensitive: "Big.PNG" goes out as application/octet-stream.
std::string TypeOf(const std::string& name) {
    auto ends = [&](std::string_view s) { return name.size() >= s.size() && name.ends_with(s); };
    if (ends(".png")) return "image/png";
    if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}

}  // namespace

// One connection: its head coming in, then its answer going out, each within its own deadline. A
// file is sent a piece at a time, so a client that reads slowly costs one piece of memory.
struct LocalAdServer::Client {
    // Set to -1 once closed, which marks the client for removal at the end of the round.
    int fd = -1;
    std::string head;
    bool answering = false;
    std::string pending;  // the answer's next bytes
    size_t sent = 0;      // of pending
    std::unique_ptr<std::ifstream> file;
    // Limits the head first, then is set anew for the answer.
    Clock::time_point deadline;

    // Whether there is more to send; refills `pending` from the file when it is used up.
    bool More() {
        if (sent < pending.size()) return true;
        pending.clear();
        sent = 0;
        if (!file) return false;
        pending.resize(Chunk);
        file->read(pending.data(), static_cast<std::streamsize>(pending.size()));
        // Cut to what was really read. A file of 100000 bytes gives pieces of 65536 and 34464; the
        // next read gives none, which drops the file and ends the answer.
        pending.resize(static_cast<size_t>(std::max<std::streamsize>(file->gcount(), 0)));
        if (pending.empty()) file.reset();
        return !pending.empty();
    }
};

// With no '/' and no leading dot allowed, neither "a/b" nor ".." passes. '%' and '?' are refused
// too, so escaped names and queries do not match a file.
bool LocalAdServer::ServableName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

LocalAdServer::LocalAdServer(std::filesystem::path root, Limits serverLimits)
    : folder(std::move(root)), limits(serverLimits) {
    // A limit of zero or less would turn every client away.
    limits.connections = std::max(limits.connections, 1);
    if (pipe2(wakeFds, O_CLOEXEC) != 0) {
        engine::Log::Warning("Sample ad server: no pipe");
        // Port stays 0 and no thread starts, so Running() reports the failure.
        return;
    }
    // Non-blocking, because Run accepts until accept4 fails; a blocking socket would hold the
    // thread there after the last waiting client.
    listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname below reads back which it was.
    addr.sin_port = 0;
    if (listenFd < 0 || bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listenFd, 32) != 0) {
        engine::Log::Warning("Sample ad server: cannot listen on 127.0.0.1");
        return;
    }
    socklen_t len = sizeof addr;
    getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    // Started last, since Run uses the descriptors and limits set up above.
    thread = std::thread([this] { Run(); });
}

LocalAdServer::~LocalAdServer() {
    if (thread.joinable()) {
        const char stop = 1;
        (void)!write(wakeFds[1], &stop, 1);
        // Joined before the descriptors are closed, or the thread could poll a closed or reused
        // number.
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
    std::vector<Client> clients;
    std::vector<pollfd> fds;
    for (;;) {
        // Drop the clients past their deadline; the nearest deadline left bounds the wait.
        const Clock::time_point now = Clock::now();
        std::erase_if(clients, [&](const Client& c) {
            if (c.deadline > now) return false;
            close(c.fd);
            return true;
        });
        // -1 lets poll wait without limit when there are no clients.
        int waitMs = -1;
        for (const Client& c : clients) {
            // Rounded up: 0.4 ms left waits 1 ms, where cutting it to 0 would make the loop spin
            // until the deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(c.deadline - now).count();
            waitMs = waitMs < 0 ? static_cast<int>(left) : std::min(waitMs, static_cast<int>(left));
        }
        fds.clear();
        // The order is fixed: the pipe is entry 0, the listener entry 1 and client i entry i + 2.
        fds.push_back({wakeFds[0], POLLIN, 0});
        fds.push_back({listenFd, POLLIN, 0});
        for (const Client& c : clients)
            fds.push_back({c.fd, static_cast<short>(c.answering ? POLLOUT : POLLIN), 0});
        // An interrupted poll just starts a new round, with the waits worked out again.
        if (poll(fds.data(), fds.size(), waitMs) < 0) continue;
        if (fds[0].revents) break;

        for (size_t i = 0; i < clients.size(); ++i) {
            Client& c = clients[i];
            const short events = fds[i + 2].revents;
            if (events == 0) continue;
            bool done = false;
            if (!c.answering) {
                char buffer[1024];
                const ssize_t n = recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n <= 0) {
                    done = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
                } else {
                    c.head.append(buffer, static_cast<size_t>(n));
                    // Searched in all the text so far, as the blank line may arrive split over two
                    // reads.
                    if (c.head.find("\r\n\r\n") != std::string::npos) {
                        StartAnswer(c);
                    } else if (c.head.size() > MaxHead) {
                        c.pending = Answer(431, "Request Header Fields Too Large", "text/plain", "");
                    }
                    // Some answer has been chosen, so from the next round this client is polled
                    // for writing.
                    if (!c.pending.empty()) {
                        c.answering = true;
                        c.deadline = Clock::now() + limits.answer;
                    }
                }
            } else if (c.More()) {
                // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise
                // SIGPIPE could end the whole process.
                const ssize_t n = send(c.fd, c.pending.data() + c.sent, c.pending.size() - c.sent,
                                       MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n < 0) {
                    done = errno != EAGAIN && errno != EWOULDBLOCK;
                } else {
                    c.sent += static_cast<size_t>(n);
                    // Asking for the next piece now finds the end in this round and closes the
                    // connection without another poll.
                    done = !c.More();
                }
            } else {
                done = true;
            }
            if (done || (events & (POLLERR | POLLNVAL))) {
                close(c.fd);
                // Only marked here: erasing inside the loop would shift the clients against their
                // entries in fds.
                c.fd = -1;
            }
        }
        std::erase_if(clients, [](const Client& c) { return c.fd < 0; });

        // New clients are added after the loop above because they have no entry in fds until the
        // next round.
        if (fds[1].revents & POLLIN) {
            // Every waiting connection is taken; those beyond the limit hear at once that it is busy.
            for (int fd; (fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
                if (static_cast<int>(clients.size()) >= limits.connections) {
                    const std::string busy = Answer(503, "Service Unavailable", "text/plain", "busy\n");
                    (void)!send(fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                    close(fd);
                    continue;
                }
                // A client that does not read holds this much of the kernel's memory at most.
                const int sendBuffer = SendBuffer;
                setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
                Client& c = clients.emplace_back();
                c.fd = fd;
                c.deadline = Clock::now() + limits.head;
            }
        }
    }
    for (const Client& c : clients)
        close(c.fd);
}

void LocalAdServer::StartAnswer(Client& c) const {
    std::istringstream line(c.head.substr(0, c.head.find("\r\n")));
    std::string method, target;
    // A missing word leaves its string empty, so an empty request line is answered with 405.
    line >> method >> target;
    if (method != "GET") {
        c.pending = Answer(405, "Method Not Allowed", "text/plain", "GET only\n");
        return;
    }
    // "/Big.png" gives "Big.png"; "/" or a target without the slash gives an empty name, which is
    // refused with 403.
    const std::string name = target.starts_with('/') ? target.substr(1) : std::string();
    if (!ServableName(name)) {
        c.pending = Answer(403, "Forbidden", "text/plain", "not a file of this folder\n");
        return;
    }
    const std::filesystem::path file = folder / name;
    std::error_code ec;
    // Links could lead out of the folder: plain files only.
    const bool plain =
        std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::regular;
    const uintmax_t size = plain ? std::filesystem::file_size(file, ec) : 0;
    auto in = plain && !ec && size <= MaxFileBytes ? std::make_unique<std::ifstream>(file, std::ios::binary)
                                                   : nullptr;
    if (!in || !*in) {
        c.pending = Answer(404, "Not Found", "text/plain", "no such file\n");
        return;
    }
    // Only the head is put in pending; More reads the file once the head has been sent.
    c.pending = Head(200, "OK", TypeOf(name), size);
    c.file = std::move(in);
}
