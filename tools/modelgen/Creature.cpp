/*
 * Turns a JSON creature description into a checked Creature. ReadCreature walks the part tree
 * through Reader::AddPart, which reads a part's coat, hands its shapes to AddShape and appends the
 * part before its children, so a parent's index is lower than its child's. Right-hand copies are
 * first built as left-side geometry, and FlipRightSide reflects them once the whole tree is in.
 * Rig roles and clips follow, and the role names are looked up last, when the part list is
 * complete.
 */
#include "tools/modelgen/Creature.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "tools/modelgen/Coat.h"

namespace modelgen {
namespace {

// A missing key takes the fallback, but a value that is not an array of three throws instead of
// passing as the default.
glm::vec3 Vec3(const nlohmann::json& j, const char* key, glm::vec3 fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() != 3) throw std::runtime_error(std::string(key) + " must be [x, y, z]");
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

int Axis(const nlohmann::json& j) {
    std::string a = j.value("axis", std::string("z"));
    if (a == "x") return 0;
    if (a == "y") return 1;
    if (a == "z") return 2;
    throw std::runtime_error("axis must be x, y or z");
}

// Keeps the fractional part of a large sine as a repeatable scatter value from x alone.
// Subtracting the floor also lifts negative values, so -0.25 becomes 0.75.
float Hash01(float x) {
    float h = std::sin(x * 91.7f + 3.1f) * 43758.5453f;
    return h - std::floor(h);
}

// Locks of hair hanging from a blob's lower flanks, in rings: thin blobs pointing down, joined to
// the blob and to each other by the skin's smooth union, so that they read as a shaggy fringe.
//   "hair": {"rings": [-0.1, -0.45], "count": 24, "length": 1.0, "radius": 0.16, "color": "shag"}
void AddHair(Part& part, const BlobShape& on, const nlohmann::json& hair, const Coat& coat,
             const nlohmann::json& palette) {
    Coat lock = coat;
    lock.bands.clear();
    lock.hasUnder = false;
    lock.hasBack = false;
    if (auto it = hair.find("color"); it != hair.end()) lock.base = ReadColour(*it, palette);
    const int count = hair.value("count", 20);
    const float length = hair.value("length", 0.5f);
    const float radius = hair.value("radius", 0.08f);
    const glm::vec3 half = on.size * 0.5f;
    const glm::mat3 turn = EulerRotation(on.rotation);
    int ring = 0;
    for (const auto& r : hair.value("rings", nlohmann::json::array({-0.3f}))) {
        const float at = r.get<float>();
        // `at` is a height as a fraction of the half height, and this is the unit sphere's radius
        // there: -0.6 gives 0.8. Beyond 1 either way it is held at 0, not the root of a negative
        // number.
        const float spread = std::sqrt(std::max(0.0f, 1.0f - at * at));
        for (int k = 0; k < count; ++k) {
            const float seed = static_cast<float>(k + 97 * ring) + static_cast<float>(part.blobs.size());
            // Spaces the locks evenly, turns odd rings by half a step so that they hang between
            // their neighbours, and adds jitter. With 20 locks a step is 18 degrees, the half step
            // 9 and the jitter at most 5.4.
            const float angle =
                6.2831853f *
                (static_cast<float>(k) + 0.5f * static_cast<float>(ring % 2) + 0.3f * Hash01(seed)) /
                static_cast<float>(count);
            glm::vec3 root(half.x * spread * std::cos(angle), half.y * at, half.z * spread * std::sin(angle));
            root = on.center + turn * (root * 0.92f);
            const float l = length * (0.75f + 0.5f * Hash01(seed + 0.5f));
            BlobShape b;
            b.axis = 1;
            b.size = {2.0f * radius, l, 2.0f * radius};
            // Puts the lock's top 0.08 of its length above the root and its end 0.92 below. The
            // shift is not turned with the blob, so hair on a tilted blob still hangs straight
            // down in the part's frame.
            b.center = root - glm::vec3(0.0f, l * 0.42f, 0.0f);
            // The first value belongs to the negative end of the axis, here the bottom, so a lock
            // narrows to 0.35 of its width as it falls.
            b.taper = {0.35f, 1.0f};
            b.roundness = 0.9f;
            part.blobs.push_back({b, lock});
        }
        ++ring;
    }
}

void AddShape(Part& part, const nlohmann::json& s, const Coat& coat, const nlohmann::json& palette) {
    Mesh& mesh = part.mesh;
    Colouring colour = [&coat](const SurfacePoint& p) { return coat.Colour(p); };
    std::string kind = s.value("shape", std::string("blob"));
    if (kind == "blob") {
        BlobShape b;
        b.center = Vec3(s, "center", glm::vec3(0.0f));
        b.size = Vec3(s, "size", glm::vec3(1.0f));
        b.axis = Axis(s);
        b.roundness = s.value("round", 1.0f);
        if (auto it = s.find("taper"); it != s.end())
            b.taper = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        b.rotation = Vec3(s, "rotation", glm::vec3(0.0f));
        AddBlob(mesh, b, colour);
        part.blobs.push_back({b, coat});
        // b is a local copy, so AddHair can append to part.blobs without moving the shape it is
        // reading.
        if (auto hair = s.find("hair"); hair != s.end()) AddHair(part, b, *hair, coat, palette);
    } else if (kind == "horn") {
        HornShape h;
        h.base = Vec3(s, "center", glm::vec3(0.0f));
        h.direction = Vec3(s, "direction", {0, 0, 1});
        h.bendTowards = Vec3(s, "bendTowards", {0, -1, 0});
        h.length = s.value("length", 1.0f);
        h.radius = s.value("radius", 0.1f);
        h.tipRadius = s.value("tipRadius", 0.0f);
        h.bendDegrees = s.value("bend", 0.0f);
        // Horns never enter blobs. They go into the full mesh, which the bounds are measured from,
        // and into two meshes of their own.
        AddHorn(mesh, h, colour);
        AddHorn(part.hornMesh, h, colour);
        AddHorn(part.coarseHornMesh, h, colour, CoarseHorn);
    } else {
        throw std::runtime_error("unknown shape " + kind);
    }
}

struct Reader {
    const nlohmann::json& palette;
    Creature creature;

