#include "tools/modelgen/Clips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

namespace modelgen {
namespace {

// A default Pose is the rest pose, so a part first touched through the map's operator[] starts
// from zero.
struct Pose {
    glm::vec3 offset{0.0f};    // added to the part's joint position
    glm::vec3 rotation{0.0f};  // Euler degrees
};

// One clip: its length, whether it loops, and the pose of every animated part at a time.
struct ClipRecipe {
    float length = 1.0f;
    bool loop = true;
    int samples = 16;  // keys over the length; linear in between
    // Takes time on the recipe's own scale, before any stretching by MakeClip, and fills in the
    // parts it moves.
    std::function<void(float t, std::map<std::string, Pose>& poses)> pose;
};

constexpr float kTau = glm::two_pi<float>();

// Phase counts in periods, not radians: 0.25 starts the sine at its peak, 0.5 reverses it.
float Wave(float t, float period, float phase) {
    return std::sin(kTau * (t / period + phase));
}

// A pulse that rises from 0 to 1 between a and b and falls back to 0 between c and d.
float Pulse(float t, float a, float b, float c, float d) {
    // Smoothstep has zero slope at both ends, so gestures start and stop without a jerk.
    auto s = [](float x) { return x * x * (3.0f - 2.0f * x); };
    // Testing the outer bounds first means that a == b or c == d never reaches a division by zero.
    if (t <= a || t >= d) return 0.0f;
    if (t < b) return s((t - a) / (b - a));
    if (t <= c) return 1.0f;
    return s(1.0f - (t - c) / (d - c));
}

// A Pulse whose falling side lies far beyond the length of a clip: it rises between a and b, then
// holds at 1.
float Ease(float t, float a, float b) {
    return Pulse(t, a, b, 1e9f, 2e9f);
}

// Adds one gait cycle to the poses. It accumulates with +=, so the map has to be fresh for each
// key; MakeClip creates a new one for every sample.
void GaitPose(const Creature& c, float t, float cycle, float swing, float bob,
              std::map<std::string, Pose>& poses) {
    const modelgen::Gait& g = c.rig.gait;
    for (const Leg& leg : c.rig.legs) {
        float w = Wave(t, cycle, leg.phase);
        poses[leg.upper].rotation.x += -swing * w;
        // The knee folds while the foot travels forward, so the stride clears the ground.
        if (!leg.lower.empty()) {
            // A quarter period ahead of the swing, so it is positive just while w is rising. For a
            // leg of phase 0 the knee is fully bent at t = 0, where w = 0, and straight at a
            // quarter cycle, where w = 1.
            float lift = std::max(0.0f, Wave(t, cycle, leg.phase + 0.25f));
            poses[leg.lower].rotation.x += (leg.front ? g.kneeBend : -g.kneeBend) * lift;
        }
    }
    // The absolute value gives two rises per cycle. Bob is centred on the rest height, so 0.1
    // moves the body between -0.05 and +0.05, while hop only lifts it.
    float rise = std::abs(Wave(t, cycle, 0.0f));
    poses[c.rig.body].offset.y += bob * (rise - 0.5f) + g.hop * rise * rise;
    // The pitch scales with the swing: 3 degrees at a swing of 35, less for a walk.
    poses[c.rig.body].rotation.x += 3.0f * Wave(t, cycle, 0.25f) * (swing / 35.0f);
    if (!c.rig.head.empty()) poses[c.rig.head].rotation.x += -4.0f * Wave(t, cycle, 0.5f);
    if (!c.rig.tail.empty()) poses[c.rig.tail].rotation.y += 10.0f * Wave(t, cycle, 0.1f);
}

// Where one leg's pieces stand in the model, in the side view (y up, z forward).
struct LegGeometry {
    glm::vec2 hip, knee, foot;  // (y, z); foot: the lowest point of the leg
    float upper = 0.0f, lower = 0.0f;
    float restUpper = 0.0f, restLower = 0.0f;  // segment angles, 0 straight down, + forward
};

float SideAngle(glm::vec2 v) {
    return std::atan2(v.y, -v.x);
}
glm::vec2 SideDirection(float angle) {
    return {-std::cos(angle), std::sin(angle)};
}
glm::vec2 SideView(glm::vec3 p) {
    return {p.y, p.z};
}

LegGeometry Geometry(const Creature& c, const Leg& leg) {
    LegGeometry g;
    const int upper = c.Find(leg.upper);
    const int lower = leg.lower.empty() ? upper : c.Find(leg.lower);
    g.hip = SideView(WorldJoint(c, upper));
    g.knee = SideView(WorldJoint(c, lower));
    const glm::vec3 origin = WorldJoint(c, lower);
    glm::vec3 lowest = origin;
    for (const Vertex& v : c.parts[static_cast<size_t>(lower)].mesh.vertices) {
        if (origin.y + v.position.y < lowest.y) lowest = origin + v.position;
    }
    g.foot = SideView(lowest);
    if (lower == upper) g.knee = glm::mix(g.hip, g.foot, 0.5f);
    g.upper = glm::length(g.knee - g.hip);
    g.lower = glm::length(g.foot - g.knee);
    g.restUpper = SideAngle(g.knee - g.hip);
    g.restLower = SideAngle(g.foot - g.knee);
    return g;
}

float Smoothstep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// Walk and run made for a ground speed: each foot is set down ahead of its hip, pushed straight
// back along the ground at that speed for its share of the cycle (planted: it stays put while
// the body passes over it), then lifted and carried forward again; hip and knee follow the foot
// (two-bone reach in the side view). The body dips so that the legs reach, pitches with the
// stride, and leaves the ground for a moment where no foot is down (a bound).
void StridePose(const Creature& c, float t, bool run, std::map<std::string, Pose>& poses) {
    const modelgen::Gait& g = c.rig.gait;
    const float cycle = run ? g.runCycle : g.walkCycle;
    const float speed = run ? g.runSpeed : g.walkSpeed;
    const float duty = run ? g.runDuty : g.walkDuty;
    const float stride = speed * duty * cycle;  // how far a planted foot travels under the body
    const float phase = t / cycle;
    const int bodyIndex = c.Find(c.rig.body);
    const glm::vec2 bodyPivot = SideView(WorldJoint(c, bodyIndex));

    float hipHeight = 0.0f;
    bool flight = true;
    for (const Leg& leg : c.rig.legs) {
        hipHeight = std::max(hipHeight, Geometry(c, leg).hip.x);
        const float p = phase + leg.phase - std::floor(phase + leg.phase);
        flight = flight && p >= duty;
    }
    Pose& body = poses[c.rig.body];
    body.offset.y += -g.crouch * hipHeight + (flight && run ? g.hop : 0.0f);
    body.rotation.x += g.flex * Wave(t, cycle, 0.25f) * (run ? 1.0f : 0.5f);
    const float pitch = glm::radians(body.rotation.x);

    for (const Leg& leg : c.rig.legs) {
        const LegGeometry geo = Geometry(c, leg);
        const float p = phase + leg.phase - std::floor(phase + leg.phase);
        glm::vec2 foot = geo.foot;
        if (p < duty) {
            foot.y += stride * (0.5f - p / duty);
        } else {
            const float s = (p - duty) / (1.0f - duty);
            foot.y += stride * (Smoothstep(s) - 0.5f);
            foot.x += g.lift * (run ? 1.0f : 0.6f) * hipHeight * std::sin(glm::pi<float>() * s);
        }
        // The hip where the body's dip and pitch carry it (rotation about x: y' = y cos - z sin).
        const glm::vec2 rel = geo.hip - bodyPivot;
        const glm::vec2 hip = bodyPivot + glm::vec2(body.offset.y, body.offset.z) +
                              glm::vec2(rel.x * std::cos(pitch) - rel.y * std::sin(pitch),
                                        rel.x * std::sin(pitch) + rel.y * std::cos(pitch));
        const glm::vec2 reach = foot - hip;
        const float d = std::clamp(glm::length(reach), std::abs(geo.upper - geo.lower) + 1e-3f,
                                   geo.upper + geo.lower - 1e-4f);
        const float cosine = (geo.upper * geo.upper + d * d - geo.lower * geo.lower) / (2.0f * geo.upper * d);
        const float spread = std::acos(std::clamp(cosine, -1.0f, 1.0f));
        // Front knees fold the foot back, hind hocks fold it forward.
        const float upperAngle = SideAngle(reach) + (leg.front ? spread : -spread);
        const glm::vec2 knee = hip + SideDirection(upperAngle) * geo.upper;
        const float lowerAngle = SideAngle(hip + reach / glm::length(reach) * d - knee);
        // A turn of +a about x moves a segment's angle by -a.
        const float upperTurn = -(upperAngle - geo.restUpper) - pitch;
        const float lowerTurn = -(lowerAngle - geo.restLower) + (upperAngle - geo.restUpper);
        poses[leg.upper].rotation.x += glm::degrees(upperTurn);
        if (!leg.lower.empty()) poses[leg.lower].rotation.x += glm::degrees(lowerTurn);
    }
    if (!c.rig.head.empty()) poses[c.rig.head].rotation.x += -4.0f * Wave(t, cycle, 0.5f);
    if (!c.rig.neck.empty()) poses[c.rig.neck].rotation.x += 3.0f * Wave(t, cycle, 0.75f);
    if (!c.rig.tail.empty()) {
        poses[c.rig.tail].rotation.y += 10.0f * Wave(t, cycle, 0.1f);
        poses[c.rig.tail].rotation.x += -2.0f * g.flex * Wave(t, cycle, 0.25f);
    }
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
    } else if ((name == "Walk" && g.walkSpeed > 0.0f) || (name == "Run" && g.runSpeed > 0.0f)) {
        const bool run = name == "Run";
        r.length = run ? g.runCycle : g.walkCycle;
        r.samples = 32;
        r.pose = [&c, run](float t, std::map<std::string, Pose>& p) { StridePose(c, t, run, p); };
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
            // The strike lands at once: the damage is dealt on the press, and the predator is
            // back to idle half a second in.
            float windUp = Pulse(t, 0.0f, 0.06f, 0.08f, 0.16f);
            float strike = Pulse(t, 0.06f, 0.15f, 0.3f, 0.65f);
            p[body].offset.z = -0.15f * windUp + 0.45f * strike;
            p[body].rotation.x = charge ? 6.0f * strike - 4.0f * windUp : -5.0f * windUp + 4.0f * strike;
            if (!c.rig.head.empty()) {
                p[c.rig.head].rotation.x =
                    charge ? 30.0f * windUp - 35.0f * strike : -25.0f * windUp + 20.0f * strike;
            }
            if (!c.rig.neck.empty())
                p[c.rig.neck].rotation.x = charge ? 15.0f * windUp : -10.0f * windUp + 10.0f * strike;
            if (!c.rig.jaw.empty()) p[c.rig.jaw].rotation.x = 35.0f * Pulse(t, 0.0f, 0.08f, 0.12f, 0.2f);
            for (const Leg& leg : c.rig.legs) {
                if (leg.front) p[leg.upper].rotation.x = -25.0f * strike + 10.0f * windUp;
            }
        };
    } else if (name == "AttackPaw") {
        r.length = 1.0f;
        r.loop = false;
        r.samples = 20;
        r.pose = [&c, body](float t, std::map<std::string, Pose>& p) {
            float raise = Pulse(t, 0.0f, 0.08f, 0.1f, 0.2f);
            float swipe = Pulse(t, 0.08f, 0.17f, 0.3f, 0.65f);
            const Leg* paw = nullptr;
            for (const Leg& leg : c.rig.legs) {
                if (leg.front && (!paw || c.Find(leg.upper) > c.Find(paw->upper))) paw = &leg;
            }
            // The weight goes back and onto the other side as the paw rises, then forward into the blow.
            const float side =
                paw && c.parts[static_cast<size_t>(c.Find(paw->upper))].side < 0 ? -1.0f : 1.0f;
            const float hip = c.parts[static_cast<size_t>(c.Find(body))].joint.y;
            p[body].offset.z = hip * (-0.1f * raise + 0.16f * swipe);
            p[body].offset.x = -side * hip * 0.05f * raise;
            p[body].offset.y = -hip * (0.05f * raise + 0.04f * swipe);
            p[body].rotation.x = -8.0f * raise + 6.0f * swipe;
            p[body].rotation.z = 5.0f * raise * side - 3.0f * swipe * side;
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

// Rounding to four decimals keeps tiny floating-point residue out of the clip values.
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
    // A negative value leaves the recipe's own choice in place; 1 loops and 0 does not.
    if (spec.loop >= 0) recipe.loop = spec.loop == 1;
    // Sample every key first, then keep the tracks of parts that actually move.
    std::map<std::string, std::vector<std::pair<float, Pose>>> keys;
    // The bound is inclusive, giving samples + 1 keys, so both the start and the very end of the
    // clip are keyed.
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
            // Compared with the rest pose, not with the previous key, so a pose held all through
            // the clip, like the lowered neck in "Eating", still gets its track.
            moves = moves || glm::length(pose.offset) > 1e-4f;
            turns = turns || glm::length(pose.rotation) > 1e-3f;
        }
        const std::string path = c.PathOf(index);
        if (moves) {
            nlohmann::json k = nlohmann::json::array();
            // Position keys hold the joint plus the offset, since a track value replaces the joint
            // position; rotation keys are written as they are.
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
