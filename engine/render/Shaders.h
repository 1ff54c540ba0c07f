#pragma once
// GLSL ES 3.00 sources of the renderer's programs.
namespace engine::shaders {

// Lit or unlit meshes and terrain, instanced: per-instance model matrix,
// colour, flags and uv window; optional per-vertex colour (terrain).
extern const char* const MeshVertex;
extern const char* const MeshFragment;
// Depth only, for the shadow map.
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
// The 2D overlay's quads with their fragment-shader shapes.
extern const char* const OverlayVertex;
extern const char* const OverlayFragment;

}  // namespace engine::shaders