    // Parts are written for the left side (+x); a mirrored part and everything below it gets a
    // right copy, flipped in x afterwards (FlipRightSide).
    void AddPart(const nlohmann::json& p, int parent, int side, const Coat* parentCoat) {
        // A mirrored part is read twice, as side 1 and then -1. The children inherit that side, so
        // a mirror flag further down is ignored and its part is not doubled again.
        if (p.value("mirror", false) && side == 0) {
            for (int s : {1, -1})
                AddPart(p, parent, s, parentCoat);
            return;
        }
        const std::string base = p.at("name").get<std::string>();
        Part part;
        part.name = side > 0 ? base + "L" : side < 0 ? base + "R" : base;
        // Find stops at the first match, so names must be unique. The suffixed name is tested: a
        // mirrored Leg also clashes with a plain part called LegL.
        if (creature.Find(part.name) >= 0) throw std::runtime_error("two parts named " + part.name);
        part.parent = parent;
        part.side = side;
        part.joint = Vec3(p, "joint", glm::vec3(0.0f));
        Coat coat = ReadCoat(p, palette, parentCoat);
        coat.seed = static_cast<float>(creature.parts.size());
        if (auto it = p.find("shapes"); it != p.end()) {
            for (const auto& s : *it)
                AddShape(part, s, ReadCoat(s, palette, &coat), palette);
        } else {
            AddShape(part, p, coat, palette);
        }
        // Children get the index, not a reference, because adding them can reallocate parts. It
        // must be taken before the push, while the size still equals this part's place.
        const int index = static_cast<int>(creature.parts.size());
        creature.parts.push_back(std::move(part));
        for (const auto& child : p.value("children", nlohmann::json::array()))
            AddPart(child, index, side, &coat);
    }
};

// Must run exactly once, as a second run would undo the first. Joints are offsets from the parent,
// so negating each right part's own x mirrors the whole chain: offsets 0.3 and 0.1 then sum to
// -0.4. The blobs stay as described.
void FlipRightSide(Creature& c) {
    for (Part& part : c.parts) {
        if (part.side >= 0) continue;
        part.joint.x = -part.joint.x;
        for (Mesh* mesh : {&part.mesh, &part.hornMesh, &part.coarseHornMesh}) {
            for (Vertex& v : mesh->vertices) {
                v.position.x = -v.position.x;
                v.normal.x = -v.normal.x;
            }
            // A reflection turns the winding inside out.
            for (size_t i = 0; i < mesh->indices.size(); i += 3)
                std::swap(mesh->indices[i + 1], mesh->indices[i + 2]);
        }
    }
}

}  // namespace

int Creature::Find(const std::string& partName) const {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == partName) return static_cast<int>(i);
    }
    return -1;
}

// Climbs from the part to its topmost ancestor, putting each name in front, as in Body/Neck/Head.
// An index of -1 gives an empty path.
std::string Creature::PathOf(int index) const {
    std::string path;
    for (int i = index; i >= 0; i = parts[static_cast<size_t>(i)].parent) {
        path = path.empty() ? parts[static_cast<size_t>(i)].name
                            : parts[static_cast<size_t>(i)].name + "/" + path;
    }
    return path;
}

glm::vec3 WorldJoint(const Creature& c, int index) {
    glm::vec3 p(0.0f);
    for (int i = index; i >= 0; i = c.parts[static_cast<size_t>(i)].parent)
        p += c.parts[static_cast<size_t>(i)].joint;
    return p;
}

