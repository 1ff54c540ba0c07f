/*
 * Turns JSON scenes and templates into live nodes in three passes. BuildNode first creates the
 * tree, inactive, and queues each component with its settings; ConfigurePending then applies the
 * settings; last, the roots are activated. BuildState carries the queue, the node budget and the
 * setting contexts through the recursion. The order matters: settings are read only when the whole
 * tree exists, and components go live only once configured.
 */
#include "engine/core/Instantiate.h"

#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr int MaxTemplateDepth = 16;

// A component waiting for its settings. The handle notices if the component is destroyed before
// its turn. The settings pointer borrows from the JSON being built, which must outlive the queue,
// and the context is an index because the contexts vector may reallocate as templates are entered.
struct PendingComponent {
    Handle<Component> component;
    const ComponentType* type;
    const Json* settings;
    size_t context;  // index into BuildState::contexts
};

struct BuildState {
    World& world;
    Resources& resources;
    std::vector<PendingComponent> pending;
    std::vector<SettingContext> contexts;
    // Nested templates stay alive until their components are configured.
    std::vector<std::shared_ptr<const Template>> keepAlive;
    // Counts nodes created in this build against MaxNodesPerBuild; a refused template gives its
    // share back.
    int nodes = 0;
    bool overBudget = false;
    // Templates being expanded, outermost first: the one refused when the budget runs out.
    std::vector<std::string> templates;
    // A scene leaves out a template that is too big and builds the rest; a template built on its
    // own is the thing too big, and nothing of it is built.
    bool refuseTemplatesAlone = false;
    bool tooDeep = false;

    BuildState(World& w, Resources& r, const std::string& source, bool pathsIncludeRootName = false)
        : world(w), resources(r) {
        SettingContext ctx;
        ctx.source = source;
        ctx.pathsIncludeRootName = pathsIncludeRootName;
        contexts.push_back(std::move(ctx));
    }
    const std::string& Source() const { return contexts.front().source; }
    // Once per build: a template that includes itself hits the limit at every leaf.
    void TooDeep(const std::string& text) {
        if (!tooDeep) Log::Error(text);
        tooDeep = true;
    }
};

void ApplyPlacement(Node& node, const Json& j, const SettingContext& ctx) {
    glm::vec3 v;
    glm::quat q;
    if (auto it = j.find("position"); it != j.end() && ReadSetting(*it, v, ctx))
        node.transform.SetLocalPosition(v);
    if (auto it = j.find("rotation"); it != j.end() && ReadSetting(*it, q, ctx))
        node.transform.SetLocalRotation(q);
    if (auto it = j.find("scale"); it != j.end() && ReadSetting(*it, v, ctx)) node.transform.SetLocalScale(v);
}

// For a template entry this runs twice on the same node, first with the template's own root and
// then with the entry that names it, so the entry's name, tag and layer win.
void ApplyIdentity(Node& node, const Json& j, const std::string& source) {
    if (auto it = j.find("name"); it != j.end() && it->is_string()) node.SetName(it->get<std::string>());
    if (auto it = j.find("tag"); it != j.end() && it->is_string()) node.SetTag(it->get<std::string>());
    if (auto it = j.find("layer"); it != j.end()) {
        if (it->is_string()) {
            int layer = Layers::NameToLayer(it->get<std::string>());
            if (layer < 0) {
                Log::Warning(source + ": unknown layer \"" + it->get<std::string>() + "\" on " + node.Name());
            } else {
                node.SetLayer(layer);
            }
        } else if (auto layer = JsonInteger<int>(*it); layer && *layer >= 0 && *layer < Layers::Count) {
            node.SetLayer(*layer);
        } else {
            Log::Warning(source + ": layer " + it->dump() + " out of range on " + node.Name());
        }
    }
}

Node* BuildNode(BuildState& state, const Json& j, Node* parent, size_t context, int depth, int level,
                bool* activeOut);

// Takes back what a template over the node budget made (its components are not created yet) and
// lets the build go on with the budget it had before the template.
void RefuseTemplate(BuildState& state, Node* node, const std::string& path, int nodesBefore,
                    size_t pendingBefore) {
    // The node is null when the template's own root already broke the budget; otherwise it is a
    // partly built tree that has to go.
    if (node) state.world.DestroyImmediate(node);
    // Only entries queued since the template began are dropped. Its contexts stay in the vector,
    // so the indices held by other entries remain valid.
    state.pending.erase(state.pending.begin() + static_cast<std::ptrdiff_t>(pendingBefore),
                        state.pending.end());
    state.nodes = nodesBefore;
    state.overBudget = false;
    Log::Error(state.Source() + ": the template " + path + " takes the build past " +
               std::to_string(MaxNodesPerBuild) +
               " nodes (a template that includes itself?); it is left out");
}

