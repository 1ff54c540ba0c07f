#pragma once
// The transport between the game and the host app's native channel layer.
// Outbound: a named command with one text goes to the host. Inbound: the host
// invokes a receiver operation by name with one text; invocations may come
// from any thread and are delivered on the main thread at a later frame, to
// whatever handler the receiver installed.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// The other side: the native layer, or a stand-in for it on this machine.
class NativeHost {
public:
    virtual ~NativeHost() = default;
    // The host method named by the command, called with one text.
    virtual void Call(const std::string& command, const std::string& parameter) = 0;
    // Once a frame on the main thread (hosts that answer after some frames).
    virtual void Tick() {}
};

class NativeBridge {
public:
    using Receiver = std::function<void(const std::string& operation, const std::string& text)>;

    static NativeBridge& Instance();

    void SetHost(std::unique_ptr<NativeHost> host);
    NativeHost* Host() const { return host.get(); }
    void Send(const std::string& command, const std::string& parameter);

    // Thread-safe: queues an invocation of a receiver operation.
    void Post(std::string operation, std::string text);
    // Main thread: hands every queued invocation to the receiver, in order.
    // Invocations posted while delivering wait for the next call.
    void Deliver();
    void SetReceiver(Receiver value) { receiver = std::move(value); }
    bool HasReceiver() const { return static_cast<bool>(receiver); }
    size_t Pending();
    // Drops queued invocations and the host (tests, shutdown).
    void Reset();

private:
    std::unique_ptr<NativeHost> host;
    Receiver receiver;
    std::mutex mutex;
    std::deque<std::pair<std::string, std::string>> inbox;
};
