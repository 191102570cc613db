// Programs and shaders: a variant per draw state, compiled when first asked
// for.
#include "Engine/zuzorev/DeviceGLDevice.h"

#include <cstring>
#include <string>

#include "Engine/zorlog/LogHere.h"

namespace zuzorev::gldevice {

namespace {

// The vertex shader body, with no #version line of its own. VariantDefines puts that line and the
// 0/1 defines ahead of it, so each #if keeps or drops a uniform or an output. When ADDED is above
// 0, the per-layer coordinates replace vUv1, so uTex1 is declared only when ADDED is 0. Stage 1
// coordinates come from (u, v, 1, 0), or from the camera-space position when TEX1_CAMERA is set.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uWorldViewProj;
#if TEX1_CAMERA
uniform mat4 uWorldView;
#endif
#if TEX0_MATRIX
uniform mat4 uTex0;
#endif
#if TEX1_MATRIX && ADDED == 0
uniform mat4 uTex1;
#endif
#if ADDED > 0
uniform mat4 uTex1Layers[ADDED];
out vec2 vUv1Layers[ADDED];
#endif
out vec4 vColor;
#if TEX0
out vec2 vUv0;
#endif
#if SECOND && ADDED == 0
out vec2 vUv1;
#endif
void main() {
  // Matrices arrive row-major for row vectors; read as GL's column-major
  // they are transposed, so M * v here equals v * M there.
  vec4 p = uWorldViewProj * vec4(aPos, 1.0);
  // Projections map depth to 0..1; GL clips at -1..1.
  p.z = p.z * 2.0 - p.w;
  gl_Position = p;
  vColor = aColor;
#if TEX0
#if TEX0_MATRIX
  vUv0 = (uTex0 * vec4(aUv, 1.0, 0.0)).xy;
#else
  vUv0 = aUv;
#endif
#endif
#if SECOND
#if TEX1_CAMERA
  vec4 c = vec4((uWorldView * vec4(aPos, 1.0)).xyz, 1.0);
#else
  vec4 c = vec4(aUv, 1.0, 0.0);
#endif
#if ADDED > 0
  for (int i = 0; i < ADDED; ++i) vUv1Layers[i] = (uTex1Layers[i] * c).xy;
#elif TEX1_MATRIX
  vUv1 = (uTex1 * c).xy;
#else
  vUv1 = c.xy;
#endif
#endif
}
)";

// The base colour is chosen in priority order: NO_COLOR, then UNIFORM_COLOR, then VERTEX_COLOR,
// then the texel times both colours, then the untextured product. After that, at most one
// second-stage step applies (added layers, then MODULATE, then MUL_ALPHA), followed by FLAT and
// CUT. Added rounds to bytes: for q = (255, 128, 0, 128), p = (32640, 16384, 0) gives (128, 64,
// 0). Added layers sum their byte results, plus the base when ADDED_BASE is set, clamp each
// channel to 255 and set alpha to 1.
const char* const kFragmentShader = R"(
in vec4 vColor;
#if TEX0
in vec2 vUv0;
uniform sampler2D uTexture0;
#endif
#if SECOND
uniform sampler2D uTexture1;
#endif
#if SECOND && ADDED == 0
in vec2 vUv1;
#endif
#if ADDED > 0
in vec2 vUv1Layers[ADDED];
// What an additive pass (source alpha, one) adds to a pixel's colour
// bytes: the colour and the alpha rounded to bytes, their product rounded.
uvec3 Added(vec4 c) {
  uvec4 q = uvec4(roundEven(clamp(c, 0.0, 1.0) * 255.0));
  uvec3 p = q.rgb * q.a;
  return (p + (p >> 8u) + 128u) >> 8u;
}
#endif
uniform vec4 uColorMul;
#if FLAT
uniform vec4 uFlatColor;
#endif
#if CUT
uniform float uAlphaCut;
#endif
out vec4 fragColor;
void main() {
#if TEX0 && NO_COLOR
  vec4 c = texture(uTexture0, vUv0);
#elif TEX0 && UNIFORM_COLOR
  vec4 c = texture(uTexture0, vUv0) * uColorMul;
#elif VERTEX_COLOR
  vec4 c = vColor;
#elif TEX0
  vec4 c = texture(uTexture0, vUv0) * vColor * uColorMul;
#else
  vec4 c = vColor * uColorMul;
#endif
#if ADDED > 0
  uvec3 sum = uvec3(0u);
#if ADDED_BASE
  sum += Added(c);
#endif
  for (int i = 0; i < ADDED; ++i) sum += Added(c * texture(uTexture1, vUv1Layers[i]));
  c = vec4(vec3(min(sum, uvec3(255u))) / 255.0, 1.0);
#elif MODULATE
  c *= texture(uTexture1, vUv1);
#elif MUL_ALPHA
  c.a *= texture(uTexture1, vUv1).a;
#endif
#if FLAT
  // (flat rgb, alpha times flat alpha) as one product of whole vectors:
  // Mesa's llvmpipe, on its fast path for simple shaders, swaps red and
  // blue of a vector put together from a uniform's channels (from the
  // second frame a program is drawn in on). For any alpha a, max(a, 1) is 1
  // and max(a, 0) is a.
  c = uFlatColor * max(c.aaaa, vec4(1.0, 1.0, 1.0, 0.0));
#endif
#if CUT
  if (c.a < uAlphaCut) discard;
#endif
  fragColor = c;
}
)";

