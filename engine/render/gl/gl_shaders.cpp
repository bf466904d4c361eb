/*
 * Supplies the GLSL text for drawing surfaces and the sky behind them. The surface vertex stage
 * fetches material values, and in merged batches matrices too, from buffer textures by integer
 * index; it hands the material on as flat varyings, which the fragment stage turns into lit and
 * fogged colour. The sky pair needs no vertex attributes: it makes its own triangle and derives a
 * view ray for each pixel. Varyings are matched by name and type between the two strings of a
 * pair, so a change to one must be made in the other.
 */
#include "engine/render/gl/gl_shaders.h"

namespace engine::GlShaders {

// A slot takes four texels of uSlots: colour, emission with the lit flag in w, texture scale and
// offset, then the extras. With aRecord.x = 10 and aSlot = 2 the texels are 48 to 51. A merged
// part takes seven texels of uMatrices, four model columns and three normal columns, so first
// matrix 5 and part 2 read 49 to 55. A mat4 attribute fills four locations and a mat3 three, which
// is why the numbers jump from 5 to 9 to 12.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in uint aSlot;
layout(location = 5) in mat4 aModel;
layout(location = 9) in mat3 aNormalMatrix;
layout(location = 12) in vec2 aRecord;  // first slot, first part matrix
uniform mat4 uViewProj;
uniform samplerBuffer uMatrices;  // MERGED: parts with matrices of their own
uniform samplerBuffer uSlots;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vMatColor;
flat out vec4 vEmissionLit;
flat out vec2 vGloss;  // smoothness, textured
void main() {
  int slot = (int(aRecord.x) + int(aSlot)) * 4;
  vec4 extra = texelFetch(uSlots, slot + 3);  // smoothness, textured, part, hidden
  if (extra.w > 0.5) {
    // Outside every clip plane: the triangles of a hidden slot are dropped before raster.
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    vWorld = vec3(0.0);
    vNormal = vec3(0.0);
    vUv = vec2(0.0);
    vColor = vec4(0.0);
    vMatColor = vec4(0.0);
    vEmissionLit = vec4(0.0);
    vGloss = vec2(0.0);
    return;
  }
#if MERGED
  int m = (int(aRecord.y) + int(extra.z)) * 7;
  mat4 model = mat4(texelFetch(uMatrices, m), texelFetch(uMatrices, m + 1),
                    texelFetch(uMatrices, m + 2), texelFetch(uMatrices, m + 3));
  mat3 normalMatrix = mat3(texelFetch(uMatrices, m + 4).xyz, texelFetch(uMatrices, m + 5).xyz,
                           texelFetch(uMatrices, m + 6).xyz);
#else
  mat4 model = aModel;
  mat3 normalMatrix = aNormalMatrix;
#endif
  vec4 texST = texelFetch(uSlots, slot + 2);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = normalMatrix * aNormal;
  vUv = aUv * texST.xy + texST.zw;
  vColor = aColor;
  vMatColor = texelFetch(uSlots, slot);
  vEmissionLit = texelFetch(uSlots, slot + 1);
  vGloss = extra.xy;
  gl_Position = uViewProj * world;
}
)";

// uSunDir is the way the light travels, hence the negation, and normals flip on back faces so both
// sides can be lit. Ambient runs from 1.0 of uAmbient facing up to 0.56 facing down. Point lights
// fade by the square: at half the range a quarter is left. POINT_LIGHTS must not exceed the array
// size of 4. The shoulder maps 1.8 to about 0.97 and nears 1.0 without reaching it. Emission is
// added after it, so it is not compressed, and fog comes last so that it covers emission too.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vMatColor;
flat in vec4 vEmissionLit;
flat in vec2 vGloss;
uniform sampler2D uTexture;  // TEXTURED: the batch has a texture bound
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec4 uPointPosRange[4];  // POINT_LIGHTS of them
uniform vec3 uPointColor[4];
uniform vec3 uFogParams;  // FOG_MODE 0 none, 1 linear, 2 exponential, 3 squared
uniform vec3 uFogColor;
out vec4 fragColor;

