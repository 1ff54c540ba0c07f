// Scene and template files, built into a world. The input is written as the
// template "Fuzz/Input", so it may name itself or the test templates; a text
// with "roots" is built as a scene, any other as a template.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Harnesses.h"
#include "tests/support/TestPaths.h"

int FuzzInstantiate(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const auto root = fuzz::ScratchDir() / "instantiate";
    fuzz::WriteFile(root / "Fuzz" / "Input.json", fuzz::Text(data, size));
    engine::EngineConfig config;
    config.assetRoots = {root, testsupport::FixturesDir() / "core"};
    for (auto& r : engine::Engine::DefaultAssetRoots())
        config.assetRoots.push_back(r);
    engine::Engine engine(config);
    auto json = engine.resources.LoadJson("Fuzz/Input");
    if (!json) return 0;
    if (json->is_object() && json->contains("roots")) {
        engine::BuildScene(engine.world, engine.resources, *json, "Fuzz/Input");
    } else if (auto source = engine.resources.LoadTemplate("Fuzz/Input")) {
        engine::Instantiate(*source);
    }
    return 0;
}
