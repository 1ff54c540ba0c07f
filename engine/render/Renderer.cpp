/*
 * Draws one frame per Render call and shows it with Present. Render waits for a free slot on the
 * fence, collects and sorts the cameras, works out light, fog and culling, fills the shadow map,
 * then draws the cameras and the overlay passes into the back buffer. The steps hand data on
 * through members: PrepareLighting reads the sorted camera list, and RenderCamera reads the
 * lighting values and viewer cull that PrepareLighting left, so their order is fixed. The counters
 * in stats start from zero each frame and grow through the passes. GL objects live in the owned
 * caches and must go before the context does.
 */
#include "engine/render/Renderer.h"

#include <EGL/egl.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameFence.h"
#include "engine/render/GlCheck.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/Light.h"
#include "engine/render/OverlayRenderer.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTargetCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScenePass.h"
#include "engine/render/Screen.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/TerrainCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Texture entries are checked for disuse this often; a full walk every frame is waste.
constexpr int64_t PruneInterval = 120;
// Normal offset of the shadow lookup, in shadow texels.
constexpr float ShadowNormalOffsetTexels = 1.5f;
// Counts only when the scene has neither a live light nor RenderSettings; the same grey that
// RenderSettings starts with.
constexpr glm::vec3 DefaultAmbient{0.5f};
// Below this a shadow map's texels show as steps on the nearest ground of any view.
constexpr int SmallestShadowMap = 1024;

struct CameraOrder {
    Camera* camera;
    size_t index;
};

}  // namespace

// Keeps gl::FrameLighting out of the header. It must be complete before the constructor and
// destructor below, because unique_ptr needs the full type to delete it.
struct Renderer::LightingState {
    gl::FrameLighting values;
};

void Renderer::PrepareWindowAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

Renderer::Renderer(SDL_Window* targetWindow, RendererOptions rendererOptions)
    : window(targetWindow), options(rendererOptions), lighting(std::make_unique<LightingState>()) {
    // After either early return ok stays false and the GL members stay null, so Render, Present
    // and ReadPixels do nothing and the getters below test their pointers first.
    if (!window) {
        Log::Error("Renderer: no window");
        return;
    }
    // SDL keeps these attributes globally and reads them when the context is made, so they are set
    // again here in case something changed them since the window was created.
    PrepareWindowAttributes();
    context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(std::string("Renderer: no GL ES 3.0 context: ") + SDL_GetError());
        return;
    }
    // glGetString and the Init calls below work on the current context, so this comes before them.
    SDL_GL_MakeCurrent(window, context);
    // Not every driver lets the swap interval change; the default is fine then.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    Log::Info(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    textures = std::make_unique<gl::TextureCache>();
    targets = std::make_unique<gl::RenderTargetCache>();
    terrains = std::make_unique<gl::TerrainCache>();
    shadowMap = std::make_unique<gl::ShadowMap>();
    scene = std::make_unique<gl::ScenePass>();
    overlay = std::make_unique<gl::OverlayRenderer>();
    fence = std::make_unique<gl::FrameFence>(options.framesInFlight);
    textures->Init();
    bool built = scene->Init();
    // The &= does not short-circuit: the overlay is set up even when the scene pass failed.
    built &= overlay->Init();
    glFrontFace(GL_CW);  // left-handed axes: outward faces wind clockwise on screen
    glCullFace(GL_BACK);
    SW_GL_CHECK("Renderer setup");
    // With a failed shader ok is false although the context and caches exist. The destructor
    // therefore goes by context, not by ok.
    ok = built;
    UpdateDrawableSize();
}

// Members would be destroyed after this body, when the context is already gone, so the GL owners
// are reset by hand while it is current, in the reverse of the order they were made.
Renderer::~Renderer() {
    if (context) {
        SDL_GL_MakeCurrent(window, context);
        fence.reset();
        overlay.reset();
        scene.reset();
        shadowMap.reset();
        terrains.reset();
        targets.reset();
        textures.reset();
        SDL_GL_DeleteContext(context);
    }
    Screen::SetSize({0, 0});
}

