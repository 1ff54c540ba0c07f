// The script host's configuration (--native-config): a file that loads must
// serve every request the game makes of the host without throwing.
#include <string>

#include "channel/ClientIde.h"
#include "channel/NativeBridge.h"
#include "channel/NativeConfig.h"
#include "channel/ScriptNativeHost.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Harnesses.h"

int FuzzNativeConfig(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    // Each input overwrites the same file, so the scratch folder does not grow with the number of
    // inputs.
    const auto file = fuzz::ScratchDir() / "native-config.json";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    std::string error;
    auto config = LoadNativeConfig(file, error);
    if (!config) {
        if (error.empty()) fuzz::Fail("a refused config without a reason");
        return 0;
    }
    // The bridge is one instance for the whole process, so it is reset on both sides of the host's
    // life to start each input afresh.
    NativeBridge::Instance().Reset();
    {
        ScriptNativeHost host(*config);
        for (const char* command :
             {ClientIde::ChannelInfo, ClientIde::Video, ClientIde::TestVideo, ClientIde::YsclVal,
              ClientIde::hasShortcut, ClientIde::installShortcut, ClientIde::isShortcut, ClientIde::Alert}) {
            // Nothing is caught here: an exception from Call or Tick leaves the harness and fails
            // the run.
            host.Call(command, "Draws");
        }
        for (int frame = 0; frame < 4; ++frame)
            host.Tick();
    }
    NativeBridge::Instance().Reset();
    return 0;
}
