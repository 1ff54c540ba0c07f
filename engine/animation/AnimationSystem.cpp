/*
 * Walks the registered animators once a frame and advances the active ones by the frame's time.
 * Camera views are gathered once before the walk, so the test for a culling animator only loops
 * over ready frusta. Event handlers run inside Advance, so the walk uses copied handles and looks
 * each one up again before use.
 */
#include "engine/animation/AnimationSystem.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

AnimationSystem& AnimationSystem::Install(Engine& engine) {
    if (auto* system = engine.Find<AnimationSystem>()) return *system;
    return engine.AddSystem(std::make_unique<AnimationSystem>(engine));
}

namespace {

struct View {
    Frustum frustum;
    LayerMask mask;
};

// What every camera that draws sees this frame.
std::vector<View> CameraViews() {
    std::vector<View> views;
    for (const Handle<Camera>& h : RenderRegistry::Global().cameras.Items()) {
        const Camera* camera = h.Get();
        if (camera && camera->IsActiveAndEnabled()) {
            views.push_back({camera->ViewFrustum(), camera->cullingMask});
        }
    }
    return views;
}

bool InView(Animator& animator, const std::vector<View>& views) {
    if (views.empty()) return true;
    const Animator::ViewBounds bounds = animator.ViewBoundsNow();
    for (const View& view : views) {
        // An animator without meshes has layer mask 0, so it is out of view as soon as one camera
        // draws.
        if ((view.mask & bounds.layers) && view.frustum.Contains(bounds.center, bounds.radius)) return true;
    }
    return false;
}

}  // namespace

void AnimationSystem::AfterFrameTick() {
    const float seconds = engine.time.DeltaTime();
    const std::vector<View> views = CameraViews();
    // A copy: event handlers enable, disable and destroy animators. Kept between frames for its
    // capacity; swapped out while it runs in case a handler advances the system again.
    std::vector<Handle<Animator>> animators = std::move(scratch);
    animators.assign(AnimatorRegistry::Of(engine).Items().begin(),
                     AnimatorRegistry::Of(engine).Items().end());
    for (const Handle<Animator>& h : animators) {
        Animator* a = h.Get();
        if (!a || !a->IsActiveAndEnabled() || a->IsDestroying()) continue;
        try {
            // The view test may bind the animator, so it stands inside the try as well.
            const bool pose = a->cullingMode == AnimatorCullingMode::AlwaysAnimate || InView(*a, views);
            a->Advance(seconds, pose);
        } catch (const std::exception& e) {
            // Goes through the handle and not `a`, which may be gone once handlers have run.
            Log::Error("Animator on " + (h ? NodePath(h->GetNode()) : std::string("?")) + ": " + e.what());
        }
    }
    // Emptied before it is handed back, so only the capacity lasts until the next frame.
    animators.clear();
    scratch = std::move(animators);
}

}  // namespace engine