void Renderer::UpdateDrawableSize() {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // Where the context draws through EGL (Android, the headless driver) the
    // surface itself is the truth: a headless pbuffer keeps its first size
    // however the window is resized.
    EGLDisplay display = eglGetCurrentDisplay();
    // Without a current EGL display or surface, or when a query fails or gives zero, the size SDL
    // reported stands.
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint ew = 0;
    EGLint eh = 0;
    if (display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE &&
        eglQuerySurface(display, surface, EGL_WIDTH, &ew) &&
        eglQuerySurface(display, surface, EGL_HEIGHT, &eh) && ew > 0 && eh > 0) {
        w = ew;
        h = eh;
    }
    // Screen is told only about a change, so an unchanged window costs just the queries.
    if (w != drawableSize.x || h != drawableSize.y) {
        drawableSize = {w, h};
        Screen::SetSize(drawableSize);
    }
}

void Renderer::AfterLateTick() {
    Render();
}

void Renderer::EndFrame() {
    Present();
}

// Fills cameras with raw pointers that are meant for this frame only; the next call starts over.
// Dead handles give null and are left out.
void Renderer::CollectCameras() {
    cameras.clear();
    const auto& live = RenderRegistry::Global().cameras.Items();
    for (const auto& h : live) {
        if (Camera* c = h.Get()) cameras.push_back(c);
    }
    // Cameras into textures first, so anything drawn later this frame shows
    // their new picture; then by depth, ties in enabling order.
    auto indexOf = [&](const Camera* c) {
        for (size_t i = 0; i < live.size(); ++i) {
            if (live[i].Is(c)) return i;
        }
        return live.size();
    };
    // std::sort may swap equal elements, so the place in the registry settles ties. A camera into
    // a texture with depth 5 and screen cameras with depths 1 and 0 are drawn in the order 5, 0,
    // 1.
    std::sort(cameras.begin(), cameras.end(), [&](const Camera* a, const Camera* b) {
        bool at = a->targetTexture != nullptr;
        bool bt = b->targetTexture != nullptr;
        if (at != bt) return at;
        if (a->depth != b->depth) return a->depth < b->depth;
        return indexOf(a) < indexOf(b);
    });
}

// Doubles from 1 while the result fits both the view and the cap. With a cap of 2048, a 1920x1080
// view gives 1024, 2400x1080 gives 2048, and 800x600 reaches 512 and is raised to 1024. The min
// with cap keeps the lower clamp bound from passing the upper one, which std::clamp does not
// allow.
int Renderer::ShadowMapSizeFor(glm::ivec2 view, int cap) {
    if (cap <= 0) return 0;
    const int longer = std::max(view.x, view.y);
    int size = 1;
    while (size * 2 <= longer && size * 2 <= cap)
        size *= 2;
    return std::clamp(size, std::min(SmallestShadowMap, cap), cap);
}

int Renderer::ShadowMapSize() const {
    return shadowMap && shadowMap->Valid() ? shadowMap->Size() : 0;
}

int Renderer::FramesQueued() const {
    return fence ? fence->FramesQueued() : 0;
}

// Runs while the frame's lighting is prepared and may replace shadowMap, so take its size and
// texture only afterwards. If the map is not valid after Create, the frame goes without shadows
// and the next call tries again.
bool Renderer::FitShadowMap() {
    const QualitySettings& quality = CurrentQualitySettings();
    const int cap = quality.shadows ? std::min(options.shadowMapSize, quality.shadowMapSize) : 0;
    const int wanted = ShadowMapSizeFor(drawableSize, cap);
    if (wanted == 0) {
        // A level without shadows frees the map's memory, too.
        if (shadowMap->Valid()) shadowMap = std::make_unique<gl::ShadowMap>();
        return false;
    }
    if (!shadowMap->Valid() || shadowMap->Size() != wanted) {
        shadowMap = std::make_unique<gl::ShadowMap>();
        shadowMap->Create(wanted);
    }
    return shadowMap->Valid();
}

