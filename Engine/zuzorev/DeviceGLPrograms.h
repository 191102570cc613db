#pragma once
// Programs and shaders of the GL device: the variant bits a draw state picks,
// and one compiled variant with its uniforms.
#include <epoxy/gl.h>

#include <cstdint>

namespace zuzorev::gldevice {

// Shader variants. A software rasteriser runs every instruction of a
// shader for every pixel whatever the branches, so each draw gets a program
// with only what its state needs: the plain one samples one texture and
// multiplies by the vertex colour and the material.
enum : uint32_t {
  kVarTex0 = 1u << 0,       // stage 0 has a texture (else white)
  kVarTex0Matrix = 1u << 1,  // stage 0 coordinates through a matrix
  kVarModulate = 1u << 2,    // stage 1 multiplies the colour
  kVarMulAlpha = 1u << 3,    // stage 1 multiplies the alpha
  kVarTex1Matrix = 1u << 4,  // stage 1 coordinates through a matrix
  kVarTex1Camera = 1u << 5,  // stage 1 coordinates from camera-space positions
  kVarFlat = 1u << 6,        // colour replaced, alpha kept
  kVarCut = 1u << 7,         // fragments under the alpha cut dropped
  kVarNoColor = 1u << 8,     // vertex colours and material all white: the texel as it is
  kVarUniformColor = 1u << 9,  // one colour for every vertex, as a uniform
  // Added runs: the colour without the second stage added (the base), then
  // the colour modulated by stage 1 through each layer's matrix; the layer
  // count sits in the two bits from kVarAddedShift.
  kVarAddedBase = 1u << 10,
  kVarVertexColor = 1u << 13,  // untextured, the vertex colour alone (the draw's one colour in them)
};
constexpr uint32_t kVarAddedShift = 11;
constexpr int kMaxAddedLayers = 3;

// One compiled variant, its uniform locations and the values last set.
struct SProgram {
  GLuint id = 0;
  bool failed = false;
  GLint worldViewProj = -1, worldView = -1, tex0 = -1, tex1 = -1, colorMul = -1, flatColor = -1, alphaCut = -1;
  GLint tex1Layers = -1;
  float lastWorldViewProj[16] = {}, lastWorldView[16] = {}, lastTex0[16] = {}, lastTex1[16] = {};
  float lastColorMul[4] = {}, lastFlat[4] = {}, lastCut = -1.0f;
  bool fresh = true;  // nothing set yet
};

// Sets a uniform when its value moved since `last` (or the program is
// `fresh`), and keeps it there.
void SetMatrix(GLint location, const float* value, float* last, bool fresh);
void SetVec4(GLint location, const float* value, float* last, bool fresh);

}  // namespace zuzorev::gldevice