// Parts are unrotated in the described pose, so adding the summed joint offsets is enough to place
// a vertex in the model. Without vertices the starting value is returned.
glm::vec3 Creature::BoundsMin() const {
    glm::vec3 m(std::numeric_limits<float>::max());
    for (size_t i = 0; i < parts.size(); ++i) {
        glm::vec3 o = WorldJoint(*this, static_cast<int>(i));
        for (const Vertex& v : parts[i].mesh.vertices)
            m = glm::min(m, o + v.position);
    }
    return m;
}

glm::vec3 Creature::BoundsMax() const {
    // Starts at the negated maximum because the float limit called min is the smallest positive
    // number, not the lowest.
    glm::vec3 m(-std::numeric_limits<float>::max());
    for (size_t i = 0; i < parts.size(); ++i) {
        glm::vec3 o = WorldJoint(*this, static_cast<int>(i));
        for (const Vertex& v : parts[i].mesh.vertices)
            m = glm::max(m, o + v.position);
    }
    return m;
}

Creature ReadCreature(const nlohmann::json& d) {
    static const nlohmann::json NoPalette = nlohmann::json::object();
    const nlohmann::json& palette = d.contains("palette") ? d.at("palette") : NoPalette;
    Reader reader{palette, {}};
    reader.creature.name = d.at("name").get<std::string>();
    reader.creature.cell = d.value("cell", 0.0f);
    reader.creature.join = d.value("join", 0.0f);
    for (const auto& p : d.at("parts"))
        reader.AddPart(p, -1, 0, nullptr);
    FlipRightSide(reader.creature);

    Creature& c = reader.creature;
    const auto& rig = d.at("rig");
    c.rig.body = rig.at("body").get<std::string>();
    c.rig.neck = rig.value("neck", std::string());
    c.rig.head = rig.value("head", std::string());
    c.rig.jaw = rig.value("jaw", std::string());
    c.rig.tail = rig.value("tail", std::string());
    c.rig.attackStyle = rig.value("attack", std::string("bite"));
    for (const auto& e : rig.value("ears", nlohmann::json::array()))
        c.rig.ears.push_back(e.get<std::string>());
    for (const auto& l : rig.at("legs")) {
        Leg leg;
        leg.upper = l.at("upper").get<std::string>();
        leg.lower = l.value("lower", std::string());
        leg.phase = l.value("phase", 0.0f);
        leg.front = l.value("front", true);
        c.rig.legs.push_back(leg);
    }
    if (auto it = rig.find("gait"); it != rig.end()) {
        // Each current value serves as its own fallback, so a gait that gives only "hop" keeps the
        // defaults of Gait for the rest.
        c.rig.gait.runCycle = it->value("runCycle", c.rig.gait.runCycle);
        c.rig.gait.walkCycle = it->value("walkCycle", c.rig.gait.walkCycle);
        c.rig.gait.legSwing = it->value("legSwing", c.rig.gait.legSwing);
        c.rig.gait.kneeBend = it->value("kneeBend", c.rig.gait.kneeBend);
        c.rig.gait.bob = it->value("bob", c.rig.gait.bob);
        c.rig.gait.hop = it->value("hop", c.rig.gait.hop);
        c.rig.gait.walkSpeed = it->value("walkSpeed", c.rig.gait.walkSpeed);
        c.rig.gait.runSpeed = it->value("runSpeed", c.rig.gait.runSpeed);
        c.rig.gait.walkDuty = it->value("walkDuty", c.rig.gait.walkDuty);
        c.rig.gait.runDuty = it->value("runDuty", c.rig.gait.runDuty);
        c.rig.gait.lift = it->value("lift", c.rig.gait.lift);
        c.rig.gait.crouch = it->value("crouch", c.rig.gait.crouch);
        c.rig.gait.flex = it->value("flex", c.rig.gait.flex);
    }
    for (const auto& clip : d.at("clips")) {
        ClipSpec spec;
        if (clip.is_string()) {
            spec.name = clip.get<std::string>();
        } else {
            spec.name = clip.at("name").get<std::string>();
            // Set only when the key is present, so that -1 still means the recipe decides.
            if (clip.contains("loop")) spec.loop = clip.at("loop").get<bool>() ? 1 : 0;
            spec.length = clip.value("length", 0.0f);
        }
        c.clips.push_back(spec);
    }

    // The engine's skins hold 48 joints.
    if (c.parts.size() > 48) throw std::runtime_error("more than 48 parts");
    // An empty name stands for a role this creature lacks and passes. Mirrored parts must be named
    // with their L or R suffix, or Find will miss them.
    auto require = [&](const std::string& name) {
        if (!name.empty() && c.Find(name) < 0) throw std::runtime_error("rig names a missing part " + name);
    };
    for (const std::string* n : {&c.rig.body, &c.rig.neck, &c.rig.head, &c.rig.jaw, &c.rig.tail})
        require(*n);
    for (const Leg& leg : c.rig.legs) {
        require(leg.upper);
        require(leg.lower);
    }
    for (const std::string& e : c.rig.ears)
        require(e);
    return c;
}

}  // namespace modelgen
