/*
 * Holds the GLSL ES 3.00 sources for instanced meshes, skinned meshes, their depth-only shadow
 * casters and the 2D overlay. MeshVertex and SkinnedVertex write the same set of outputs, so
 * MeshFragment can shade either; they differ in where the world matrix comes from, instance
 * attributes for one and blended joints for the other. The two shadow vertex shaders output only a
 * position, which is all ShadowFragment needs. Stages meet by name, so an output renamed or
 * retyped in a vertex shader must change in the fragment shader it links with.
 */
#include "engine/render/Shaders.h"

namespace engine::shaders {

// Attribute locations are shared with GpuMesh.h.
const char* const MeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aVertexColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aColor;
layout(location = 9) in vec4 aFlags;   // x: lit, y: receives shadows
layout(location = 10) in vec4 aUvWindow; // xy offset, zw scale

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;

out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out vec4 vShadow;
out vec2 vFlags;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Cofactor matrix: the inverse transpose up to scale, without an inverse per vertex.
    mat3 m = mat3(model);
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float det = dot(m[0], cof[0]);
    vec3 n = normalize(cof * aNormal) * (det < 0.0 ? -1.0 : 1.0);
    vNormal = n;
    vWorld = world.xyz;
    vUv = aUvWindow.xy + aUv * aUvWindow.zw;
    vColor = aColor * aVertexColor;
    vFlags = aFlags.xy;
    // Pushing the lookup out along the normal keeps lit slopes free of acne.
    vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// ES gives fragment floats and sampler2DShadow no default precision, so both precision lines are
// required. Points outside the shadow map or past its far plane count as lit. Faces turned from
// the light skip the lookup, since their light term is zero already. Shadow scales only the
// directional light, so ambient still reaches shaded areas. Linear fog from 10 to 50 at distance
// 20 gives (50 - 20) / 40 = 0.75, so three quarters of the surface colour stays; the max avoids
// dividing by zero when start equals end. Unlit surfaces are fogged too, and alpha is left alone.
// uToLight must arrive with unit length.
const char* const MeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec4 uFog;  // x: mode (0 none, 1 linear, 2 exponential), y: start, z: end, w: density
uniform float uShadowsOn;
uniform float uShadowTexel;

in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
in vec4 vShadow;
in vec2 vFlags;

out vec4 fragColor;

float ShadowFactor() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four comparisons half a texel apart; with linear filtering each is itself a 2x2 PCF.
    float d = uShadowTexel * 0.5;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z));
    return s * 0.25;
}

float FogFactor(float dist) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.z - dist) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
    return exp(-uFog.w * dist);
}

void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, uToLight), 0.0);
    float shadow = 1.0;
    if (uShadowsOn > 0.5 && vFlags.y > 0.5 && ndl > 0.0) shadow = ShadowFactor();
    vec3 lit = base.rgb * (uAmbient + uLightColor * (ndl * shadow));
    vec3 rgb = mix(base.rgb, lit, vFlags.x);
    rgb = mix(uFogColor, rgb, FogFactor(distance(vWorld, uCameraPosition)));
    fragColor = vec4(rgb, base.a);
}
)";

// The same sum SkinMatrix (SkinnedMesh.h) computes on the CPU.
const char* const SkinnedVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aVertexColor;
layout(location = 11) in vec4 aJoints;
layout(location = 12) in vec4 aWeights;

uniform mat4 uJoints[48];
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec4 uColor;
uniform vec2 uFlags;  // x: lit, y: receives shadows

out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out vec4 vShadow;
out vec2 vFlags;

void main() {
    mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
    vec4 world = skin * vec4(aPosition, 1.0);
    // Joints turn and move but do not scale, so the blended matrix turns normals well enough.
    vec3 n = normalize(mat3(skin) * aNormal);
    vNormal = n;
    vWorld = world.xyz;
    vUv = vec2(0.5);
    vColor = uColor * aVertexColor;
    vFlags = uFlags;
    vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Blends joints exactly as SkinnedVertex does, so a shadow follows the drawn pose; change both
// together, array size included. Weights 0.75 and 0.25 on joints 2 and 5 give 0.75 * uJoints[2] +
// 0.25 * uJoints[5]. Unused slots still index the array, so even a joint with zero weight needs an
// index from 0 to 47. There is no separate model matrix: the joints themselves must carry vertices
// into world space.
const char* const SkinnedShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 11) in vec4 aJoints;
layout(location = 12) in vec4 aWeights;
uniform mat4 uJoints[48];
uniform mat4 uViewProjection;
void main() {
    mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
    gl_Position = uViewProjection * (skin * vec4(aPosition, 1.0));
}
)";

