/*
 * Passes commands straight to the host, and queues what comes back until Deliver hands it to the
 * receiver.
 */
#include "channel/NativeBridge.h"

#include "engine/core/Log.h"

NativeBridge& NativeBridge::Instance() {
    static NativeBridge bridge;
    return bridge;
}

void NativeBridge::SetHost(std::unique_ptr<NativeHost> value) {
    host = std::move(value);
}

void NativeBridge::Send(const std::string& command, const std::string& parameter) {
    // Without a host the command is dropped.
    if (host) host->Call(command, parameter);
}

void NativeBridge::Post(std::string operation, std::string text) {
    std::lock_guard lock(mutex);
    inbox.emplace_back(std::move(operation), std::move(text));
}

size_t NativeBridge::Pending() {
    std::lock_guard lock(mutex);
    return inbox.size();
}

void NativeBridge::Deliver() {
    // Runs first, so whatever the host posts in its Tick joins this batch.
    if (host) host->Tick();
    // The queue is kept until a receiver is installed.
    if (!receiver) return;
    std::deque<std::pair<std::string, std::string>> batch;
    {
        std::lock_guard lock(mutex);
        // Taking the batch under the lock lets handlers run without it; a handler that calls Post
        // would otherwise deadlock.
        batch.swap(inbox);
    }
    for (auto& [operation, text] : batch)
        receiver(operation, text);
}

void NativeBridge::Reset() {
    std::lock_guard lock(mutex);
    inbox.clear();
    host.reset();
    receiver = nullptr;
}
