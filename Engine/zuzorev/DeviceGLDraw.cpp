// Draws: how each is planned (program, colour, blend, sampling) and handed to
// the rasteriser.
#include "Engine/zuzorev/DeviceGLDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zuzorev::gldevice {

void CDeviceGL::Draw(int primitive, const SVertex* vertices, int vertexCount, const uint32_t* indices, int indexCount,
                     const SDrawState& s, const SGeometryKey& key) {
  if (!mContext || !vertices || vertexCount <= 0) return;
  SDrawState folded;
  const SDrawState& state = FoldPlainTexture(s, folded);
  // A draw of few vertices may go streamed with its one colour in them
  // (see PlanDraw), even when the device keeps a copy of them; a larger
  // kept one is planned from the kind the device keeps with it.
  const bool planFirst = key.id == 0 || vertexCount <= kMaxRecoloured;
  SPlan plan;
  if (planFirst) plan = PlanDraw(state, ClassifyVertices(vertices, vertexCount), vertices, vertexCount, true);
  const SVertex* drawn = vertices;
  SGeometryKey drawnKey = key;
  if (plan.recolour) {
    mRecoloured.assign(vertices, vertices + vertexCount);
    for (SVertex& v : mRecoloured) v.color = plan.vertexColor;
    drawn = mRecoloured.data();
    drawnKey = SGeometryKey{};
  }
  const SSource src = BindVertices(primitive, drawn, vertexCount, indices, indexCount, drawnKey);
  if (!planFirst) plan = PlanDraw(state, src.kind, vertices, vertexCount);
  ColourInBlend(plan, state);
  if (!BindDraw(plan, state, vertices, vertexCount)) return;
  KeepBatchApart(ScreenShape(s.worldViewProj, vertices, vertexCount, primitive, indices, indexCount));
  Submit(src);
}

// Draws of the same vertices added one over another, in one pass: the
// shader works out what each pass would add to a pixel as the blender
// does, in bytes (the colour and alpha rounded, their product rounded),
// and adds the sums once. Sums of what passes add never go down, so
// clamping once gives what clamping after each pass gives: the same
// pixels. Runs it cannot draw that way go draw by draw.
void CDeviceGL::DrawAdded(int primitive, const SVertex* vertices, int vertexCount, const uint32_t* indices,
                          int indexCount, const SDrawState* states, int count, const SGeometryKey& key) {
  if (!mContext || !vertices || vertexCount <= 0 || count <= 0) return;
  const SSource src = BindVertices(primitive, vertices, vertexCount, indices, indexCount, key);
  const EScreenShape shape =
      ScreenShape(states[0].worldViewProj, vertices, vertexCount, primitive, indices, indexCount);
  SPlan sum;
  if (PlanAdded(states, count, src.kind, vertices, vertexCount, sum)) {
    // The first draw's state with the layers' texture.
    SDrawState state = states[0];
    state.texture1 = states[count - 1].texture1;
    if (!BindDraw(sum, state, vertices, vertexCount)) return;
    SProgram& p = *ProgramFor(sum.variant);
    // Each layer's matrix, in the order the passes come.
    float matrices[kMaxAddedLayers * 16];
    int layers = 0;
    for (int i = 0; i < count; ++i)
      if (states[i].secondTex != ESecondTex::None)
        std::memcpy(matrices + 16 * layers++, states[i].tex1Matrix.m, sizeof(float) * 16);
    glUniformMatrix4fv(p.tex1Layers, layers, GL_FALSE, matrices);
    KeepBatchApart(shape);
    Submit(src);
    ++mAddedRuns;
    return;
  }
  for (int i = 0; i < count; ++i) {
    SPlan plan = PlanDraw(states[i], src.kind, vertices, vertexCount);
    ColourInBlend(plan, states[i]);
    if (!BindDraw(plan, states[i], vertices, vertexCount)) continue;
    KeepBatchApart(shape);
    Submit(src);
  }
}

