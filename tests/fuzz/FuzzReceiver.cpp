// The receiver of the native layer. An input is "OPERATION\nTEXT": the native
// layer invokes that operation with that text while a callback of every kind
// waits, so answers are handled all the way to their callbacks.
#include <memory>
#include <string>

#include "channel/ClientIde.h"
#include "channel/ClientIdeMessage.h"
#include "channel/NativeBridge.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Harnesses.h"

namespace {

struct SilentHost : NativeHost {
    void Call(const std::string&, const std::string&) override {}
};

}  // namespace

int FuzzReceiver(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string input = fuzz::Text(data, size);
    const size_t newline = input.find('\n');
    const std::string operation = input.substr(0, newline);
    const std::string text = newline == std::string::npos ? "" : input.substr(newline + 1);

    NativeBridge::Instance().Reset();
    NativeBridge::Instance().SetHost(std::make_unique<SilentHost>());
    {
        engine::Engine engine;
        auto* receiver = engine.world.CreateNode("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
        receiver->WaitForBool(ClientIde::Video, [](bool) {});
        receiver->WaitForBool(ClientIde::hasShortcut, [](bool) {});
        receiver->ActionCh.push_back([](const ChannelObj&) {});
        receiver->ActionIMG.push_back([](std::shared_ptr<const engine::Sprite>) {});
        receiver->ActionString = [](const std::string&) {};
        receiver->Invoke(operation, text);
        engine.RunFrame(1.0 / 60);
    }
    NativeBridge::Instance().Reset();
    return 0;
}
