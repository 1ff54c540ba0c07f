/*
 * Shows a damage figure that rises from the point of the hit, fades and destroys itself.
 * SpawnDamageNumber builds the node from a template, adds the component and hands it the start
 * point and each text's full opacity; Update then works out height and fade from the age alone.
 */
#include "characters/DamageNumber.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

SW_REGISTER_COMPONENT(DamageNumber);

namespace {

constexpr glm::vec4 Plain{1.0f, 0.93f, 0.78f, 1.0f};
constexpr glm::vec4 Heavy{1.0f, 0.62f, 0.25f, 1.0f};

engine::ui::Text* TextOf(engine::Node& node, const char* child) {
    engine::Node* part = node.Find(std::string("Canvas/") + child);
    return part ? part->GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

void DamageNumber::Update() {
    age += engine::Engine::Current().time.DeltaTime();
    if (age >= Seconds) {
        GetNode().GetWorld().Destroy(&GetNode());
        return;
    }
    // At t = 0.5 the number has covered three quarters of Rise and is still at full opacity; at t
    // = 0.75 its opacity is halved.
    const float t = age / Seconds;
    // Quick at first, slowing near the top; fading over the last half.
    GetTransform().SetPosition(start + glm::vec3(0.0f, Rise * (1.0f - (1.0f - t) * (1.0f - t)), 0.0f));
    const float fade = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    // The first letter selects the baseAlpha slot, 0 for Number and 1 for Shadow, in the same way
    // as when the slots are filled at spawning.
    for (const char* part : {"Number", "Shadow"}) {
        if (engine::ui::Text* text = TextOf(GetNode(), part))
            text->color.w = baseAlpha[part[0] == 'S'] * fade;
    }
}

engine::Node* SpawnDamageNumber(glm::vec3 at, float damage, bool heavy) {
    engine::Engine& e = engine::Engine::Current();
    auto source = e.resources.LoadTemplate("Prefab/Effects/DamageNumber");
    engine::Node* node =
        source ? engine::Instantiate(*source, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) : nullptr;
    if (!node) return nullptr;
    auto* rising = node->AddComponent<DamageNumber>();
    rising->start = at;
    const std::string shown = std::to_string(static_cast<int>(std::lround(damage)));
    for (const char* part : {"Number", "Shadow"}) {
        engine::ui::Text* text = TextOf(*node, part);
        if (!text) continue;
        text->SetText(shown);
        if (part[0] == 'N') text->color = heavy ? Heavy : Plain;
        if (heavy) text->fontSize = text->fontSize * 5 / 4;
        // Read after the recolouring, so the fade scales the opacity actually shown.
        rising->baseAlpha[part[0] == 'S'] = text->color.w;
    }
    return node;
}