// A picture whose texels are all one colour samples as that colour
// wherever and however it is sampled: it is drawn as the plain colour
// (the white texel) with its colour taken into the material's. A
// software rasteriser fills that on its fast path, where sampling a
// small picture stretched over the screen leaves it; a shade over the
// scene is such a picture.
const SDrawState& CDeviceGL::FoldPlainTexture(const SDrawState& s, SDrawState& folded) const {
  const STextureInfo* tex0 = Info(s.texture0);
  if (!tex0 || !tex0->kind.uniform) return s;
  folded = s;
  folded.texture0 = 0;
  folded.tex0Transform = false;
  float texel[4];
  UnpackColor(tex0->kind.first, texel);
  for (int i = 0; i < 4; ++i) folded.colorMul[i] = s.colorMul[i] * texel[i];
  return folded;
}

void CDeviceGL::KeepBatchApart(EScreenShape shape) {
  if (mOnDepthTarget || shape == EScreenShape::Nothing) return;
  const EBatch kind = shape == EScreenShape::Rectangle ? EBatch::Rectangles : EBatch::Triangles;
  if (mBatch != EBatch::None && mBatch != kind) glFlush();
  mBatch = kind;
}

void CDeviceGL::Submit(const SSource& src) {
  if (src.indexed)
    glDrawElementsBaseVertex(src.mode, src.indexCount, GL_UNSIGNED_INT, const_cast<void*>(src.indexOffset),
                             src.baseVertex);
  else
    glDrawArrays(src.mode, src.baseVertex, src.vertexCount);
}

// `recolour`: the vertices are streamed for this draw alone, and may be
// given its one colour.
SPlan CDeviceGL::PlanDraw(const SDrawState& s, const SAlphaKind& vertexKind, const SVertex* vertices, int vertexCount,
                          bool recolour) const {
  SPlan plan;
  const STextureInfo* tex0 = Info(s.texture0);
  const STextureInfo* tex1 = Info(s.texture1);
  const bool second = s.secondTex != ESecondTex::None && tex1;
  plan.tex0 = tex0 != nullptr;
  plan.second = second;
  plan.sampler0 = s.linearFilter ? kLinearRepeat : kNearestRepeat;
  if (tex0 && !s.tex0Transform && !second && IsOneToOne(s.worldViewProj, *tex0, vertices, vertexCount))
    plan.sampler0 = kNearestClamp;
  // A software rasteriser samples a stretched picture on its fast path
  // only when the picture is clamped at its edges. Where the draw stays
  // within the picture and its edges wrap onto themselves, or it stays
  // half a texel inside the picture, clamping samples the same texels
  // repeating does.
  else if (tex0 && !s.tex0Transform &&
           ((tex0->edgesWrap && UvsWithinUnit(vertices, vertexCount)) ||
            UvsWithinTexelCentres(vertices, vertexCount, tex0->width, tex0->height)))
    plan.sampler0 = s.linearFilter ? kLinearClamp : kNearestClamp;
  const bool materialWhite =
      s.colorMul[0] == 1.0f && s.colorMul[1] == 1.0f && s.colorMul[2] == 1.0f && s.colorMul[3] == 1.0f;
  const bool fullAlpha = vertexKind.opaque && s.colorMul[3] == 1.0f && (!s.flatColor || s.flat[3] == 1.0f) &&
                         (!second || tex1->kind.opaque);

  // An alpha blend of a certainly opaque fragment leaves exactly the
  // fragment: blending is skipped.
  EBlend blend = s.blend;
  if (blend == EBlend::Alpha && fullAlpha && (!tex0 || tex0->kind.opaque)) blend = EBlend::None;
  plan.blend = static_cast<int>(blend);

  uint32_t variant = 0;
  if (tex0) variant |= kVarTex0;
  if (tex0 && s.tex0Transform) variant |= kVarTex0Matrix;
  // One colour for the whole draw (the vertex colour, the same at every
  // vertex, times a white material, or a white vertex colour times the
  // material) goes in as a uniform, or for a plain draw in its vertices
  // (below).
  std::copy(s.colorMul, s.colorMul + 4, plan.color);
  if (vertexKind.uniform && (materialWhite || vertexKind.white)) {
    if (materialWhite) UnpackColor(vertexKind.first, plan.color);
    const float* c = plan.color;
    if (c[0] == 1.0f && c[1] == 1.0f && c[2] == 1.0f && c[3] == 1.0f) variant |= kVarNoColor;
    else variant |= kVarUniformColor;
    // Untextured, it samples the white texel: the same colour from the
    // same plain program.
    if (!tex0) variant |= kVarTex0;
  }
  // A software rasteriser keeps a program on its fast path only while it
  // reads no uniform: the one colour of a plain draw (no texture) whose
  // vertices can be streamed for it alone goes in its vertices instead,
  // in bytes as vertex colours are. (Pictures keep the uniform, or the
  // blend takes the colour: see ColourInBlend. Giving them their colour
  // from the vertices made the game's frames dearer.)
  if (recolour && !tex0 && !second && (variant & kVarUniformColor) && !s.flatColor && s.alphaCut <= 0.0f) {
    plan.recolour = true;
    plan.vertexColor = PackColor(plan.color);
    variant = (variant & ~(kVarUniformColor | kVarTex0)) | kVarVertexColor;
  }
  if (second) {
    variant |= s.secondTex == ESecondTex::Modulate ? kVarModulate : kVarMulAlpha;
    if (s.tex1Transform) variant |= kVarTex1Matrix;
    if (s.tex1Source == ETexSource::CameraSpace) variant |= kVarTex1Camera;
  }
  if (s.flatColor) variant |= kVarFlat;
  if (s.alphaCut > 0.0f) variant |= kVarCut;
  plan.variant = variant;
  return plan;
}

