/*
 * Puts a ready-to-play source into the test world: first the node, then the component on it, then
 * the clip looked up by path.
 */
#include "tests/engine/audio/AudioTestSupport.h"

#include "engine/core/Node.h"

namespace audiotest {

engine::AudioSource* AudioWorld::AddSource(std::string name, std::string_view clipPath,
                                           engine::Node* parent) {
    engine::Node* node = engine->world.CreateNode(std::move(name), parent);
    auto* source = node->AddComponent<engine::AudioSource>();
    source->SetClip(Clip(clipPath));
    return source;
}

}  // namespace audiotest
