/*
 * Writes the level's progress to the HUD's texts and arrow. LevelGoal sets the number once, then
 * each frame switches the visibility and, while the level is played, passes the distance and the
 * angle from Bearing to SetGoal. Handles are checked before use, so a HUD lacking one part still
 * updates the others.
 */
#include "game/LevelHud.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

SW_REGISTER_COMPONENT(LevelHud, engine::Field("levelText", &LevelHud::levelText),
                      engine::Field("distanceText", &LevelHud::distanceText),
                      engine::Field("arrow", &LevelHud::arrow), engine::Field("content", &LevelHud::content));

void LevelHud::SetLevel(int levelId) {
    const std::string n = std::to_string(levelId);
    if (engine::ui::Text* t = levelText.Get()) t->SetText(AdShow::AdFanYi("第 " + n + " 关", "Level " + n));
}

void LevelHud::SetTitle(const std::string& zh, const std::string& en) {
    if (engine::ui::Text* t = levelText.Get()) t->SetText(AdShow::AdFanYi(zh, en));
}

float LevelHud::Bearing(engine::World& world, glm::vec3 from, glm::vec3 to) {
    const engine::Node* camera = world.Find("Main Camera");
    if (!camera) return 0.0f;
    const glm::vec2 way{to.x - from.x, to.z - from.z};
    const glm::vec3 f = camera->transform.Forward();
    const glm::vec3 r = camera->transform.Right();
    const glm::vec2 ahead{f.x, f.z};
    const glm::vec2 right{r.x, r.z};
    // The offset is split into its parts along the camera's right and ahead. With the camera
    // facing +z and +x on its right, a goal 10 away along +x gives atan2(10, 0), which is 90
    // degrees.
    return std::atan2(glm::dot(way, right), glm::dot(way, ahead)) * 180.0f / glm::pi<float>();
}

void LevelHud::SetGoal(float metres, float bearing) {
    // Rounds to whole metres: 12.4 shows 12 and 12.5 shows 13. A negative distance shows 0.
    const std::string m = std::to_string(static_cast<long>(std::lround(std::max(metres, 0.0f))));
    if (engine::ui::Text* t = distanceText.Get()) t->SetText(AdShow::AdFanYi(m + " 米", m + " m"));
    // UI angles turn counter-clockwise.
    if (engine::Node* a = arrow.Get()) a->transform.SetLocalEulerAngles({0.0f, 0.0f, -bearing});
}

void LevelHud::SetVisible(bool visible) {
    engine::Node* n = content ? content.Get() : &GetNode();
    if (n->ActiveSelf() != visible) n->SetActive(visible);
}
