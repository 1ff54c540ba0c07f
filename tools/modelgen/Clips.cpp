#include "tools/modelgen/Clips.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

namespace modelgen {
namespace {

struct Pose {
    glm::vec3 offset{0.0f};    // added to the part's joint position
    glm::vec3 rotation{0.0f};  // Euler degrees
};

// One clip: its length, whether it loops, and the pose of every animated part at a time.
struct ClipRecipe {
    float length = 1.0f;
    bool loop = true;
    int samples = 16;  // keys over the length; linear in between
    std::function<void(float t, std::map<std::string, Pose>& poses)> pose;
};

constexpr float kTau = glm::two_pi<float>();

float Wave(float t, float period, float phase) {
    return std::sin(kTau * (t / period + phase));
}

// A pulse that rises from 0 to 1 between a and b and falls back to 0 between c and d.
float Pulse(float t, float a, float b, float c, float d) {
    auto s = [](float x) { return x * x * (3.0f - 2.0f * x); };
    if (t <= a || t >= d) return 0.0f;
    if (t < b) return s((t - a) / (b - a));
    if (t <= c) return 1.0f;
    return s(1.0f - (t - c) / (d - c));
}

float Ease(float t, float a, float b) {
    return Pulse(t, a, b, 1e9f, 2e9f);
}

void GaitPose(const Creature& c, float t, float cycle, float swing, float bob,
              std::map<std::string, Pose>& poses) {
    const modelgen::Gait& g = c.rig.gait;
    for (const Leg& leg : c.rig.legs) {
        float w = Wave(t, cycle, leg.phase);
        poses[leg.upper].rotation.x += -swing * w;
        // The knee folds while the foot travels forward, so the stride clears the ground.
        if (!leg.lower.empty()) {
            float lift = std::max(0.0f, Wave(t, cycle, leg.phase + 0.25f));
            poses[leg.lower].rotation.x += (leg.front ? g.kneeBend : -g.kneeBend) * lift;
        }
    }
    float rise = std::abs(Wave(t, cycle, 0.0f));
    poses[c.rig.body].offset.y += bob * (rise - 0.5f) + g.hop * rise * rise;
    poses[c.rig.body].rotation.x += 3.0f * Wave(t, cycle, 0.25f) * (swing / 35.0f);
    if (!c.rig.head.empty()) poses[c.rig.head].rotation.x += -4.0f * Wave(t, cycle, 0.5f);
    if (!c.rig.tail.empty()) poses[c.rig.tail].rotation.y += 10.0f * Wave(t, cycle, 0.1f);
}

ClipRecipe Recipe(const Creature& c, const std::string& name) {
    const modelgen::Gait& g = c.rig.gait;
    const std::string& body = c.rig.body;
    ClipRecipe r;
    if (name == "Idle") {
        r.length = 3.0f;
        r.samples = 24;
        r.pose = [&c, body](float t, std::map<std::string, Pose>& p) {
            p[body].offset.y = 0.015f * Wave(t, 3.0f, 0.0f);  // breathing
            if (!c.rig.head.empty()) {
                p[c.rig.head].rotation.y = 8.0f * Wave(t, 3.0f, 0.1f);
                p[c.rig.head].rotation.x = 3.0f * Wave(t, 1.5f, 0.0f);
            }
            if (!c.rig.tail.empty()) p[c.rig.tail].rotation.y = 12.0f * Wave(t, 3.0f, 0.3f);
            for (const std::string& ear : c.rig.ears)
                p[ear].rotation.z = 6.0f * Pulse(t, 1.8f, 1.9f, 2.0f, 2.2f);
        };
    } else if (name == "Walk" || name == "Run") {
        bool run = name == "Run";
        float cycle = run ? g.runCycle : g.walkCycle;
        r.length = cycle;
        r.samples = 16;
        float swing = run ? g.legSwing : g.legSwing * 0.55f;
        float bob = run ? g.bob : g.bob * 0.4f;
        r.pose = [&c, cycle, swing, bob](float t, std::map<std::string, Pose>& p) {
            GaitPose(c, t, cycle, swing, bob, p);
        };
    } else if (name == "Attack") {
        r.length = 1.0f;
        r.loop = false;
        r.samples = 20;
        bool charge = c.rig.attackStyle == "charge";
        r.pose = [&c, body, charge](float t, std::map<std::string, Pose>& p) {
            float windUp = Pulse(t, 0.0f, 0.25f, 0.3f, 0.45f);
            float strike = Pulse(t, 0.3f, 0.45f, 0.55f, 0.9f);
            p[body].offset.z = -0.15f * windUp + 0.45f * strike;
            p[body].rotation.x = charge ? 6.0f * strike - 4.0f * windUp : -5.0f * windUp + 4.0f * strike;
            if (!c.rig.head.empty()) {
                p[c.rig.head].rotation.x =
                    charge ? 30.0f * windUp - 35.0f * strike : -25.0f * windUp + 20.0f * strike;
            }
            if (!c.rig.neck.empty())
                p[c.rig.neck].rotation.x = charge ? 15.0f * windUp : -10.0f * windUp + 10.0f * strike;
            if (!c.rig.jaw.empty()) p[c.rig.jaw].rotation.x = 35.0f * Pulse(t, 0.15f, 0.35f, 0.4f, 0.5f);
            for (const Leg& leg : c.rig.legs) {
                if (leg.front) p[leg.upper].rotation.x = -25.0f * strike + 10.0f * windUp;
            }
        };
    } else if (name == "AttackPaw") {
        r.length = 1.0f;
        r.loop = false;
        r.samples = 20;
        r.pose = [&c, body](float t, std::map<std::string, Pose>& p) {
            float raise = Pulse(t, 0.0f, 0.3f, 0.35f, 0.5f);
            float swipe = Pulse(t, 0.3f, 0.45f, 0.5f, 0.85f);
            const Leg* paw = nullptr;
            for (const Leg& leg : c.rig.legs) {
                if (leg.front && (!paw || c.Find(leg.upper) > c.Find(paw->upper))) paw = &leg;
            }
            p[body].rotation.x = -8.0f * raise + 4.0f * swipe;
            p[body].rotation.z = 5.0f * raise;
            if (paw) {
                p[paw->upper].rotation.x = -80.0f * raise - 40.0f * swipe;
                p[paw->upper].rotation.z = -25.0f * swipe;
                if (!paw->lower.empty()) p[paw->lower].rotation.x = 50.0f * raise - 30.0f * swipe;
            }
            if (!c.rig.head.empty()) p[c.rig.head].rotation.y = 10.0f * swipe;
        };
    } else if (name == "Roar") {
        // Rears back, head up, jaws wide, a shake at the top of the cry.
        r.length = 1.4f;
        r.loop = false;
        r.samples = 28;
        r.pose = [&c, body](float t, std::map<std::string, Pose>& p) {
            float rise = Pulse(t, 0.0f, 0.3f, 1.0f, 1.35f);
            float shake = Wave(t, 0.16f, 0.0f) * Pulse(t, 0.35f, 0.45f, 0.9f, 1.05f);
            p[body].rotation.x = -7.0f * rise;
            p[body].offset.z = -0.12f * rise;
            if (!c.rig.neck.empty()) p[c.rig.neck].rotation.x = -18.0f * rise;
            if (!c.rig.head.empty()) {
                p[c.rig.head].rotation.x = -22.0f * rise + 3.0f * shake;
                p[c.rig.head].rotation.y = 4.0f * shake;
            }
            if (!c.rig.jaw.empty()) p[c.rig.jaw].rotation.x = 42.0f * Pulse(t, 0.2f, 0.4f, 0.95f, 1.2f);
            for (const Leg& leg : c.rig.legs) {
                if (leg.front) p[leg.upper].rotation.x = 8.0f * rise;
            }
        };
    } else if (name == "Jump") {
        r.length = 1.2f;
        r.loop = false;
        r.samples = 24;
        r.pose = [&c, body](float t, std::map<std::string, Pose>& p) {
            float crouch = Pulse(t, 0.0f, 0.2f, 0.2f, 0.35f) + Pulse(t, 0.85f, 0.95f, 0.95f, 1.15f) * 0.6f;
            float air = Pulse(t, 0.25f, 0.55f, 0.6f, 0.9f);
            p[body].offset.y = -0.2f * crouch + 1.2f * air;
            p[body].rotation.x =
                -12.0f * Pulse(t, 0.25f, 0.4f, 0.45f, 0.6f) + 10.0f * Pulse(t, 0.6f, 0.75f, 0.8f, 0.95f);
            for (const Leg& leg : c.rig.legs) {
                p[leg.upper].rotation.x = (leg.front ? -45.0f : 40.0f) * air;
                if (!leg.lower.empty()) p[leg.lower].rotation.x = (leg.front ? 40.0f : -40.0f) * air;
            }
        };
    } else if (name == "Eating") {
        r.length = 1.6f;
        r.samples = 16;
        r.pose = [&c, body](float t, std::map<std::string, Pose>& p) {
            p[body].rotation.x = 6.0f;
            if (!c.rig.neck.empty()) p[c.rig.neck].rotation.x = 35.0f;
            if (!c.rig.head.empty()) p[c.rig.head].rotation.x = 20.0f + 8.0f * Wave(t, 0.8f, 0.0f);
            if (!c.rig.jaw.empty()) p[c.rig.jaw].rotation.x = 12.0f * std::max(0.0f, Wave(t, 0.4f, 0.0f));
            for (const Leg& leg : c.rig.legs) {
                if (leg.front) p[leg.upper].rotation.x = -10.0f;
            }
        };
    } else if (name == "Rest") {
        r.length = 3.0f;
        r.samples = 12;
        r.pose = [&c, body](float t, std::map<std::string, Pose>& p) {
            // Lying down: the body sinks, the legs fold under it.
            for (const Leg& leg : c.rig.legs) {
                p[leg.upper].rotation.x = leg.front ? -70.0f : 60.0f;
                if (!leg.lower.empty()) p[leg.lower].rotation.x = leg.front ? 120.0f : -110.0f;
            }
            p[body].offset.y =
                -0.45f * c.parts[static_cast<size_t>(c.Find(body))].joint.y + 0.01f * Wave(t, 3.0f, 0.0f);
            if (!c.rig.head.empty()) p[c.rig.head].rotation.x = 10.0f;
            if (!c.rig.tail.empty()) p[c.rig.tail].rotation.y = 25.0f;
        };
    } else if (name == "Death") {
        r.length = 1.2f;
        r.loop = false;
        r.samples = 24;
        r.pose = [&c, body](float t, std::map<std::string, Pose>& p) {
            // Rolls onto its side: the body turns a quarter about its long axis and drops to the
            // ground, so that it lies at the height of half its width.
            float fall = Ease(t, 0.1f, 0.8f);
            const Part& b = c.parts[static_cast<size_t>(c.Find(body))];
            float halfWidth = 0.0f;
            for (const Vertex& v : b.mesh.vertices)
                halfWidth = std::max(halfWidth, std::abs(v.position.x));
            p[body].rotation.z = 88.0f * fall;
            p[body].offset.y = (halfWidth * 0.9f - b.joint.y) * fall;
            if (!c.rig.head.empty()) p[c.rig.head].rotation.x = 15.0f * Ease(t, 0.6f, 1.1f);
            if (!c.rig.jaw.empty()) p[c.rig.jaw].rotation.x = 12.0f * Ease(t, 0.7f, 1.1f);
            for (const Leg& leg : c.rig.legs)
                p[leg.upper].rotation.x = (leg.front ? -15.0f : 15.0f) * fall;
        };
    } else {
        throw std::runtime_error("no recipe for the clip " + name);
    }
    return r;
}

nlohmann::json Vec(glm::vec3 v) {
    auto round = [](float x) { return std::round(x * 10000.0f) / 10000.0f; };
    return {round(v.x), round(v.y), round(v.z)};
}

}  // namespace

nlohmann::json MakeClip(const Creature& c, const ClipSpec& spec) {
    const std::string& clipName = spec.name;
    ClipRecipe recipe = Recipe(c, clipName);
    // A longer clip plays the same motion slower.
    const float stretch = spec.length > 0.0f ? recipe.length / spec.length : 1.0f;
    if (spec.length > 0.0f) recipe.length = spec.length;
    if (spec.loop >= 0) recipe.loop = spec.loop == 1;
    // Sample every key first, then keep the tracks of parts that actually move.
    std::map<std::string, std::vector<std::pair<float, Pose>>> keys;
    for (int i = 0; i <= recipe.samples; ++i) {
        float t = recipe.length * static_cast<float>(i) / static_cast<float>(recipe.samples);
        std::map<std::string, Pose> poses;
        recipe.pose(t * stretch, poses);
        for (auto& [part, pose] : poses)
            keys[part].emplace_back(t, pose);
    }
    nlohmann::json tracks = nlohmann::json::array();
    for (const auto& [partName, list] : keys) {
        int index = c.Find(partName);
        if (index < 0) throw std::runtime_error("clip " + clipName + " moves a missing part " + partName);
        const Part& part = c.parts[static_cast<size_t>(index)];
        bool moves = false, turns = false;
        for (const auto& [t, pose] : list) {
            moves = moves || glm::length(pose.offset) > 1e-4f;
            turns = turns || glm::length(pose.rotation) > 1e-3f;
        }
        const std::string path = c.PathOf(index);
        if (moves) {
            nlohmann::json k = nlohmann::json::array();
            for (const auto& [t, pose] : list)
                k.push_back({{"time", t}, {"value", Vec(part.joint + pose.offset)}});
            tracks.push_back({{"path", path}, {"property", "position"}, {"keys", k}});
        }
        if (turns) {
            nlohmann::json k = nlohmann::json::array();
            for (const auto& [t, pose] : list)
                k.push_back({{"time", t}, {"value", Vec(pose.rotation)}});
            tracks.push_back({{"path", path}, {"property", "rotation"}, {"keys", k}});
        }
    }
    return {{"name", clipName}, {"length", recipe.length}, {"loop", recipe.loop}, {"tracks", tracks}};
}

}  // namespace modelgen
