// GLSL ES 3.00 sources of the built-in shaders. Attribute locations are fixed: 0 position,
// 1 normal, 2 texture coordinate, 3 vertex colour (white when a mesh has none). The mesh vertex
// stage places each instance of a call by its own entry of uModel (RenderQueue::kMaxInstances).
#include "engine/render/materials/shader.h"

namespace hl::ShaderSources {

const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel[24];
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix[24];
uniform vec4 uMainTexST;
out vec2 vUv;
out vec4 vColor;
out vec3 vNormal;
void main() {
  vec4 world = uModel[gl_InstanceID] * vec4(aPosition, 1.0);
  vNormal = uNormalMatrix[gl_InstanceID] * aNormal;
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// Two crossing wave trains move the surface up and down by a few centimetres; the slope feeds
// the shimmer in the fragment stage.
const char* const kWaterVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  float a = world.x * 0.35 + uTime * 1.3;
  float b = world.z * 0.27 - uTime * 0.9;
  world.y += sin(a) * 0.12 + sin(b) * 0.10;
  vNormal = normalize(vec3(-cos(a) * 0.35 * 0.12, 1.0, -cos(b) * 0.27 * 0.10));
  vWorld = world.xyz;
  gl_Position = uViewProj * world;
}
)";

const char* const kStandardFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec3 vNormal;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 albedo = texture(uMainTex, vUv) * uColor;
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToLight), 0.0);
  fragColor = vec4(albedo.rgb * (uAmbient + uLightColor * diffuse), albedo.a);
}
)";

const char* const kUnlitColorFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

const char* const kUnlitTextureFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vUv); }
)";

// highp: world positions and time are large numbers.
const char* const kWaterFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uTime;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  float glint = pow(max(dot(reflect(-uToLight, n), toEye), 0.0), 24.0);
  float ripple = sin(vWorld.x * 1.7 + uTime * 2.1) * sin(vWorld.z * 1.3 - uTime * 1.7);
  vec3 base = uColor.rgb * (0.85 + 0.15 * dot(n, uToLight) + 0.06 * ripple);
  // Pale wave crests: they read as water on any tint, a saturated one too.
  float crest = smoothstep(0.55, 0.95, ripple);
  base = mix(base, vec3(1.0), crest * 0.3);
  fragColor = vec4(base + uLightColor * glint * 0.35, uColor.a);
}
)";

const char* const kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vUv) * uColor * vColor; }
)";

const char* const kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vUv) * vColor; }
)";

}  // namespace hl::ShaderSources
