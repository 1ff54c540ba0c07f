/*
 * Reads an animator controller from JSON and resolves the names in it to indices. Those lookups
 * fix the order: parameters first, then states, which load their clips and look up blend
 * parameters, then transitions, which look up both, and last the bindings gathered from the loaded
 * clips. A reference to an unknown parameter costs only the blend or transition that uses it, with
 * a warning, while data of the wrong shape throws and ends the whole parse with nullptr.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/animation/AnimationJson.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(const std::string&)>;

// Keeps references to the controller being filled, the source name and the loader, so it must not
// outlive the call that supplied them.
class ControllerParser {
public:
    ControllerParser(AnimatorController& c, const std::string& source, const ClipLoader& loadClip)
        : c(c), source(source), loadClip(loadClip) {}

    void Warn(const std::string& text) const { Log::Warning("Animator controller " + source + ": " + text); }

    // Index of the clip at path, loading it on first use. A failed load keeps its nullptr entry,
    // so the same path is not loaded again, and gives -1 each time. For paths A, B (missing), A
    // the results are 0, -1, 0 and clips has two entries. clipPaths and clips must grow together,
    // as one index serves both.
    int Clip(const std::string& path) {
        for (size_t i = 0; i < clipPaths.size(); ++i) {
            if (clipPaths[i] == path) return c.clips[i] ? static_cast<int>(i) : -1;
        }
        clipPaths.push_back(path);
        c.clips.push_back(loadClip(path));
        return c.clips.back() ? static_cast<int>(c.clips.size() - 1) : -1;
    }

    // -1 (warned) when the name is unknown or of the wrong type.
    int Parameter(const std::string& name, ParameterType type, const std::string& user) const {
        int p = c.FindParameter(name);
        if (p < 0) {
            Warn(user + ": no parameter \"" + name + "\"");
        } else if (c.parameters[p].type != type) {
            Warn(user + ": parameter \"" + name + "\" is not a " +
                 (type == ParameterType::Float ? "float" : "trigger"));
            // A wrong type ends like an unknown name, so callers have one failure value to test.
            p = -1;
        }
        return p;
    }

    AnimatorController& c;
    const std::string& source;
    const ClipLoader& loadClip;
    std::vector<std::string> clipPaths;
};

// The index comes in as an argument because it is private to the controller and only
// ParseAnimatorController is its friend.
void ParseParameters(ControllerParser& p, const nlohmann::json& data,
                     std::map<std::string, int, std::less<>>& index) {
    if (!data.contains("parameters")) return;
    for (const auto& j : animjson::Array(data, "parameters")) {
        AnimatorParameter param;
        param.name = animjson::String(j, "name");
        std::string type = animjson::String(j, "type");
        if (type == "float") {
            param.type = ParameterType::Float;
        } else if (type == "trigger") {
            param.type = ParameterType::Trigger;
        } else {
            throw std::runtime_error("parameter \"" + param.name + "\": unknown type \"" + type + "\"");
        }
        param.defaultValue = animjson::Number(j, "default", 0.0f);
        // The index stored is the place the parameter is about to take, so nothing may be pushed
        // in between. The first of two equal names wins: a, b, a gives a = 0, b = 1.
        if (!index.emplace(param.name, static_cast<int>(p.c.parameters.size())).second) {
            p.Warn("second parameter \"" + param.name + "\" ignored");
            continue;
        }
        p.c.parameters.push_back(std::move(param));
    }
}

AnimatorState ParseState(ControllerParser& p, const nlohmann::json& j) {
    AnimatorState state;
    state.name = animjson::String(j, "name");
    state.speed = animjson::Number(j, "speed", 1.0f);
    if (state.speed < 0.0f) {
        p.Warn("state \"" + state.name + "\": negative speed, set to 0");
        state.speed = 0.0f;
    } else if (state.speed > AnimatorState::MaxSpeed) {
        // Falls back to normal speed, not to the limit: 150 becomes 1, while 100 itself is kept.
        p.Warn("state \"" + state.name + "\": speed " + animjson::Text(state.speed) + " refused (above " +
               animjson::Text(AnimatorState::MaxSpeed) + "), using 1");
        state.speed = 1.0f;
    }
    if (j.contains("clip") && j.contains("blend")) {
        throw std::runtime_error("state \"" + state.name + "\" has both a clip and a blend");
    }
    if (j.contains("clip")) {
        state.clip = p.Clip(animjson::String(j, "clip"));
    } else if (j.contains("blend")) {
        const nlohmann::json& blend = j.at("blend");
        std::string parameter = animjson::String(blend, "parameter");
        for (const auto& m : animjson::Array(blend, "motions")) {
            BlendMotion motion{p.Clip(animjson::String(m, "clip")), animjson::Number(m, "threshold")};
            // A missing clip leaves its threshold in place, so the others keep their ranges.
            state.blend.push_back(motion);
        }
        // Motions may stand in any order in the data: thresholds 5, 0, 2 become 0, 2, 5, and equal
        // ones keep their data order.
        std::stable_sort(
            state.blend.begin(), state.blend.end(),
            [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
        state.blendParameter = p.Parameter(parameter, ParameterType::Float, "state \"" + state.name + "\"");
        // Keeps the rule that a state with motions also has a valid blend parameter. Clips loaded
        // for the dropped motions stay in the controller's list.
        if (state.blendParameter < 0 || state.blend.empty()) state.blend.clear();
    }
    return state;
}

std::optional<AnimatorTransition> ParseTransition(ControllerParser& p, const nlohmann::json& j) {
    AnimatorTransition t;
    std::string to = animjson::String(j, "to");
    std::string from = animjson::String(j, "from", "");
    std::string what = "transition " + (from.empty() ? std::string("(any state)") : from) + " -> " + to;
    t.to = p.c.FindState(to);
    if (t.to < 0) {
        p.Warn(what + ": no state \"" + to + "\", transition ignored");
        return std::nullopt;
    }
    if (!from.empty()) {
        t.from = p.c.FindState(from);
        // Has to give up here: the -1 of a failed lookup equals AnyState, so a misspelt source
        // state would otherwise turn into a transition from every state.
        if (t.from < 0) {
            p.Warn(what + ": no state \"" + from + "\", transition ignored");
            return std::nullopt;
        }
    }
    if (j.contains("trigger")) {
        t.trigger = p.Parameter(animjson::String(j, "trigger"), ParameterType::Trigger, what);
        // -1 also means that no trigger is needed, so keeping the transition would let it be taken
        // without one.
        if (t.trigger < 0) return std::nullopt;
    }
    if (j.contains("exitTime")) t.exitTime = std::max(0.0f, animjson::Number(j, "exitTime"));
    if (j.contains("conditions")) {
        for (const auto& cj : animjson::Array(j, "conditions")) {
            TransitionCondition cond;
            bool greater = cj.contains("greater"), less = cj.contains("less");
            // True when both keys are there as well as when neither is. A range takes two
            // conditions, one with "greater" 1 and one with "less" 3.
            if (greater == less)
                throw std::runtime_error(what + ": a condition needs one of \"greater\", \"less\"");
            cond.greater = greater;
            cond.threshold = animjson::Number(cj, greater ? "greater" : "less");
            cond.parameter = p.Parameter(animjson::String(cj, "parameter"), ParameterType::Float, what);
            // Leaving out just this condition would make the transition easier to take than the
            // data says, so all of it goes.
            if (cond.parameter < 0) return std::nullopt;
            t.conditions.push_back(cond);
        }
    }
    // The exit time is tested for presence, not value, so one of 0 is enough to keep the
    // transition.
    if (t.trigger < 0 && !t.exitTime && t.conditions.empty()) {
        // It would be taken every frame.
        p.Warn(what + ": no trigger, exit time or condition, transition ignored");
        return std::nullopt;
    }
    t.duration = std::max(0.0f, animjson::Number(j, "duration", 0.0f));
    t.canTransitionToSelf = animjson::Bool(j, "canTransitionToSelf", false);
    return t;
}

// Gives each distinct pair of path and property one binding, shared by all clips that animate it.
// If clip 0 has Hip position and Hip rotation, and clip 1 has Hip rotation and Hip scale, there
// are three bindings and trackBindings is {0, 1} and {1, 2}. A missing clip gets an empty list, so
// clip indices still match.
void CollectBindings(AnimatorController& c) {
    c.trackBindings.resize(c.clips.size());
    for (size_t ci = 0; ci < c.clips.size(); ++ci) {
        if (!c.clips[ci]) continue;
        for (const AnimationTrack& track : c.clips[ci]->tracks) {
            auto it = std::find_if(c.bindings.begin(), c.bindings.end(), [&](const AnimationBinding& b) {
                return b.path == track.path && b.property == track.property;
            });
            if (it == c.bindings.end()) {
                c.bindings.push_back({track.path, track.property});
                // push_back may have moved the elements, which leaves the old iterator invalid.
                it = c.bindings.end() - 1;
            }
            c.trackBindings[ci].push_back(static_cast<int>(it - c.bindings.begin()));
        }
    }
}

}  // namespace

int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameterIndex.find(name);
    return it == parameterIndex.end() ? -1 : it->second;
}

int AnimatorController::FindState(std::string_view name) const {
    auto it = stateIndex.find(name);
    return it == stateIndex.end() ? -1 : it->second;
}

std::shared_ptr<const AnimatorController> ParseAnimatorController(const nlohmann::json& data,
                                                                  const std::string& source,
                                                                  const ClipLoader& loadClip) {
    try {
        if (!data.is_object()) throw std::runtime_error("not a JSON object");
        auto c = std::make_shared<AnimatorController>();
        c->path = source;
        ControllerParser p(*c, source, loadClip);
        ParseParameters(p, data, c->parameterIndex);

        for (const auto& j : animjson::Array(data, "states")) {
            AnimatorState state = ParseState(p, j);
            // Parsing comes before the duplicate check, so clips named only by an ignored state
            // are loaded and listed too.
            if (!c->stateIndex.emplace(state.name, static_cast<int>(c->states.size())).second) {
                p.Warn("second state \"" + state.name + "\" ignored");
                continue;
            }
            c->states.push_back(std::move(state));
        }
        if (c->states.empty()) throw std::runtime_error("no states");

        if (data.contains("defaultState")) {
            std::string name = animjson::String(data, "defaultState");
            c->defaultState = c->FindState(name);
            if (c->defaultState < 0) {
                p.Warn("no default state \"" + name + "\", using \"" + c->states.front().name + "\"");
                c->defaultState = 0;
            }
        }

        // Any-state transitions go straight to the controller and the others wait here to be
        // appended. Data order A to B, any to C, B to A, any to D ends as any to C, any to D, A to
        // B, B to A.
        std::vector<AnimatorTransition> fromState;
        if (data.contains("transitions")) {
            for (const auto& j : animjson::Array(data, "transitions")) {
                auto t = ParseTransition(p, j);
                if (!t) continue;
                (t->from == AnimatorTransition::AnyState ? c->transitions : fromState).push_back(*t);
            }
        }
        c->transitions.insert(c->transitions.end(), fromState.begin(), fromState.end());
        CollectBindings(*c);
        return c;
    } catch (const std::exception& e) {
        Log::Error("Malformed animator controller " + source + ": " + e.what());
        return nullptr;
    }
}

}  // namespace engine