float FogAmount(float d) {
#if FOG_MODE == 1
  return clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
  return 1.0 - exp(-uFogParams.z * d);
#elif FOG_MODE == 3
  float k = uFogParams.z * d; return 1.0 - exp(-k * k);
#else
  return 0.0;
#endif
}

void main() {
  vec4 base = vMatColor * vColor;
  // Textures are stored top row first; uv (0, 0) is the image's bottom left.
#if TEXTURED
  if (vGloss.y > 0.5) base *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif
  vec3 c = base.rgb;
  vec3 toEye = uCameraPos - vWorld;
  float dist = length(toEye);
  if (vEmissionLit.w > 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = toEye / max(dist, 1e-4);
    vec3 l = -uSunDir;
    float ndl = max(dot(n, l), 0.0);
    // Ambient from the sky above, a little less from the ground below.
    vec3 light = uAmbient * (0.78 + 0.22 * n.y) + uSunColor * ndl;
    float gloss = mix(6.0, 90.0, vGloss.x);
    vec3 spec = uSunColor * pow(max(dot(n, normalize(l + v)), 0.0), gloss) * vGloss.x * 0.5 * step(0.001, ndl);
    for (int i = 0; i < POINT_LIGHTS; ++i) {
      vec3 d = uPointPosRange[i].xyz - vWorld;
      float r = length(d);
      float fall = clamp(1.0 - r / max(uPointPosRange[i].w, 1e-3), 0.0, 1.0);
      light += uPointColor[i] * fall * fall * max(dot(n, d / max(r, 1e-4)), 0.0);
    }
    c = c * light + spec;
    // A soft shoulder above 0.8 keeps sunlit pale surfaces from clipping to flat white.
    vec3 over = max(c - 0.8, 0.0);
    c = min(c, 0.8) + over / (1.0 + over * 5.0);
  }
  c += vEmissionLit.rgb;
  c = mix(c, uFogColor, FogAmount(dist));
  fragColor = vec4(c, base.a);
}
)";

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), so the draw call must supply three
// vertices. Depth comes out as exactly 1.0: over a depth buffer cleared to 1.0 the test has to
// accept equal values, or no sky appears.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vNear;
out vec3 vFar;
void main() {
  // One triangle that covers the viewport.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // Points of the near and far planes are affine in the screen's coordinates, so each pixel's
  // ray comes from interpolating the corners' and no pixel inverts the view.
  vec4 near = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vNear = near.xyz / near.w;
  vFar = far.xyz / far.w;
  // On the far plane: drawn after the opaque surfaces, it fills only what they left empty.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The blend factor is 0 at the horizon; the ground colour is complete once dir.y falls to -0.25,
// the top colour only straight up. Fog covers 85% at the horizon and about 35% where y is 0.1. The
// sun is added after the fog, so haze does not dim it: exponent 900 makes the small disc, 14 the
// wide glow. The 1e-30 floor keeps log2 defined for directions facing away from the sun.
const char* const kSkyFragment = R"(
in vec3 vNear;
in vec3 vFar;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar - vNear);
  float y = dir.y;
  // Above the horizon towards the top colour, below it towards the ground's: one pow for both.
  bool up = y >= 0.0;
  float k = pow(up ? y : min(-y * 4.0, 1.0), up ? 0.55 : 0.6);
  vec3 c = mix(uHorizon, up ? uTop : uGround, k);
#if FOG
  c = mix(c, uFogColor, exp(-abs(y) * 9.0) * 0.85);
#endif
#if SUN_DISC
  {
    float s = log2(max(dot(dir, -uSunDir), 1e-30));  // pow(x, n) = exp2(n log2 x), log2 once
    c += uSunColor * (exp2(s * 900.0) * 1.2 + exp2(s * 14.0) * 0.18);
  }
#endif
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace engine::GlShaders
