#pragma once
// An animation clip: keyframe tracks on the transforms of the animated node
// and its descendants (addressed by slash path, "" being the animated node),
// plus events baked into the data. Clips are immutable once loaded and shared
// by every animator that uses them.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace engine {

enum class TrackProperty { Position, Rotation, Scale };
enum class Interpolation { Linear, Step };

const char* TrackPropertyName(TrackProperty property);

struct AnimationEvent {
    float time = 0.0f;
    std::string handler;
};

struct AnimationTrack {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;          // ascending
    std::vector<glm::vec3> vectors;    // position and scale keys
    std::vector<glm::quat> rotations;  // rotation keys

    // Before the first key: the first value; after the last: the last.
    glm::vec3 SampleVector(float time) const;
    glm::quat SampleRotation(float time) const;
};

struct AnimationClip {
    // A clip without keys after 0 still needs a length, or normalised time is undefined.
    static constexpr float MinLength = 1.0f / 60.0f;

    std::string name;
    std::string path;  // the resource it came from
    float length = MinLength;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // by time
};

// nullptr, logged with source, when the data is malformed.
std::shared_ptr<const AnimationClip> ParseAnimationClip(const nlohmann::json& data,
                                                        const std::string& source);

}  // namespace engine