// Fills the lighting every camera of the frame reads, picks the viewer, and draws the shadow map.
// It leaves the shadow framebuffer and viewport bound; RenderCamera binds its own.
void Renderer::PrepareLighting() {
    gl::FrameLighting& l = lighting->values;
    // Clears last frame's values, because the early return below skips all the shadow fields.
    l = {};
    Light* light = nullptr;
    for (const auto& h : RenderRegistry::Global().lights.Items()) {
        if ((light = h.Get())) break;
    }
    RenderSettings* settings = RenderSettings::Current();
    // Only the first live light counts, and its own ambient replaces the one in the settings.
    if (light) {
        l.toLight = -light->Direction();
        l.lightColor = light->color * light->intensity;
        l.ambient = light->ambientColor;
    } else {
        l.ambient = settings ? settings->ambientColor : DefaultAmbient;
    }
    if (settings) {
        l.fogMode = settings->fogMode;
        l.fogColor = settings->fogColor;
        l.fogStart = settings->fogStart;
        l.fogEnd = settings->fogEnd;
        l.fogDensity = settings->fogDensity;
    }

    // Without a main camera, the first screen camera in drawing order stands in. If there are only
    // cameras into textures, viewer stays null: no distance culling and no shadow map.
    Camera* viewer = Camera::Main();
    if (!viewer) {
        for (Camera* c : cameras) {
            if (!c->targetTexture) {
                viewer = c;
                break;
            }
        }
    }
    const QualitySettings& quality = CurrentQualitySettings();
    // An orthographic view has no eye point to measure from. The cull is then left disabled for
    // the shadow casters, and cullCamera is null so that no camera uses it.
    viewerCull.Disable();
    cullCamera = viewer && !viewer->orthographic ? viewer : nullptr;
    if (cullCamera)
        viewerCull.Begin(viewer->GetTransform().Position(), settings, quality.drawDistanceScale,
                         glm::vec3(viewer->backgroundColor));

    // FitShadowMap runs only for a light that casts, so turning a light's shadows off leaves the
    // map allocated, while a quality level without shadows frees it once a casting light asks.
    const bool mapReady = light && light->shadows && FitShadowMap();
    if (!mapReady || !viewer) return;
    const float distance = (settings ? settings->shadowDistance : RenderSettings::DefaultShadowDistance) *
                           quality.shadowDistanceScale;
    ShadowFit fit = FitShadow(*viewer, light->Direction(), distance, shadowMap->Size());
    // Every camera that shows shadows reads the map, so a caster counts when any of them may see
    // its shadow; a map drawn without shadows (the minimap) widens nothing.
    casterCulling.Begin(fit);
    for (Camera* c : cameras) {
        if (c->shadows) casterCulling.AddView(c->ProjectionMatrix() * c->ViewMatrix());
    }
    casterCulling.Finish();

    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap->Framebuffer());
    glViewport(0, 0, shadowMap->Size(), shadowMap->Size());
    // glClear obeys the scissor box and the depth mask; with either left over from another pass,
    // old depths would stay in the map.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    scene->DrawShadowCasters(fit.viewProjection, casterCulling, viewerCull, fit.texelWorldSize, *terrains,
                             stats);

    // Set only after the casters are drawn, so cameras read this frame's map. On a 1024 map
    // shadowTexel is 1/1024, and a texel 0.1 world units wide gives a normal offset of 0.15.
    l.shadows = true;
    l.shadowMatrix = fit.viewProjection;
    l.shadowTexel = 1.0f / static_cast<float>(shadowMap->Size());
    l.shadowNormalOffset = fit.texelWorldSize * ShadowNormalOffsetTexels;
    l.shadowTexture = shadowMap->DepthTexture();
}