void BuildChildrenAndComponents(BuildState& state, const Json& j, Node& node, size_t context, int depth,
                                int level) {
    if (auto it = j.find("components"); it != j.end() && it->is_array()) {
        for (const auto& cj : *it) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                state.contexts[context].Warn("a component entry without a \"type\"");
                continue;
            }
            std::string typeName = cj["type"].get<std::string>();
            const ComponentType* type = ComponentRegistry::Global().Find(typeName);
            if (!type || !type->create) {
                // An unknown type costs only this component; the node and its other components are
                // still built.
                Log::Error(state.contexts[context].source + ": unknown component type \"" + typeName +
                           "\" on " + node.Path());
                continue;
            }
            // The component is attached now but configured later, since its settings may be read
            // only once the nodes exist and the context's roots are filled in.
            Component* c = node.Attach(type->create());
            state.pending.push_back({Handle<Component>(c), type, &cj, context});
        }
    }
    if (auto it = j.find("children"); it != j.end() && it->is_array()) {
        for (const auto& child : *it) {
            bool active = true;
            Node* n = BuildNode(state, child, &node, context, depth, level + 1, &active);
            // The flag is set while the ancestors are still inactive, so the child goes live only
            // when the build's root is activated.
            if (n) n->SetActive(active);
        }
    }
}

// Builds one node (inactive); *activeOut gets the active flag it should end with. `level` counts
// nodes from the build's root (1), `depth` the templates entered on the way.
Node* BuildNode(BuildState& state, const Json& j, Node* parent, size_t context, int depth, int level,
                bool* activeOut) {
    // Once the budget is broken, the remaining siblings fall through here and the recursion
    // unwinds quickly.
    if (state.overBudget) return nullptr;
    if (!j.is_object()) {
        state.contexts[context].Warn("a node entry that is not a JSON object");
        return nullptr;
    }
    if (level > MaxNodeDepth) {
        state.TooDeep(state.contexts[context].source + ": nodes nested deeper than " +
                      std::to_string(MaxNodeDepth) + " levels are left out");
        return nullptr;
    }
    Node* node = nullptr;
    if (auto it = j.find("template"); it != j.end() && it->is_string()) {
        // Depth starts at 0, so 16 templates may be entered inside one another and the 17th is
        // refused.
        if (depth >= MaxTemplateDepth) {
            state.TooDeep(state.contexts[context].source + ": templates nested too deeply at " +
                          it->get<std::string>());
            return nullptr;
        }
        auto nested = state.resources.LoadTemplate(it->get<std::string>());
        if (!nested) return nullptr;
        // Queued components point into this template's JSON, so it must be held until
        // ConfigurePending has run.
        state.keepAlive.push_back(nested);
        SettingContext nestedCtx;
        nestedCtx.source = nested->path;
        state.contexts.push_back(nestedCtx);
        size_t nestedIndex = state.contexts.size() - 1;
        const int nodesBefore = state.nodes;
        const size_t pendingBefore = state.pending.size();
        state.templates.push_back(nested->path);
        // Level is passed on unchanged because the entry and the template's root become one node,
        // which is also counted once.
        node = BuildNode(state, nested->root, parent, nestedIndex, depth + 1, level, activeOut);
        state.templates.pop_back();
        // The name was just popped, so an empty list means this is the outermost template. An
        // inner one leaves overBudget set and lets the unwinding carry it outward.
        if (state.overBudget && state.templates.empty() && state.refuseTemplatesAlone) {
            // The outermost template that ran over goes alone, so the rest of the build stands.
            RefuseTemplate(state, node, nested->path, nodesBefore, pendingBefore);
            return nullptr;
        }
        if (!node) return nullptr;
        // The template's own settings see its root as their only root, while the entry's additions
        // below use the outer context.
        state.contexts[nestedIndex].roots = {node};
    } else {
        // The node that would pass the limit is counted but not created, so at most
        // MaxNodesPerBuild nodes from one build ever stand.
        if (++state.nodes > MaxNodesPerBuild) {
            state.overBudget = true;
            // Inside a template, the template is refused once the build has unwound to it.
            if (!state.templates.empty() && state.refuseTemplatesAlone) return nullptr;
            Log::Error(state.Source() + ": more than " + std::to_string(MaxNodesPerBuild) +
                       " nodes (the last from " + state.contexts[context].source +
                       ", a template that includes itself?); nothing of it is built");
            return nullptr;
        }
        node = state.world.CreateNode("Node", parent);
        // Starts inactive so that no component attached to it can go live before it is configured.
        node->SetActive(false);
        *activeOut = true;
    }
    ApplyIdentity(*node, j, state.contexts[context].source);
    // The wish is only handed up, never applied here. A template entry overwrites what the
    // template's root asked for, and an entry without "active" keeps it.
    if (auto it = j.find("active"); it != j.end() && it->is_boolean()) *activeOut = it->get<bool>();
    ApplyPlacement(*node, j, state.contexts[context]);
    // For a template entry, its components and children are added to those the template already
    // brought.
    BuildChildrenAndComponents(state, j, *node, context, depth, level);
    return node;
}

