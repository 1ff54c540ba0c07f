#pragma once
// Options shared by tweens and sequences.
#include <variant>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

enum class LoopType {
    Restart,      // every step runs from the start value to the end value
    Yoyo,         // every other step runs backwards
    Incremental,  // every step continues from where the last one ended
};

enum class UpdateType {
    Game,      // game time: stands still while the time scale is 0
    Unscaled,  // real time: runs on while the game is paused
};

enum class RotateMode {
    Shortest,  // the shortest way to the target orientation (0 to 350 degrees turns by -10)
    Full,      // each Euler angle the way it is written (0 to 350 degrees turns by +350)
};

// A start value given with From(); rotations accept Euler angles in degrees.
using TweenValue = std::variant<float, glm::vec2, glm::vec3, glm::vec4, glm::quat>;

}  // namespace engine