void Renderer::RenderCamera(Camera& camera) {
    glm::ivec2 targetSize = drawableSize;
    if (camera.targetTexture) {
        const gl::GpuTarget& t = targets->Acquire(camera.targetTexture);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        targetSize = {t.width, t.height};
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glm::vec4 r = camera.PixelRect();
    // A rectangle under one pixel skips the camera whole: no clear, no overlay, and it is not
    // counted in stats.cameras.
    if (r.z < 1.0f || r.w < 1.0f) return;
    const auto x = static_cast<GLint>(r.x);
    // The rectangle counts y from the top, GL from the bottom. A strip at y 0, 270 high, on a 1080
    // high target starts at GL y 810.
    const auto y = static_cast<GLint>(static_cast<float>(targetSize.y) - r.y - r.w);
    const auto w = static_cast<GLsizei>(r.z);
    const auto h = static_cast<GLsizei>(r.w);
    glViewport(x, y, w, h);
    if (camera.clearFlags != CameraClearFlags::Nothing) {
        // glClear ignores the viewport, so without the scissor box a small corner camera would
        // wipe the whole target.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        if (camera.clearFlags == CameraClearFlags::ColorAndDepth) {
            const glm::vec4& c = camera.backgroundColor;
            glClearColor(c.x, c.y, c.z, c.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            // Colour stays, so this camera draws over the earlier picture without being hidden by
            // its depths.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    const gl::FrameLighting* light = &lighting->values;
    gl::FrameLighting plain;
    // The lighting is shared by all cameras, so one that opts out changes a copy. The && can only
    // take shadows away, not claim a map that was not drawn.
    if (!camera.shadows || !camera.fog) {
        plain = lighting->values;
        plain.shadows = plain.shadows && camera.shadows;
        if (!camera.fog) plain.fogMode = FogMode::None;
        light = &plain;
    }
    // Only the viewer's eye is far from things; other views (a map from above) draw all they hold.
    static const DistanceCull keepAll;
    const DistanceCull& cull = &camera == cullCamera ? viewerCull : keepAll;
    // DrawCamera adds to running totals, so a texture camera's share is the difference around it,
    // taken before its overlay draws.
    const int drawsBefore = stats.drawCalls;
    const long trianglesBefore = stats.triangles;
    scene->DrawCamera(camera, *light, cull, *textures, *terrains, frame, stats);
    ++stats.cameras;
    if (camera.targetTexture) {
        stats.targetDrawCalls += stats.drawCalls - drawsBefore;
        stats.targetTriangles += stats.triangles - trianglesBefore;
    }
    if (camera.overlay) {
        // The camera's overlay covers its whole target, not just its rectangle.
        glViewport(0, 0, targetSize.x, targetSize.y);
        cameraBatch.Begin(targetSize);
        camera.overlay(cameraBatch);
        overlay->Draw(cameraBatch, targetSize, *textures, *targets, frame, stats);
    }
}

int Renderer::AddOverlayPass(OverlayPass pass, int order) {
    int id = nextOverlayId++;
    OverlayEntry entry{id, order, std::move(pass)};
    if (runningOverlays) {
        // Joins after this frame's passes; the running loop must not see the vector move.
        pendingOverlays.push_back(std::move(entry));
    } else {
        InsertOverlay(std::move(entry));
    }
    return id;
}

// upper_bound lands behind equal orders: with orders 0, 0, 5 a new 0 goes to index 2. Ids only
// rise, and pending passes come in the order added, which keeps ties sorted by id.
void Renderer::InsertOverlay(OverlayEntry entry) {
    // Kept sorted by order, then by id, so the frame runs them in a plain loop.
    auto at = std::upper_bound(overlayPasses.begin(), overlayPasses.end(), entry.order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlayPasses.insert(at, std::move(entry));
}

// Both lists are searched because a pass may add another and remove it within the same frame. An
// unknown id changes nothing.
void Renderer::RemoveOverlayPass(int id) {
    for (auto* list : {&overlayPasses, &pendingOverlays}) {
        for (auto& e : *list) {
            if (e.id == id) e.pass = nullptr;  // erased once no loop runs over the list
        }
    }
    if (!runningOverlays) std::erase_if(overlayPasses, [](const OverlayEntry& e) { return !e.pass; });
}

void Renderer::RenderOverlay() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    batch.Begin(drawableSize);
    runningOverlays = true;
    for (auto& entry : overlayPasses) {
        if (!entry.pass) continue;
        // One throwing pass must not cost the others their turn or leave runningOverlays set.
        // Quads it added before the throw are still drawn.
        try {
            entry.pass(batch);
        } catch (const std::exception& e) {
            Log::Error(std::string("Overlay pass threw: ") + e.what());
        }
    }
    runningOverlays = false;
    std::erase_if(overlayPasses, [](const OverlayEntry& e) { return !e.pass; });
    // Merged only now that the loop is over; these passes first run next frame, and one already
    // removed has an empty function and is dropped.
    for (auto& entry : pendingOverlays) {
        if (entry.pass) InsertOverlay(std::move(entry));
    }
    pendingOverlays.clear();
    overlay->Draw(batch, drawableSize, *textures, *targets, frame, stats);
}

void Renderer::Render() {
    if (!ok) return;
    if (SDL_GL_GetCurrentContext() != context) SDL_GL_MakeCurrent(window, context);
    // Waits before any work, so the CPU cannot run further ahead of the GPU than framesInFlight
    // allows.
    fence->WaitForSlot();
    ++frame;
    stats = {};
    UpdateDrawableSize();
    auto& registry = RenderRegistry::Global();
    registry.cameras.Prune();
    registry.meshes.Prune();
    registry.terrains.Prune();
    registry.lights.Prune();
    registry.settings.Prune();

    CollectCameras();
    PrepareLighting();
    // Cameras into textures come first and bind their own framebuffers, so the screen is cleared
    // when the first screen camera turns up.
    bool screenCleared = false;
    for (Camera* camera : cameras) {
        if (!camera->targetTexture && !screenCleared) {
            // Parts of the screen no camera covers show black, not the previous frame.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDisable(GL_SCISSOR_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_TRUE);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            screenCleared = true;
        }
        RenderCamera(*camera);
    }
    // With no screen camera the overlay still needs a black screen beneath it.
    if (!screenCleared) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    RenderOverlay();

    if (frame % PruneInterval == 0) textures->Prune(frame);
    targets->Prune();
    terrains->Prune();
    SW_GL_CHECK("Renderer::Render");

    // From here until Present, ReadPixels can read the back buffer itself.
    backBufferFresh = true;
    if (options.keepFrames) {
        // Must happen before the swap, after which the back buffer's contents are undefined. The
        // size is stored too, as the window may change before the copy is read.
        ReadBackBuffer(keptPixels);
        keptSize = drawableSize;
        kept = true;
    } else {
        kept = false;
    }
}

void Renderer::Present() {
    if (!ok) return;
    SDL_GL_SwapWindow(window);
    fence->MarkFrameEnd();
    backBufferFresh = false;
}

void Renderer::ReadBackBuffer(std::vector<uint8_t>& rgba) {
    // The max keeps a negative size from turning into a huge size_t; an empty drawable gives an
    // empty buffer.
    const size_t w = static_cast<size_t>(std::max(drawableSize.x, 0));
    const size_t h = static_cast<size_t>(std::max(drawableSize.y, 0));
    const size_t row = w * 4;
    // GL's rows land here first and are copied in reverse: with three rows, row 0 of the result
    // comes from row 2. As a member it reuses its memory between reads.
    readScratch.resize(row * h);
    rgba.resize(row * h);
    if (w == 0 || h == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), GL_RGBA, GL_UNSIGNED_BYTE,
                 readScratch.data());
    // GL counts rows from the bottom; images start at the top.
    for (size_t y = 0; y < h; ++y)
        std::memcpy(&rgba[y * row], &readScratch[(h - 1 - y) * row], row);
}

// Reads through whichever context is current, without switching to the renderer's own as Render
// does.
Image Renderer::ReadPixels() {
    if (!ok) return Image();
    if (backBufferFresh) {
        std::vector<uint8_t> rgba;
        ReadBackBuffer(rgba);
        return Image(drawableSize.x, drawableSize.y, std::move(rgba));
    }
    // After keepFrames is turned off, this copy stays readable until the next Render sets kept to
    // false.
    if (kept) return Image(keptSize.x, keptSize.y, keptPixels);
    Log::Warning("ReadPixels after the frame was presented: set keepFrames, or read before EndFrame");
    return Image();
}

}  // namespace engine
