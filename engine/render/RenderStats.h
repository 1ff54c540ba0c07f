#pragma once
// What the last frame cost, for benchmarks and the debug overlay.
namespace engine {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;            // every GL draw, shadow and overlay passes included
    int instances = 0;            // mesh instances drawn (shadow pass included)
    int culled = 0;               // mesh renderers skipped by frustum culling
    int distanceCulled = 0;       // mesh renderers in view but too far to see (DistanceCull)
    int shadowCasters = 0;        // mesh instances drawn into the shadow map (also in instances)
    int shadowDrawCalls = 0;      // draws of the shadow pass (also in drawCalls)
    int shadowCoarseCasters = 0;  // shadow casters drawn with their coarse mesh (also in shadowCasters)
    long shadowTriangles = 0;     // of the shadow pass (also in triangles)
    long triangles = 0;
    int overlayQuads = 0;
    int overlayDraws = 0;       // of the 2D overlay passes (also in drawCalls)
    long overlayTriangles = 0;  // (also in triangles)
    int targetDrawCalls = 0;    // of cameras into textures (the minimap), their 2D overlays aside
    long targetTriangles = 0;   // (also in triangles)
    int skinnedDrawCalls = 0;   // of skinned meshes, every pass (also in drawCalls)
    long skinnedTriangles = 0;  // (also in triangles)
};

}  // namespace engine
