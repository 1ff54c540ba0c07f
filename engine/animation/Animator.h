#pragma once
// Animator: plays a controller's states on its node and the node's
// descendants. The AnimationSystem advances every enabled animator by the
// frame's game time after the frame tick; each advance
//   1. moves the playing states on (the state being left during a
//      cross-fade as well) and fires the events the current state passes,
//      in time order; the state being left fires none;
//   2. tries the transitions once (any-state ones first, then those of the
//      current state, in data order; none while a cross-fade runs) - the
//      first that holds is taken and consumes its trigger;
//   3. writes the blended pose to the nodes (unless culled: cullingMode).
// With no game time passing (time scale 0) nothing happens at all: poses,
// states and triggers stay as they are.
//
// The controller is loaded and the nodes bound on first use (any call below,
// or the first advance), so a template's whole tree exists by then. A missing
// controller is logged with its path and the animator does nothing.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/PassedEvents.h"
#include "engine/animation/PoseBlender.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Settings.h"

namespace engine {

struct AnimationClipInfo {
    std::string name;
    float length = 0.0f;
};

// Whether an animator out of view still writes its pose.
enum class AnimatorCullingMode : uint8_t {
    AlwaysAnimate,
    // Out of every camera's view it plays on (time, events, transitions) but
    // writes no pose; the frame it comes into view it takes the pose of the
    // moment. No camera at all counts as in view.
    CullUpdateTransforms,
};
// "AlwaysAnimate", "CullUpdateTransforms", or the integer value.
bool ReadSetting(const Json& j, AnimatorCullingMode& out, const SettingContext& ctx);

class Animator : public Component {
public:
    // Settings.
    std::string controller;  // resource path, e.g. "Animations/Sabertooth/Controller"
    float speed = 1.0f;      // playback rate; below 0 counts as 0, NaN or above MaxSpeed as 1
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    // Where the animated meshes are, for the view test: a sphere around the
    // meshes below the node as they stood when it bound, with room for the
    // motion, moving with the node; and the layers those meshes are on.
    struct ViewBounds {
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        LayerMask layers = 0;
    };
    ViewBounds ViewBoundsNow();

    void OnEnable() override;
    void OnDisable() override;

    // Loads another controller (or none, with ""); playback restarts in its default state.
    void SetController(std::string path);
    // Binds again, taking the nodes' present placement as the rest pose.
    void Rebind();
    bool HasController();

    // A trigger stays set until a transition takes it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name);

    // The state playing; during a cross-fade, the one being faded in. "" without controller.
    const std::string& CurrentStateName();
    // Of the current state, counting passes: 1.0 is the end of the first pass.
    float NormalizedTime();
    bool IsInTransition();
    // Weight of the current state: below 1 while it is faded in.
    float TransitionWeight();

    // Every clip the controller uses, once each.
    std::vector<AnimationClipInfo> Clips();
    // An event for this animator only, on every clip of that name; time is
    // clamped into the clip. False (logged) when the controller has no such clip.
    bool AddEvent(std::string_view clipName, float time, std::string handler);

    // Called by the AnimationSystem with the frame's game time; without
    // writePose the animator plays on but leaves its nodes as they are (it
    // still takes its very first pose).
    void Advance(float seconds, bool writePose = true);

private:
    struct Playback {
        int state = -1;
        double time = 0.0;        // seconds into a clip state, passes counted
        double normalized = 0.0;  // passes counted
        bool fresh = true;        // nothing played yet: events at 0 are still due
    };
    struct AddedEvent {
        std::string clipName;
        AnimationEvent event;
    };

    bool EnsureBound();
    void Unbind();
    void Warn(std::string_view key, const std::string& text);
    int Parameter(std::string_view name, ParameterType type);
    // `speed` as used; one warning for a value that is no rate.
    float Rate();
    double StateLength(int state) const;
    // Blend weights of a blend state's motions, by the current parameter value.
    void BlendWeights(const AnimatorState& state, std::vector<float>& weights) const;
    // Moves the playback on; out (when given) gets the events it passes.
    void Step(Playback& p, double seconds, int source, std::vector<PassedEvent>* out) const;
    void CollectClip(int clip, const PlaybackStep& step, int source, std::vector<PassedEvent>& out) const;
    // False when the handler left this animator unable to go on (gone, disabled, rebound).
    bool Fire(const std::vector<PassedEvent>& events);
    void TryTransitions();
    void AddStatePose(const Playback& p, float weight);
    void WritePose();
    void MeasureViewBounds();
    std::vector<AnimationEvent>& OwnEvents(size_t clip);
    float ClipTime(int clip, double normalized) const;

    std::shared_ptr<const AnimatorController> bound;
    bool bindTried = false;
    uint64_t generation = 0;
    std::vector<float> floats;
    std::vector<bool> triggers;
    // Per controller clip, by time: the clip's own events, shared by every
    // animator playing it, or this animator's copy with its added ones.
    std::vector<const std::vector<AnimationEvent>*> clipEvents;
    std::vector<std::unique_ptr<std::vector<AnimationEvent>>> ownEvents;
    std::vector<AddedEvent> addedEvents;
    PoseBlender pose;
    Playback current;
    Playback leaving;
    bool fading = false;
    double fadeElapsed = 0.0;
    double fadeDuration = 0.0;
    bool posed = false;
    // ViewBounds in the node's frame, measured when it binds.
    glm::vec3 viewCenter{0.0f};
    float viewRadius = 0.0f;
    LayerMask viewLayers = 0;
    std::set<std::string, std::less<>> warned;
    // Blend weights of the state being stepped or posed; kept to spare an allocation per frame.
    mutable std::vector<float> blendScratch;
};

}  // namespace engine