// A software rasteriser keeps a picture on its fast path only while its
// program reads no uniform and no vertex colour: a picture times one
// colour leaves it (a full-screen picture at 45 % alpha cost four times
// the picture alone on llvmpipe). Where the blend can apply the colour,
// the program samples the picture alone and the colour goes in as the
// blend's constant: the picture in place of what lies under, times the
// colour; an opaque picture (or the white texel) over it, the colour
// times its alpha added to what lies under times one minus the alpha;
// or added to it. The same sums, in the rasteriser's own rounding.
void CDeviceGL::ColourInBlend(SPlan& plan, const SDrawState& s) const {
  if (!(plan.variant & kVarUniformColor) || plan.recolour || plan.second || s.flatColor || s.alphaCut > 0.0f)
    return;
  const STextureInfo* tex0 = Info(s.texture0);
  const bool opaque = !tex0 || tex0->kind.opaque;
  const float* c = plan.color;
  int key = 0;
  if (plan.blend == static_cast<int>(EBlend::None)) key = kBlendConstantReplace;
  else if (plan.blend == static_cast<int>(EBlend::Alpha) && opaque) key = kBlendConstantOver;
  else if (plan.blend == static_cast<int>(EBlend::Add) && opaque) key = kBlendConstantAdd;
  else return;
  const bool premultiply = key != kBlendConstantReplace;
  for (int i = 0; i < 3; ++i) plan.blendColor[i] = premultiply ? c[i] * c[3] : c[i];
  plan.blendColor[3] = c[3];
  plan.blend = key;
  plan.variant = (plan.variant & ~kVarUniformColor) | kVarNoColor;
  std::fill(plan.color, plan.color + 4, 1.0f);
}

// One plan for a run of added draws, when it draws the same pixels: every
// draw as the first but for its second stage, which each draw modulates
// the colour with (the same texture, through a matrix of its own) or
// leaves out; at most one draw without it, first.
bool CDeviceGL::PlanAdded(const SDrawState* states, int count, const SAlphaKind& kind, const SVertex* vertices,
                          int vertexCount, SPlan& sum) const {
  if (count < 2 || count > kMaxAddedLayers + 1) return false;
  const uint32_t kSecondBits = kVarModulate | kVarMulAlpha | kVarTex1Matrix | kVarTex1Camera;
  int layers = 0;
  bool base = false;
  SPlan first;
  for (int i = 0; i < count; ++i) {
    const SDrawState& s = states[i];
    const SPlan plan = PlanDraw(s, kind, vertices, vertexCount);
    if (plan.blend != static_cast<int>(EBlend::Add) || (plan.variant & (kVarFlat | kVarCut))) return false;
    if (i == 0) first = plan;
    if ((plan.variant & ~kSecondBits) != (first.variant & ~kSecondBits) || plan.sampler0 != first.sampler0 ||
        !std::equal(plan.color, plan.color + 4, first.color))
      return false;
    if (!plan.second) {
      if (i != 0) return false;
      base = true;
      continue;
    }
    if (s.secondTex != ESecondTex::Modulate || !s.tex1Transform || s.texture1 != states[count - 1].texture1 ||
        s.tex1Source != states[count - 1].tex1Source || s.linearFilter != states[count - 1].linearFilter)
      return false;
    ++layers;
  }
  if (layers == 0 || layers > kMaxAddedLayers) return false;
  const SDrawState& last = states[count - 1];
  sum = first;
  sum.second = true;
  sum.blend = kBlendSum;
  sum.variant = (first.variant & ~kSecondBits) | kVarTex1Matrix |
                (last.tex1Source == ETexSource::CameraSpace ? kVarTex1Camera : 0u) |
                (base ? kVarAddedBase : 0u) | (static_cast<uint32_t>(layers) << kVarAddedShift);
  return true;
}