void ConfigurePending(BuildState& state) {
    for (auto& p : state.pending) {
        Component* c = p.component.Get();
        // Configuring an earlier component may have destroyed this one.
        if (!c) continue;
        // Copied per component because self differs for each, while the shared context must stay
        // as it is.
        SettingContext ctx = state.contexts[p.context];
        ctx.self = &c->GetNode();
        ComponentRegistry::Global().Configure(*c, *p.type, *p.settings, ctx);
    }
    state.pending.clear();
}

// Removes what a build over its budget made; none of its components has been created yet.
void Discard(BuildState& state, const std::vector<Node*>& roots) {
    for (Node* root : roots) {
        if (root) state.world.DestroyImmediate(root);
    }
    state.pending.clear();
}

// One root under parent; placement, when given, is set before activation, so OnCreate already sees it.
Node* BuildOne(World& world, Resources& resources, const Json& j, const std::string& source, Node* parent,
               const std::function<void(Node&)>& place) {
    BuildState state(world, resources, source);
    bool active = true;
    Node* root = BuildNode(state, j, parent, 0, 0, 1, &active);
    if (state.overBudget) {
        // The root is null if nothing was created, which Discard skips.
        Discard(state, {root});
        return nullptr;
    }
    if (!root) return nullptr;
    state.contexts[0].roots = {root};
    // Runs after the JSON placement, so the caller's position and rotation replace those in the
    // template, while its scale stays.
    if (place) place(*root);
    // Configuring or activating components can destroy the root, so it is tracked by handle and
    // the caller may get nullptr even after a complete build.
    Handle<Node> handle(root);
    ConfigurePending(state);
    if (handle) root->SetActive(active);
    return handle.Get();
}

}  // namespace

Node* InstantiateJson(World& world, Resources& resources, const Json& j, const std::string& source,
                      Node* parent) {
    return BuildOne(world, resources, j, source, parent, {});
}

Node* Instantiate(const Template& source, Node* parent) {
    Engine& e = Engine::Current();
    return BuildOne(e.world, e.resources, source.root, source.path, parent, {});
}

Node* Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                  Node* parent) {
    Engine& e = Engine::Current();
    return BuildOne(e.world, e.resources, source.root, source.path, parent, [&](Node& root) {
        root.transform.SetPosition(position);
        root.transform.SetRotation(rotation);
    });
}

std::vector<Node*> BuildScene(World& world, Resources& resources, const Json& scene,
                              const std::string& source) {
    std::vector<Node*> roots;
    std::vector<bool> activeFlags;
    auto it = scene.find("roots");
    if (it == scene.end() || !it->is_array()) {
        Log::Error("Malformed scene " + source + ": no \"roots\" array");
        return roots;
    }
    BuildState state(world, resources, source, true);
    // An oversized template is taken out and the budget restored, so one bad entry does not cost
    // the scene.
    state.refuseTemplatesAlone = true;
    for (const auto& rj : *it) {
        bool active = true;
        Node* root = BuildNode(state, rj, nullptr, 0, 0, 1, &active);
        if (root) {
            // Added before the budget check below, so that a partly built root is discarded with
            // the others.
            roots.push_back(root);
            activeFlags.push_back(active);
        }
        // Still set here only if the scene's own nodes broke the budget, since a refused template
        // clears the flag; then the whole scene goes.
        if (state.overBudget) {
            Discard(state, roots);
            return {};
        }
    }
    state.contexts[0].roots = roots;
    std::vector<Handle<Node>> handles(roots.begin(), roots.end());
    // All roots are configured before the first is activated, so a component waking in one root
    // finds the components of the others with their settings in place.
    ConfigurePending(state);
    std::vector<Node*> out;
    for (size_t i = 0; i < handles.size(); ++i) {
        // An earlier root's activation may have destroyed this one; it is then left out of the
        // result. Handles and flags share indices because both lists skip failed roots.
        if (Node* n = handles[i].Get()) {
            n->SetActive(activeFlags[i]);
            out.push_back(n);
        }
    }
    return out;
}

}  // namespace engine