// Builds the source preamble: the version line, then each feature defined as 1 or 0. SECOND is on
// when modulate, mul-alpha or any added layer is set. For example, v = kVarTex0 | (2 <<
// kVarAddedShift) gives TEX0 1, SECOND 1 and ADDED 2, with every other flag 0.
std::string VariantDefines(uint32_t v) {
  std::string d = "#version 330 core\n";
  auto def = [&d](const char* name, bool on) { d += std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
  def("TEX0", v & kVarTex0);
  def("TEX0_MATRIX", v & kVarTex0Matrix);
  def("MODULATE", v & kVarModulate);
  def("MUL_ALPHA", v & kVarMulAlpha);
  // Two bits wide, so the layer count runs 0..3, and it becomes the array size of uTex1Layers and
  // vUv1Layers.
  const uint32_t layers = (v >> kVarAddedShift) & 3u;
  def("SECOND", (v & (kVarModulate | kVarMulAlpha)) || layers);
  def("ADDED_BASE", v & kVarAddedBase);
  d += "#define ADDED " + std::to_string(layers) + "\n";
  def("TEX1_MATRIX", v & kVarTex1Matrix);
  def("TEX1_CAMERA", v & kVarTex1Camera);
  def("FLAT", v & kVarFlat);
  def("CUT", v & kVarCut);
  def("NO_COLOR", v & kVarNoColor);
  def("UNIFORM_COLOR", v & kVarUniformColor);
  def("VERTEX_COLOR", v & kVarVertexColor);
  return d;
}

// The defines string goes first, so the #version line opens the whole source as GLSL requires. On
// failure the info log is logged and 0 is returned, which ProgramFor treats as failure.
GLuint CompileShader(GLenum kind, const std::string& defines, const char* body) {
  GLuint shader = glCreateShader(kind);
  const char* parts[2] = {defines.c_str(), body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    // Writing at most 1023 bytes keeps the zero-filled last byte as the terminator for the log
    // call.
    glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
    zuzorev::LogError(L"GL shader compile: %hs", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// The upload is skipped when the uniform does not exist in this variant (-1), or when the program
// is not fresh and the 16 floats match `last` byte for byte. glUniform writes to the program in
// use, so it must be bound first. GL_FALSE means no transpose, as the vertex shader's comment
// explains.
void SetMatrix(GLint location, const float* value, float* last, bool fresh) {
  if (location < 0 || (!fresh && std::memcmp(value, last, 16 * sizeof(float)) == 0)) return;
  std::memcpy(last, value, 16 * sizeof(float));
  glUniformMatrix4fv(location, 1, GL_FALSE, value);
}

void SetVec4(GLint location, const float* value, float* last, bool fresh) {
  if (location < 0 || (!fresh && std::memcmp(value, last, 4 * sizeof(float)) == 0)) return;
  std::memcpy(last, value, 4 * sizeof(float));
  glUniform4fv(location, 1, value);
}

// Returns false when the plain variant fails to build; otherwise it returns whether GL reported no
// error once the samplers, the stream vertex array and its buffers, and the white texture exist.
bool CDeviceGL::BuildPipeline() {
  mPrograms.clear();
  if (!ProgramFor(kVarTex0)) return false;  // the plain one must build

  glGenSamplers(kSamplerCount, mSamplers);
  // Index i pairs filters[i] with wraps[i] and becomes sampler i in mSamplers, which BindSampler
  // indexes.
  const GLint filters[kSamplerCount] = {GL_LINEAR, GL_NEAREST, GL_NEAREST, GL_LINEAR};
  const GLint wraps[kSamplerCount] = {GL_REPEAT, GL_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
  for (int i = 0; i < kSamplerCount; ++i) {
    glSamplerParameteri(mSamplers[i], GL_TEXTURE_MIN_FILTER, filters[i]);
    glSamplerParameteri(mSamplers[i], GL_TEXTURE_MAG_FILTER, filters[i]);
    glSamplerParameteri(mSamplers[i], GL_TEXTURE_WRAP_S, wraps[i]);
    glSamplerParameteri(mSamplers[i], GL_TEXTURE_WRAP_T, wraps[i]);
  }

  glGenVertexArrays(1, &mStreamVao);
  glGenBuffers(1, &mStreamVbo);
  glGenBuffers(1, &mStreamEbo);
  // The vertex array is bound before the element buffer so the element binding is recorded in it.
  // SetVertexLayout then records its attributes against mStreamVbo.
  BindVao(mStreamVao);
  glBindBuffer(GL_ARRAY_BUFFER, mStreamVbo);
  glBufferData(GL_ARRAY_BUFFER, kStreamVertexBytes, nullptr, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mStreamEbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, kStreamIndexBytes, nullptr, GL_STREAM_DRAW);
  SetVertexLayout();
  // Each stream starts empty at the size just allocated, and Write appends after it.
  mStreamVertices = SStream{GL_ARRAY_BUFFER, mStreamVbo, 0, kStreamVertexBytes};
  mStreamIndices = SStream{GL_ELEMENT_ARRAY_BUFFER, mStreamEbo, 0, kStreamIndexBytes};

  // All bits set gives 255 in every channel whatever the byte order. Nearest filters avoid the
  // default mipmap min filter, which leaves a single-level texture incomplete.
  const uint32_t white = 0xFFFFFFFFu;
  glGenTextures(1, &mWhite);
  BindTexture(0, mWhite);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return glGetError() == GL_NO_ERROR;
}

// The program of a variant, compiled the first time it is asked for.
SProgram* CDeviceGL::ProgramFor(uint32_t variant) {
  // A variant that failed is remembered, so later draws get null without compiling again.
  SProgram& p = mPrograms[variant];  // a node of its own: the pointer stays
  if (p.id) return &p;
  if (p.failed) return nullptr;
  const std::string defines = VariantDefines(variant);
  // Both stages are compiled even when the vertex stage fails, and any shader that did compile is
  // deleted on failure.
  GLuint vs = CompileShader(GL_VERTEX_SHADER, defines, kVertexShader);
  GLuint fs = CompileShader(GL_FRAGMENT_SHADER, defines, kFragmentShader);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    p.failed = true;
    return nullptr;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // Once linked, the shaders are only flagged for deletion; GL frees them with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    zuzorev::LogError(L"GL shader link failed.");
    glDeleteProgram(id);
    p.failed = true;
    return nullptr;
  }
  p.id = id;
  // A uniform the defines removed has location -1, and SetMatrix and SetVec4 then skip it.
  p.worldViewProj = glGetUniformLocation(id, "uWorldViewProj");
  p.worldView = glGetUniformLocation(id, "uWorldView");
  p.tex0 = glGetUniformLocation(id, "uTex0");
  p.tex1 = glGetUniformLocation(id, "uTex1");
  p.tex1Layers = glGetUniformLocation(id, "uTex1Layers");
  p.colorMul = glGetUniformLocation(id, "uColorMul");
  p.flatColor = glGetUniformLocation(id, "uFlatColor");
  p.alphaCut = glGetUniformLocation(id, "uAlphaCut");
  // The program must be current for glUniform1i. Going through UseProgram keeps mCache.program
  // matching GL. Samplers are fixed to units 0 and 1, the units BindTexture fills.
  UseProgram(p);
  const GLint t0 = glGetUniformLocation(id, "uTexture0"), t1 = glGetUniformLocation(id, "uTexture1");
  if (t0 >= 0) glUniform1i(t0, 0);
  if (t1 >= 0) glUniform1i(t1, 1);
  return &p;
}

}  // namespace zuzorev::gldevice
