/*
 * Turns a clip's JSON into an AnimationClip and samples its tracks at a given time.
 * ParseAnimationClip is the entry point: its helpers throw on the first malformed field, and its
 * catch turns that into one logged error and a null result, so a half-filled clip never gets out.
 * Parsing sorts the keys and insists on at least one per track, with the values in vectors or
 * rotations depending on the property. The samplers count on this: they binary-search times and
 * use the index found there in the value list.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/animation/AnimationJson.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Where keys share a time the later one wins: with times 0, 1, 1, 2 and time 1, upper_bound gives
// index 3 and the result is 2. With no key at or before time the subtraction would wrap round to a
// huge index.
size_t SegmentStart(const std::vector<float>& times, float time) {
    // Last key at or before time; callers have handled time before the first key.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<size_t>(it - times.begin()) - 1;
}

TrackProperty ParseProperty(const std::string& text) {
    if (text == "position") return TrackProperty::Position;
    if (text == "rotation") return TrackProperty::Rotation;
    if (text == "scale") return TrackProperty::Scale;
    throw std::runtime_error("unknown track property \"" + text + "\"");
}

Interpolation ParseInterpolation(const std::string& text) {
    if (text == "linear") return Interpolation::Linear;
    if (text == "step") return Interpolation::Step;
    throw std::runtime_error("unknown interpolation \"" + text + "\"");
}

AnimationTrack ParseTrack(const nlohmann::json& j) {
    AnimationTrack track;
    track.path = animjson::String(j, "path", "");
    track.property = ParseProperty(animjson::String(j, "property"));
    track.interpolation = ParseInterpolation(animjson::String(j, "interpolation", "linear"));
    const nlohmann::json& keys = animjson::Array(j, "keys");
    // ParseAnimationClip reads times.back() of every parsed track, which needs at least one key.
    if (keys.empty()) throw std::runtime_error("track \"" + track.path + "\" has no keys");

    struct Key {
        float time;
        glm::vec3 value;
    };
    std::vector<Key> parsed;
    for (const auto& k : keys)
        parsed.push_back({animjson::Number(k, "time"), animjson::Vec3(k, "value")});
    // Keys may be written in any order; equal times keep their order (a jump).
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });

    for (const Key& k : parsed) {
        track.times.push_back(k.time);
        if (track.property == TrackProperty::Rotation) {
            glm::quat q = QuatFromEuler(k.value);
            // Same hemisphere as the previous key, so each segment takes the short way.
            if (!track.rotations.empty() && glm::dot(track.rotations.back(), q) < 0.0f) q = -q;
            track.rotations.push_back(q);
        } else {
            track.vectors.push_back(k.value);
        }
    }
    return track;
}

}  // namespace

const char* TrackPropertyName(TrackProperty property) {
    switch (property) {
        case TrackProperty::Position:
            return "position";
        case TrackProperty::Rotation:
            return "rotation";
        case TrackProperty::Scale:
            return "scale";
    }
    return "?";
}

glm::vec3 AnimationTrack::SampleVector(float time) const {
    if (vectors.empty()) return glm::vec3(0.0f);
    // Past these two returns time lies strictly between the first and last key, so key i + 1
    // exists and is later than time.
    if (time <= times.front()) return vectors.front();
    if (time >= times.back()) return vectors.back();
    size_t i = SegmentStart(times, time);
    if (interpolation == Interpolation::Step) return vectors[i];
    float span = times[i + 1] - times[i];
    // Keys at 1 and 3 sampled at 1.5 give u = 0.25, a quarter of the way to the next value.
    float u = span > 0.0f ? (time - times[i]) / span : 1.0f;
    return glm::mix(vectors[i], vectors[i + 1], u);
}

glm::quat AnimationTrack::SampleRotation(float time) const {
    if (rotations.empty()) return glm::quat(1, 0, 0, 0);
    if (time <= times.front()) return rotations.front();
    if (time >= times.back()) return rotations.back();
    size_t i = SegmentStart(times, time);
    if (interpolation == Interpolation::Step) return rotations[i];
    float span = times[i + 1] - times[i];
    float u = span > 0.0f ? (time - times[i]) / span : 1.0f;
    return glm::slerp(rotations[i], rotations[i + 1], u);
}

std::shared_ptr<const AnimationClip> ParseAnimationClip(const nlohmann::json& data,
                                                        const std::string& source) {
    try {
        if (!data.is_object()) throw std::runtime_error("not a JSON object");
        auto clip = std::make_shared<AnimationClip>();
        clip->path = source;
        // Without a name the clip takes the last part of its path: "Animations/Sabertooth/Attack"
        // gives "Attack". With no slash, npos + 1 is 0 and the whole path is used.
        clip->name = animjson::String(data, "name", source.substr(source.find_last_of('/') + 1));
        clip->loop = animjson::Bool(data, "loop", false);

        float lastTime = 0.0f;
        if (data.contains("tracks")) {
            for (const auto& t : animjson::Array(data, "tracks")) {
                AnimationTrack track = ParseTrack(t);
                bool duplicate =
                    std::any_of(clip->tracks.begin(), clip->tracks.end(), [&](const AnimationTrack& o) {
                        return o.path == track.path && o.property == track.property;
                    });
                // Skipped before lastTime is updated, so an ignored track can't lengthen the clip.
                if (duplicate) {
                    Log::Warning("Animation clip " + source + ": second " +
                                 TrackPropertyName(track.property) + " track for \"" + track.path +
                                 "\" ignored");
                    continue;
                }
                lastTime = std::max(lastTime, track.times.back());
                clip->tracks.push_back(std::move(track));
            }
        }
        if (data.contains("events")) {
            for (const auto& e : animjson::Array(data, "events")) {
                AnimationEvent event{animjson::Number(e, "time"), animjson::String(e, "handler")};
                lastTime = std::max(lastTime, event.time);
                clip->events.push_back(std::move(event));
            }
        }

        // An explicit length wins even when keys run past it. Otherwise the latest key or event
        // decides: tracks ending at 0.8 and an event at 1.2 give a length of 1.2.
        float length = data.contains("length") ? animjson::Number(data, "length") : lastTime;
        if (length < AnimationClip::MinLength) {
            if (data.contains("length"))
                Log::Warning("Animation clip " + source + ": length too short, raised");
            length = AnimationClip::MinLength;
        }
        clip->length = length;

        // Clamping needs the final length, so it comes after the events are read, and it comes
        // before the sort because it changes times.
        for (AnimationEvent& e : clip->events) {
            if (e.time < 0.0f || e.time > length) {
                Log::Warning("Animation clip " + source + ": event \"" + e.handler +
                             "\" outside the clip, clamped");
                e.time = std::clamp(e.time, 0.0f, length);
            }
        }
        // Stable, so events at one time stay in the order they were written, including those just
        // clamped to the same end.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return clip;
    } catch (const std::exception& e) {
        Log::Error("Malformed animation clip " + source + ": " + e.what());
        return nullptr;
    }
}

}  // namespace engine
