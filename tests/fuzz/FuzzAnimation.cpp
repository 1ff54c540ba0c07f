// Animation files: the input is written as "Fuzz/Input" and loaded both as a
// clip and as a controller (which may use the test clips), and a node plays
// the controller for a few frames with a listener for its events.
#include <string>
#include <string_view>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Harnesses.h"
#include "tests/support/TestPaths.h"

namespace {

class Listener : public engine::Component, public engine::AnimationEventReceiver {
public:
    bool OnAnimationEvent(std::string_view) override { return true; }
};

}  // namespace

int FuzzAnimation(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const auto root = fuzz::ScratchDir() / "animation";
    fuzz::WriteFile(root / "Fuzz" / "Input.json", fuzz::Text(data, size));
    engine::Engine engine(
        engine::EngineConfig{.seed = 1, .assetRoots = {root, testsupport::FixturesDir() / "animation"}});
    engine::AnimationSystem::Install(engine);
    engine::AnimationLibrary::Of(engine).LoadClip("Fuzz/Input");
    engine::Node* walker = engine.world.CreateNode("Walker");
    engine.world.CreateNode("Tail", engine.world.CreateNode("Body", walker));
    walker->AddComponent<Listener>();
    walker->AddComponent<engine::Animator>()->controller = "Fuzz/Input";
    for (int frame = 0; frame < 4; ++frame)
        engine.RunFrame(1.0 / 60);
    engine.RunFrame(0.25);
    return 0;
}
