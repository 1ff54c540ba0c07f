/*
 * Plays a controller's states and turns them into events, transitions and a blended pose. Public
 * calls that need the controller go through EnsureBound, which sizes the arrays the playback code
 * indexes unchecked. Advance is the frame's path: Step moves the playbacks, Fire hands out the
 * events passed, TryTransitions may switch states and WritePose blends the result. Positions count
 * passes, so 2.25 is a quarter into the third pass. Handlers run in the middle of this and may
 * rebind or destroy the animator, which `generation` and a handle to itself reveal.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationJson.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimatorRegistry.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/EnumSetting.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

bool ReadSetting(const Json& j, AnimatorCullingMode& out, const SettingContext&) {
    static constexpr std::array<std::string_view, 2> Names = {"AlwaysAnimate", "CullUpdateTransforms"};
    return ReadEnumByName(j, out, Names);
}

SW_REGISTER_COMPONENT(Animator, Field("controller", &Animator::controller), Field("speed", &Animator::speed),
                      Field("cullingMode", &Animator::cullingMode));

namespace {

// Parts swing, stretch and lie down beyond the bounds they have at rest.
constexpr float ViewBoundsMargin = 1.5f;

// A state without a clip still makes passes, so exit times work on it.
constexpr double EmptyStateLength = 1.0;

void InsertByTime(std::vector<AnimationEvent>& events, AnimationEvent event) {
    // After the events at the same time: equal times fire in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
}

}  // namespace

void Animator::OnEnable() {
    AnimatorRegistry::Of(Engine::Current()).Add(this);
}

void Animator::OnDisable() {
    // Looks both up without requiring them: an animator can be disabled when the engine or its
    // registry no longer exists.
    Engine* engine = Engine::CurrentOrNull();
    if (auto* registry = engine ? engine->Find<AnimatorRegistry>() : nullptr) registry->Remove(this);
}

// --- Binding -------------------------------------------------------------------

bool Animator::EnsureBound() {
    if (bound) return true;
    // A failed attempt is not repeated until Unbind clears the flag, so a missing controller costs
    // one load and one message, not one each frame.
    if (bindTried) return false;
    bindTried = true;
    if (controller.empty()) {
        Warn("controller", "no controller set");
        return false;
    }
    bound = AnimationLibrary::Of(Engine::Current()).LoadController(controller);
    if (!bound) {
        Log::Error("Animator on " + GetNode().Path() + ": no controller at " + controller);
        return false;
    }
    floats.assign(bound->parameters.size(), 0.0f);
    for (size_t i = 0; i < floats.size(); ++i)
        floats[i] = bound->parameters[i].defaultValue;
    triggers.assign(bound->parameters.size(), false);

    // Clip slots that are null point at this shared empty list, so an entry of clipEvents can be
    // followed without a null check.
    static const std::vector<AnimationEvent> NoEvents;
    clipEvents.assign(bound->clips.size(), &NoEvents);
    ownEvents.clear();
    ownEvents.resize(bound->clips.size());
    for (size_t i = 0; i < bound->clips.size(); ++i) {
        const auto& clip = bound->clips[i];
        if (!clip) continue;
        clipEvents[i] = &clip->events;
        for (const AddedEvent& added : addedEvents) {
            if (added.clipName != clip->name) continue;
            AnimationEvent e = added.event;
            // The recorded time is clamped only here, for this clip: an event at 1.2 lands at 0.8
            // in a clip 0.8 long, yet goes back to 1.2 when a later controller has a longer one.
            e.time = std::clamp(e.time, 0.0f, clip->length);
            InsertByTime(OwnEvents(i), std::move(e));
        }
    }
    pose.Bind(GetNode(), *bound);
    MeasureViewBounds();
    current = Playback{bound->defaultState};
    leaving = Playback{};
    fading = false;
    posed = false;
    ++generation;
    return true;
}

// Joins the world boxes of the meshes, then stores the centre in the node's frame so that it
// follows the node. The radius stays a world length: extents of (3, 4, 0) have length 5 and give
// 7.5 with the margin.
void Animator::MeasureViewBounds() {
    Bounds all;
    bool any = false;
    viewLayers = 0;
    for (const MeshRenderer* mesh : GetNode().GetComponentsInChildren<MeshRenderer>(true)) {
        const Bounds& b = mesh->WorldBounds();
        if (any) {
            all.Encapsulate(b);
        } else {
            all = b;
            any = true;
        }
        viewLayers |= Layers::Bit(mesh->GetNode().Layer());
    }
    if (!any) {
        viewCenter = glm::vec3(0.0f);
        viewRadius = 0.0f;
        return;
    }
    viewCenter = GetTransform().InverseTransformPoint(all.Center());
    viewRadius = glm::length(all.Extents()) * ViewBoundsMargin;
}

Animator::ViewBounds Animator::ViewBoundsNow() {
    // The view test can be the first use of an animator, and the bounds are measured only by
    // binding.
    EnsureBound();
    return {GetTransform().TransformPoint(viewCenter), viewRadius, viewLayers};
}

// Copies a clip's events on the first addition, because the originals belong to a clip shared with
// other animators. clipEvents is pointed at the copy, so playback reads one list either way. The
// reference holds until Unbind.
std::vector<AnimationEvent>& Animator::OwnEvents(size_t clip) {
    if (!ownEvents[clip]) {
        ownEvents[clip] = std::make_unique<std::vector<AnimationEvent>>(*clipEvents[clip]);
        clipEvents[clip] = ownEvents[clip].get();
    }
    return *ownEvents[clip];
}

void Animator::Unbind() {
    bound.reset();
    bindTried = false;
    pose.Clear();
    clipEvents.clear();
    ownEvents.clear();
    fading = false;
    // Tells a Fire that is still running that its remaining events belong to the old binding.
    ++generation;
}

void Animator::SetController(std::string path) {
    controller = std::move(path);
    Unbind();
}

// Besides the rest pose, this puts floats back to their defaults, clears the triggers and restarts
// the default state; events added with AddEvent are merged in again.
void Animator::Rebind() {
    Unbind();
    EnsureBound();
}

bool Animator::HasController() {
    return EnsureBound();
}

void Animator::Warn(std::string_view key, const std::string& text) {
    // Parameters are set every frame; say it once.
    if (warned.emplace(key).second) Log::Warning("Animator on " + GetNode().Path() + ": " + text);
}

// --- Parameters ----------------------------------------------------------------

int Animator::Parameter(std::string_view name, ParameterType type) {
    // The result -1 stands for no controller, an unknown name and a wrong type alike. Setters then
    // do nothing, and getters give 0 or false.
    if (!EnsureBound()) return -1;
    int p = bound->FindParameter(name);
    if (p < 0) {
        Warn(name, "no parameter \"" + std::string(name) + "\" in " + bound->path);
    } else if (bound->parameters[p].type != type) {
        Warn(name, "parameter \"" + std::string(name) + "\" is not a " +
                       (type == ParameterType::Float ? "float" : "trigger"));
        p = -1;
    }
    return p;
}

void Animator::SetTrigger(std::string_view name) {
    if (int p = Parameter(name, ParameterType::Trigger); p >= 0) triggers[p] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int p = Parameter(name, ParameterType::Trigger); p >= 0) triggers[p] = false;
}

bool Animator::IsTriggerSet(std::string_view name) {
    int p = Parameter(name, ParameterType::Trigger);
    return p >= 0 && triggers[p];
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int p = Parameter(name, ParameterType::Float); p >= 0) floats[p] = value;
}

float Animator::GetFloat(std::string_view name) {
    int p = Parameter(name, ParameterType::Float);
    return p >= 0 ? floats[p] : 0.0f;
}

// --- Queries -------------------------------------------------------------------

const std::string& Animator::CurrentStateName() {
    static const std::string none;
    // The reference points into the bound controller, so copy the name to keep it beyond a change
    // of controller.
    return EnsureBound() ? bound->states[current.state].name : none;
}

float Animator::NormalizedTime() {
    return EnsureBound() ? static_cast<float>(current.normalized) : 0.0f;
}

bool Animator::IsInTransition() {
    return EnsureBound() && fading;
}

float Animator::TransitionWeight() {
    if (!EnsureBound() || !fading) return 1.0f;
    // The division is defined because TryTransitions starts a fade only for a duration above 0.
    return static_cast<float>(std::min(1.0, fadeElapsed / fadeDuration));
}

std::vector<AnimationClipInfo> Animator::Clips() {
    std::vector<AnimationClipInfo> out;
    if (!EnsureBound()) return out;
    for (const auto& clip : bound->clips) {
        if (clip) out.push_back({clip->name, clip->length});
    }
    return out;
}

bool Animator::AddEvent(std::string_view clipName, float time, std::string handler) {
    // Binding has to come before the event is recorded: EnsureBound merges addedEvents, so an
    // event already listed there would be inserted twice, once by it and once by the loop below.
    if (!EnsureBound()) return false;
    bool found = false;
    for (size_t i = 0; i < bound->clips.size(); ++i) {
        const auto& clip = bound->clips[i];
        if (!clip || clip->name != clipName) continue;
        found = true;
        // The handler is copied, not moved, since several clips may share the name and the record
        // at the end needs it too.
        InsertByTime(OwnEvents(i), AnimationEvent{std::clamp(time, 0.0f, clip->length), handler});
    }
    if (!found) {
        Log::Warning("Animator on " + GetNode().Path() + ": no clip \"" + std::string(clipName) + "\" in " +
                     bound->path + " for event \"" + handler + "\"");
        return false;
    }
    // Kept by clip name, so the event survives a change of controller.
    addedEvents.push_back({std::string(clipName), AnimationEvent{time, std::move(handler)}});
    return true;
}

// --- Playback ------------------------------------------------------------------

void Animator::BlendWeights(const AnimatorState& state, std::vector<float>& weights) const {
    const auto& m = state.blend;
    weights.assign(m.size(), 0.0f);
    if (m.empty()) return;
    // Outside the thresholds the nearest end motion plays alone. Between them just two neighbours
    // share the weight, which relies on thresholds in ascending order: with 0, 2 and 6, a value of
    // 3 gives u = (3 - 2) / 4 = 0.25, so the weights are 0, 0.75 and 0.25.
    const float v = floats[state.blendParameter];
    if (v <= m.front().threshold) {
        weights.front() = 1.0f;
        return;
    }
    if (v >= m.back().threshold) {
        weights.back() = 1.0f;
        return;
    }
    for (size_t i = 0; i + 1 < m.size(); ++i) {
        if (v < m[i + 1].threshold) {
            const float span = m[i + 1].threshold - m[i].threshold;
            const float u = span > 0.0f ? (v - m[i].threshold) / span : 1.0f;
            weights[i] = 1.0f - u;
            weights[i + 1] = u;
            return;
        }
    }
}

double Animator::StateLength(int state) const {
    const AnimatorState& s = bound->states[state];
    if (s.clip >= 0) return bound->clips[s.clip]->length;
    if (s.blend.empty()) return EmptyStateLength;
    // The motions are time-warped to one common pass, as long as their weighted mean.
    std::vector<float>& weights = blendScratch;
    BlendWeights(s, weights);
    double length = 0.0;
    for (size_t i = 0; i < s.blend.size(); ++i) {
        const int c = s.blend[i].clip;
        // Weights 0.75 and 0.25 on clips of 1.0 and 0.6 seconds give a pass of 0.9 seconds. A
        // motion without a clip counts as one second.
        length += weights[i] * (c >= 0 ? bound->clips[c]->length : EmptyStateLength);
    }
    return std::max<double>(length, AnimationClip::MinLength);
}

float Animator::ClipTime(int clip, double normalized) const {
    const AnimationClip& c = *bound->clips[clip];
    // A looping clip keeps the fraction of its pass, so 2.25 in a clip of 2 seconds samples at 0.5
    // seconds. One that does not loop stays at its end after the first pass, while the pass count
    // itself goes on rising for exit times.
    const double pass = c.loop ? normalized - std::floor(normalized) : std::min(normalized, 1.0);
    return static_cast<float>(pass * c.length);
}

void Animator::CollectClip(int clip, const PlaybackStep& step, int source,
                           std::vector<PassedEvent>& out) const {
    const AnimationClip& c = *bound->clips[clip];
    CollectPassedEvents(*clipEvents[clip], c.length, c.loop, step, source, out);
}

void Animator::Step(Playback& p, double seconds, int source, std::vector<PassedEvent>* out) const {
    const AnimatorState& s = bound->states[p.state];
    const double dt = seconds * s.speed;
    // Returns before `fresh` is cleared, so a state that has not moved yet still owes its events
    // at time 0.
    if (dt <= 0.0) return;
    PlaybackStep step;
    step.from = p.normalized;
    // Only the first step includes its starting point. Later steps begin where the last one ended,
    // and an event exactly there would otherwise count twice.
    step.includeFrom = p.fresh;
    // Seconds are summed and divided, not normalised steps summed: a clip
    // played in steps that add up to its length ends exactly at 1.0.
    const double length = StateLength(p.state);
    p.time += dt;
    // A blend's length follows its parameter, so total time divided by the present length would
    // jump: 3 seconds at length 1 is pass 3, but a change to length 2 would throw it back to 1.5.
    // Blends therefore add up the share of a pass each step covers.
    p.normalized = s.clip >= 0 ? p.time / length : p.normalized + dt / length;
    p.fresh = false;
    step.to = p.normalized;
    if (!out) return;

    if (s.clip >= 0) {
        CollectClip(s.clip, step, source, *out);
    } else if (!s.blend.empty()) {
        // This buffer is shared with StateLength and AddStatePose, so nothing called while the
        // weights are in use may compute another state's weights.
        std::vector<float>& weights = blendScratch;
        BlendWeights(s, weights);
        for (size_t i = 0; i < s.blend.size(); ++i) {
            // A motion fires its events at any weight above 0, however small, so both neighbours
            // of a blend can fire in one step.
            if (weights[i] > 0.0f && s.blend[i].clip >= 0) CollectClip(s.blend[i].clip, step, source, *out);
        }
    }
}

bool Animator::Fire(const std::vector<PassedEvent>& events) {
    Handle<Animator> self(this);
    // A changed generation means a handler switched or rebound the controller, and the rest of the
    // list no longer applies.
    const uint64_t gen = generation;
    for (const PassedEvent& e : events) {
        // A snapshot: handlers add, disable and destroy components.
        std::vector<Handle<Component>> receivers;
        // Collected anew for each event, so a receiver added by one event's handler already hears
        // the next.
        for (const auto& c : GetNode().Components()) {
            if (dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
        }
        bool handled = false;
        for (const Handle<Component>& h : receivers) {
            Component* c = h.Get();
            if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
            try {
                // The call stands left of `||` so that it runs even when an earlier receiver has
                // handled the event; swapped, later receivers would be skipped.
                handled = dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(e.handler) || handled;
            } catch (const std::exception& ex) {
                Log::Error("Animation event \"" + e.handler + "\": " + ex.what());
            }
        }
        // The handler may have destroyed or disabled this animator or changed its controller.
        if (!self || generation != gen || IsDestroying() || !IsActiveAndEnabled() ||
            GetNode().IsDestroying()) {
            return false;
        }
        if (!handled) Warn("event " + e.handler, "no receiver for animation event \"" + e.handler + "\"");
    }
    return true;
}

void Animator::TryTransitions() {
    // Triggers set during a fade are not lost: they stay set and are tried once it has ended.
    if (fading) return;
    for (const AnimatorTransition& t : bound->transitions) {
        if (t.from == AnimatorTransition::AnyState) {
            // Without this, an any-state transition whose conditions go on holding would restart
            // its own target again and again.
            if (t.to == current.state && !t.canTransitionToSelf) continue;
        } else if (t.from != current.state) {
            continue;
        }
        // The pass count does not wrap, so an exit time of 0.9 holds from 0.9 onwards, in later
        // passes too.
        if (t.exitTime && current.normalized < static_cast<double>(*t.exitTime)) continue;
        if (t.trigger >= 0 && !triggers[t.trigger]) continue;
        const bool holds =
            std::all_of(t.conditions.begin(), t.conditions.end(), [&](const TransitionCondition& c) {
                const float v = floats[c.parameter];
                // Both comparisons are strict: a value equal to the threshold meets neither.
                return c.greater ? v > c.threshold : v < c.threshold;
            });
        if (!holds) continue;

        // Consumed only once everything else holds, so a trigger whose transition fails on a
        // condition or exit time stays set for a later advance.
        if (t.trigger >= 0) triggers[t.trigger] = false;
        if (t.duration > 0.0f) {
            // Must be copied before `current` is replaced below. With a duration of 0 this is
            // skipped and the new state takes over at once.
            leaving = current;
            fading = true;
            fadeElapsed = 0.0;
            fadeDuration = t.duration;
        }
        // Starts at 0 and fresh, so the new state's events at time 0 fire on the next advance.
        current = Playback{t.to};
        return;
    }
}

void Animator::AddStatePose(const Playback& p, float weight) {
    const AnimatorState& s = bound->states[p.state];
    if (s.clip >= 0) {
        pose.Add(*bound->clips[s.clip], bound->trackBindings[s.clip], ClipTime(s.clip, p.normalized), weight);
        return;
    }
    // A state with neither clip nor motions contributes nothing to the pose.
    if (s.blend.empty()) return;
    std::vector<float>& weights = blendScratch;
    BlendWeights(s, weights);
    for (size_t i = 0; i < s.blend.size(); ++i) {
        const int c = s.blend[i].clip;
        if (c < 0 || weights[i] <= 0.0f) continue;
        // The fade's share times the motion's: 0.5 and 0.75 give 0.375.
        pose.Add(*bound->clips[c], bound->trackBindings[c], ClipTime(c, p.normalized), weight * weights[i]);
    }
}

void Animator::WritePose() {
    pose.Begin();
    if (fading) {
        // A fade begun in this same advance has elapsed 0, so its first pose is still entirely the
        // state being left.
        const float w = static_cast<float>(std::min(1.0, fadeElapsed / fadeDuration));
        AddStatePose(leaving, 1.0f - w);
        AddStatePose(current, w);
    } else {
        AddStatePose(current, 1.0f);
    }
    pose.Apply();
    posed = true;
}

float Animator::Rate() {
    // NaN fails this comparison and so reaches the warning, while -2 passes it and becomes 0.
    if (speed <= AnimatorState::MaxSpeed) return std::max(0.0f, speed);
    Warn("speed", "speed " + animjson::Text(speed) + " is no playback rate; playing at 1");
    return 1.0f;
}

void Animator::Advance(float seconds, bool writePose) {
    if (!EnsureBound()) return;
    const double dt = static_cast<double>(std::max(0.0f, seconds)) * Rate();
    if (dt <= 0.0) {
        // Frozen, but an animator that has never posed takes its first pose.
        if (!posed) WritePose();
        return;
    }
    std::vector<PassedEvent> passed;
    if (fading) {
        // The state being left only moves on for its fading pose: its events are the past, and
        // a late one (a return to idle) would undo whatever the current state was entered for.
        Step(leaving, dt, 0, nullptr);
        fadeElapsed += dt;
        // Cleared before TryTransitions runs, so the advance that completes a fade can already
        // begin the next transition.
        if (fadeElapsed >= fadeDuration) fading = false;
    }
    Step(current, dt, 1, &passed);
    // The motions of a blend are collected one after another, so their events have to be merged
    // into time order before firing.
    SortPassedEvents(passed);
    // On false the animator itself may be destroyed, so nothing of it may be touched after this.
    // Firing comes before the transitions so that a trigger set by a handler can be taken in the
    // same advance.
    if (!passed.empty() && !Fire(passed)) return;
    TryTransitions();
    // The first pose is written even out of view, and it shows the state after any transition just
    // taken.
    if (writePose || !posed) WritePose();
}

}  // namespace engine
