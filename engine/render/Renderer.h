#pragma once
// Renderer: the frame system that draws. It creates and owns the GL ES 3.0
// context of an SDL window and, in AfterLateTick, draws the frame: the shadow
// map of the directional light (fitted around the main camera's view), every
// live camera (those into render textures first, then by depth), and the 2D
// overlay passes in order. EndFrame presents the frame.
//
// A frame can be read back with ReadPixels until it is presented; with
// keepFrames the last presented frame stays readable too (tests, screenshot
// tools; it costs a read-back every frame).
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/image/Image.h"
#include "engine/render/Batch2D.h"
#include "engine/render/DistanceCull.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShadowCasterCulling.h"

namespace engine {

class Camera;

namespace gl {
class FrameFence;
class OverlayRenderer;
class RenderTargetCache;
class ScenePass;
class ShadowMap;
class TerrainCache;
class TextureCache;
}  // namespace gl

struct RendererOptions {
    bool vsync = true;
    // The largest shadow map, texels per side (0: no shadows); the map is sized for the view and
    // the quality level below this.
    int shadowMapSize = 2048;
    bool keepFrames = false;
    // Frames the driver may hold queued before the next one waits (FrameFence).
    int framesInFlight = 2;
};

class Renderer : public FrameSystem {
public:
    // Sets the GL attributes the renderer's context needs (GL ES 3.0, 24-bit
    // depth, RGBA8). Call before creating the window: some platforms pick the
    // window's pixel format at creation.
    static void PrepareWindowAttributes();

    explicit Renderer(SDL_Window* window, RendererOptions options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the context or the shaders could not be made (logged); the
    // renderer then draws nothing.
    bool Ok() const { return ok; }
    SDL_Window* Window() const { return window; }
    // Pixels of the window's drawable; follows resizes.
    glm::ivec2 DrawableSize() const { return drawableSize; }

    void AfterLateTick() override;
    void EndFrame() override;
    // Draws the frame now into the back buffer (AfterLateTick calls it).
    void Render();
    // Presents the drawn frame (EndFrame calls it).
    void Present();

    // The drawn frame, top row first: the back buffer before it is presented,
    // afterwards the kept copy (keepFrames), otherwise an empty image.
    Image ReadPixels();
    void SetKeepFrames(bool keep) { options.keepFrames = keep; }

    // 2D overlay passes run after all cameras, lower order first, equal
    // orders in the order added. Returns an id for RemoveOverlayPass.
    using OverlayPass = std::function<void(Batch2D&)>;
    int AddOverlayPass(OverlayPass pass, int order = 0);
    void RemoveOverlayPass(int id);

    const RenderStats& LastFrameStats() const { return stats; }
    // The 2D quads of the last frame's overlay passes (benchmarks replay them).
    const Batch2D& LastOverlay() const { return batch; }
    // Texels per side of the shadow map drawn last (0 when there is none).
    int ShadowMapSize() const;
    // Frames presented whose drawing the GPU has not finished (at most framesInFlight).
    int FramesQueued() const;

    // The largest power of two not above the view's longer side, within [min(1024, cap), cap]:
    // a shadow texel stays about a pixel of the nearest ground on any screen.
    static int ShadowMapSizeFor(glm::ivec2 view, int cap);

private:
    struct OverlayEntry {
        int id;
        int order;
        OverlayPass pass;
    };

    void InsertOverlay(OverlayEntry entry);
    void UpdateDrawableSize();
    void CollectCameras();
    // Light, ambient and fog of the frame, and the shadow map when the light casts.
    void PrepareLighting();
    // Makes the shadow map the size the quality and the view ask for; false when there is none.
    bool FitShadowMap();
    void RenderCamera(Camera& camera);
    void RenderOverlay();
    void ReadBackBuffer(std::vector<uint8_t>& rgba);

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    RendererOptions options;
    bool ok = false;
    glm::ivec2 drawableSize{0};
    int64_t frame = 0;

    std::unique_ptr<gl::TextureCache> textures;
    std::unique_ptr<gl::RenderTargetCache> targets;
    std::unique_ptr<gl::TerrainCache> terrains;
    std::unique_ptr<gl::ShadowMap> shadowMap;
    std::unique_ptr<gl::ScenePass> scene;
    std::unique_ptr<gl::OverlayRenderer> overlay;
    std::unique_ptr<gl::FrameFence> fence;
    struct LightingState;
    std::unique_ptr<LightingState> lighting;
    ShadowCasterCulling casterCulling;
    DistanceCull viewerCull;             // the main camera's, for its own pass and the shadow casters
    const Camera* cullCamera = nullptr;  // this frame's viewer, when it has an eye

    std::vector<Camera*> cameras;  // this frame's, in drawing order
    std::vector<OverlayEntry> overlayPasses;
    std::vector<OverlayEntry> pendingOverlays;  // added while the passes ran
    bool runningOverlays = false;
    int nextOverlayId = 1;
    Batch2D batch;
    Batch2D cameraBatch;  // a camera's own overlay, drawn into its target
    RenderStats stats;

    bool backBufferFresh = false;  // drawn and not yet presented
    bool kept = false;
    glm::ivec2 keptSize{0};
    std::vector<uint8_t> keptPixels;
    std::vector<uint8_t> readScratch;
};

}  // namespace engine
