#pragma once
// A creature as the tool builds it: a tree of rigid parts whose pivots sit at the joints, each
// with a mesh in its own joint frame, plus the rig roles that the clip maker animates.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tools/modelgen/Coat.h"
#include "tools/modelgen/MeshBuilder.h"

namespace modelgen {

// One shape of a part as described: the skin's surface is made from the blobs, horns (fangs,
// tusks, antlers) keep their own tube meshes.
struct ShapeRecord {
    BlobShape blob;
    Coat coat;
};

struct Part {
    std::string name;
    int parent = -1;                 // index into Creature::parts; -1 hangs from the model root
    glm::vec3 joint{0.0f};           // the pivot, in the parent's frame
    Mesh mesh;                       // in this part's frame (origin at the pivot)
    Mesh hornMesh;                   // the horn shapes alone, also in this part's frame
    Mesh coarseHornMesh;             // the same with fewer facets, for the skin's coarse levels
    std::vector<ShapeRecord> blobs;  // in the left side's frame: a right part mirrors them in x
    int side = 0;                    // +1 left, -1 right, 0 on the centre line
};

struct Leg {
    std::string upper;  // part names
    std::string lower;
    float phase = 0.0f;  // of the gait cycle, 0 .. 1
    bool front = true;
};

struct Gait {
    float runCycle = 0.6f;  // seconds per stride of the run clip
    float walkCycle = 1.0f;
    float legSwing = 35.0f;  // degrees either way at the upper joint
    float kneeBend = 30.0f;
    float bob = 0.08f;  // body rise and fall per stride, units
    float hop = 0.0f;   // extra lift of the whole body at the stride's peak (hares)
    // The ground speeds the walk and run are made for (characters/Gait.h plays them so): planted
    // feet then move back under the body at exactly that speed. 0: swing the legs by legSwing.
    float walkSpeed = 0.0f;
    float runSpeed = 0.0f;
    float walkDuty = 0.6f;  // share of a cycle each foot is on the ground
    float runDuty = 0.35f;
    float lift = 0.18f;    // foot lift in the swing, of the hip height
    float crouch = 0.06f;  // the body lowered in a run, of the hip height, so the legs can reach
    float flex = 3.0f;     // degrees the body pitches with the stride
};

struct Rig {
    std::string body, neck, head, jaw, tail;
    std::vector<Leg> legs;
    std::vector<std::string> ears;
    Gait gait;
    std::string attackStyle = "bite";  // "bite" or "charge"
};

// A clip to make: a recipe by name, optionally looped otherwise or stretched to another length.
struct ClipSpec {
    std::string name;
    int loop = -1;        // -1 as the recipe has it, else 0 or 1
    float length = 0.0f;  // 0: the recipe's length
};

struct Creature {
    std::string name;
    float cell = 0.0f;  // grid step of the finest skin level; 0: from the creature's height
    float join = 0.0f;  // how far parts blend into each other; 0: a little over two grid steps
    std::vector<Part> parts;
    Rig rig;
    std::vector<ClipSpec> clips;  // which clips to make: "Idle", "Run", "Walk", "Attack", ...

    int Find(const std::string& partName) const;
    // Slash path from the model root to the part, as the animation tracks name it.
    std::string PathOf(int index) const;
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
};

// Where a part's pivot stands in the model in the pose it was described in.
glm::vec3 WorldJoint(const Creature& creature, int index);

// Throws std::runtime_error naming what is wrong with the description.
Creature ReadCreature(const nlohmann::json& description);

}  // namespace modelgen
