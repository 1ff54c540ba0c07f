#pragma once
// Instantiating templates: builds the whole node tree with its components and
// their settings first, resolves node references, and only then activates it,
// so every component's OnCreate sees a complete tree (the same lifecycle as
// components attached in code).
//
// Node JSON: {"name", "tag", "layer" (name), "active", "position" [x,y,z],
// "rotation" (Euler degrees or quaternion), "scale", "components": [{"type":
// "ClassName", "enabled": bool, <settings>}], "children": [...],
// "template": "Prefab/X" (start from that template, then apply these keys)}.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"

namespace engine {

class Node;
class World;

// Limits of one build (a template with what it includes, or all roots of a scene), so that broken
// data cannot exhaust the stack or the memory. Nodes nested deeper are left out. In a scene, a
// template that would take the build past the node budget is left out whole (the outermost one
// being expanded) and the rest of the scene is built; a scene whose own nodes run past it, or a
// template built on its own that does, builds nothing. Each is logged, naming the files.
inline constexpr int MaxNodeDepth = 256;
inline constexpr int MaxNodesPerBuild = 50000;

// Under parent (nullptr: a new root) with the template's own local placement.
Node* Instantiate(const Template& source, Node* parent = nullptr);
// At a world position and rotation.
Node* Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                  Node* parent = nullptr);

// Builds every root of a scene file ({"name": ..., "roots": [...]}) and then
// activates them in order. Node references in scene files start with a root's name.
std::vector<Node*> BuildScene(World& world, Resources& resources, const nlohmann::json& scene,
                              const std::string& source);

// The general form behind Instantiate.
Node* InstantiateJson(World& world, Resources& resources, const nlohmann::json& node,
                      const std::string& source, Node* parent);

}  // namespace engine