// The model matrix comes in as four columns at the locations MeshVertex uses, so one instance
// layout can feed both passes. aModel3 is the translation: with no rotation or scale, (5, 0, 2, 1)
// there moves vertex (1, 0, 0) to (6, 0, 2).
const char* const ShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// Depth is written from the interpolated position without any shader code, but ES needs a fragment
// stage to link a program. No texture is read, so casters throw the shadow of their whole
// geometry, whatever their alpha.
const char* const ShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Positions are pixels from the top left with y down, hence the flipped y: on a 1280x720 screen,
// (320, 180) becomes (-0.5, 0.5). Flat outputs take one vertex's value, so the vertices of a shape
// must agree on half size, shape and mode. aLocal is the pixel offset from the shape's centre.
// OverlayFragment reads aShape as corner radius, ring thickness, start angle in radians and filled
// fraction; aMode as shape kind, texture use and sweep direction. With start 0, fraction 0.25 and
// direction 1, a sector covers twelve to three o'clock. Geometry ending exactly at the half size
// cuts off the outer half of the soft edge.
const char* const OverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec3 aMode;

uniform vec2 uScreen;

out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out vec4 vShape;
flat out vec3 vMode;

void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vShape = aShape;
    vMode = aMode;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Shape coverage works in pixels: distances below are signed, positive outside,
// and a half-pixel ramp gives the edges their anti-aliasing.
const char* const OverlayFragment = R"(#version 300 es
precision highp float;

uniform sampler2D uTexture;

in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in vec4 vShape;
flat in vec3 vMode;

out vec4 fragColor;

const float TAU = 6.28318530718;

float Coverage(float d) { return clamp(0.5 - d, 0.0, 1.0); }

float RoundedBox(vec2 p, vec2 h, float r) {
    vec2 q = abs(p) - h + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// Approximate distance to an ellipse with half axes h (exact for circles).
float Ellipse(vec2 p, vec2 h) {
    h = max(h, vec2(1e-3));
    float k = length(p / h);
    float g = length(p / (h * h));
    if (g < 1e-6) return -min(h.x, h.y);
    return (k - 1.0) * k / g;
}

// Coverage of the angular sector from vShape.z over vShape.w of a turn.
float Sector(vec2 p) {
    float fill = vShape.w;
    if (fill >= 0.9999) return 1.0;
    // y grows downwards, so atan(x, -y) is 0 at twelve o'clock and grows clockwise.
    float a = atan(p.x, -p.y);
    float rel = mod((a - vShape.z) * vMode.z, TAU);
    float span = fill * TAU;
    float r = length(p);
    float inside = rel <= span ? min(rel, span - rel) : -min(rel - span, TAU - rel);
    return clamp(0.5 + inside * r, 0.0, 1.0);
}

void main() {
    // Sampled whatever the mode, outside any branch, so the texture's derivatives stay defined.
    vec4 sampled = texture(uTexture, vUv);
    vec4 texel = vMode.y > 1.5 ? vec4(1.0) : vMode.y > 0.5 ? vec4(1.0, 1.0, 1.0, sampled.r) : sampled;
    vec4 color = texel * vColor;
    int kind = int(vMode.x + 0.5);
    float cover = 1.0;
    if (kind == 1) {
        cover = Coverage(RoundedBox(vLocal, vHalfSize, vShape.x));
    } else if (kind == 2) {
        cover = Coverage(Ellipse(vLocal, vHalfSize));
    } else if (kind == 3) {
        float outer = Ellipse(vLocal, vHalfSize);
        float inner = Ellipse(vLocal, vHalfSize - vec2(vShape.y));
        cover = Coverage(max(outer, -inner));
    } else if (kind == 4) {
        cover = Coverage(Ellipse(vLocal, vHalfSize)) * Sector(vLocal);
    } else if (kind == 5) {
        cover = Sector(vLocal);
    }
    color.a *= cover;
    if (color.a <= 0.0) discard;
    fragColor = color;
}
)";

}  // namespace engine::shaders
