#pragma once
// GLSL ES 3.00 sources of the renderer's programs.
namespace engine::shaders {

// Lit or unlit meshes and terrain, instanced: per-instance model matrix,
// colour, flags and uv window; optional per-vertex colour (terrain).
extern const char* const MeshVertex;
extern const char* const MeshFragment;
// Skinned meshes, one draw each: the vertex blends up to four of uJoints (at most 48, the
// SkinnedMesh limit) by weight, then shades as MeshFragment does with uColor and uFlags.
extern const char* const SkinnedVertex;
extern const char* const SkinnedShadowVertex;
// Depth only, for the shadow map.
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
// The 2D overlay's quads with their fragment-shader shapes.
extern const char* const OverlayVertex;
extern const char* const OverlayFragment;

}  // namespace engine::shaders