// Uses the plan's program with the draw's uniforms, textures and state;
// false when the program cannot be built.
bool CDeviceGL::BindDraw(const SPlan& plan, const SDrawState& s, const SVertex* vertices, int vertexCount) {
  SProgram* program = ProgramFor(plan.variant);
  if (!program) return false;
  UseProgram(*program);
  const bool fresh = program->fresh;
  program->fresh = false;
  const bool uniformColor = plan.variant & (kVarUniformColor | kVarNoColor);
  SetMatrix(program->worldViewProj, s.worldViewProj.m, program->lastWorldViewProj, fresh);
  SetMatrix(program->worldView, s.worldView.m, program->lastWorldView, fresh);
  SetMatrix(program->tex0, s.tex0Matrix.m, program->lastTex0, fresh);
  SetMatrix(program->tex1, s.tex1Matrix.m, program->lastTex1, fresh);
  SetVec4(program->colorMul, uniformColor ? plan.color : s.colorMul, program->lastColorMul, fresh);
  SetVec4(program->flatColor, s.flat, program->lastFlat, fresh);
  if (program->alphaCut >= 0 && (fresh || program->lastCut != s.alphaCut)) {
    program->lastCut = s.alphaCut;
    glUniform1f(program->alphaCut, s.alphaCut);
  }

  if (plan.tex0) {
    BindTexture(0, s.texture0);
    BindSampler(0, plan.sampler0);
  } else if (plan.variant & kVarTex0) {
    BindTexture(0, mWhite);
    BindSampler(0, kNearestClamp);
  }
  if (plan.second) {
    BindTexture(1, s.texture1);
    BindSampler(1, s.linearFilter ? kLinearRepeat : kNearestRepeat);
  }

  SetBlend(plan.blend, plan.blendColor);
  SetDepth(s.depthTest, s.depthWrite,
           s.depthTest ? DrawBounds(s.worldViewProj, vertices, vertexCount) : SRect{});
  SetCull(s.cull);
  return true;
}

// The picture lands texel for texel on the pixels: every vertex's pixel
// position (top-left origin) is its texel position plus one whole-pixel
// offset, with no perspective. Nearest sampling then reads exactly the
// texel a linear filter would, and faster.
bool CDeviceGL::IsOneToOne(const zormath::Mat4f& m, const STextureInfo& tex, const SVertex* v, int n) const {
  if (!mHaveViewport || n < 3 || n > 64 || mViewport.width <= 0 || mViewport.height <= 0) return false;
  constexpr float kEps = 1.0f / 512.0f;
  float offX = 0, offY = 0;
  for (int i = 0; i < n; ++i) {
    const float x = v[i].x, y = v[i].y, z = v[i].z;
    const float cw = x * m(0, 3) + y * m(1, 3) + z * m(2, 3) + m(3, 3);
    if (std::fabs(cw - 1.0f) > 1e-6f) return false;
    const float cx = x * m(0, 0) + y * m(1, 0) + z * m(2, 0) + m(3, 0);
    const float cy = x * m(0, 1) + y * m(1, 1) + z * m(2, 1) + m(3, 1);
    const float px = mViewport.x + (cx * 0.5f + 0.5f) * mViewport.width;
    const float py = mViewport.y + (0.5f - cy * 0.5f) * mViewport.height;
    const float dx = px - v[i].u * tex.width, dy = py - v[i].v * tex.height;
    if (i == 0) {
      offX = dx;
      offY = dy;
      if (std::fabs(dx - std::round(dx)) > kEps || std::fabs(dy - std::round(dy)) > kEps) return false;
    } else if (std::fabs(dx - offX) > kEps || std::fabs(dy - offY) > kEps) {
      return false;
    }
  }
  return true;
}

}  // namespace zuzorev::gldevice
