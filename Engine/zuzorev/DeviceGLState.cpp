// GL state set only when it changes, and clearing.
#include "Engine/zuzorev/DeviceGLDevice.h"

#include <algorithm>

namespace zuzorev::gldevice {

// Colour only: the depth buffer is cleared when a pass first tests depth.
void CDeviceGL::Clear(uint32_t color, const SViewport& viewport) {
  if (!mContext) return;
  int w = 0, h = 0;
  GetBackBufferSize(w, h);
  // Resetting the flag makes the next pass that tests depth clear the depth buffer again.
  LeaveDepthTarget(false);
  mDepthClearedThisFrame = false;
  // Everything outside the virtual screen is black; the viewport gets the colour.
  SetScissor(false);
  SetClearColor(0xFF000000u);
  glClear(GL_COLOR_BUFFER_BIT);
  // Only the rgb bits are checked, since SetClearColor forces alpha to 1; a black colour would
  // repeat the first clear.
  if ((color & 0xFFFFFFu) != 0) {
    SetScissor(true);
    // GL rows count from the bottom. With h 600, y 100 and height 200, the lower edge is 600 - 100
    // - 200 = 300.
    glScissor(viewport.x, h - viewport.y - viewport.height, viewport.width, viewport.height);
    SetClearColor(color);
    glClear(GL_COLOR_BUFFER_BIT);
    SetScissor(false);
  }
  mViewport = viewport;
  mHaveViewport = true;
  glViewport(viewport.x, h - viewport.y - viewport.height, viewport.width, viewport.height);
}

void CDeviceGL::UseProgram(const SProgram& p) {
  if (mCache.program == p.id) return;
  mCache.program = p.id;
  glUseProgram(p.id);
}

void CDeviceGL::BindVao(GLuint vao) {
  if (mCache.vao == vao) return;
  mCache.vao = vao;
  glBindVertexArray(vao);
}

void CDeviceGL::BindTexture(int unit, GLuint texture) {
  // A negative activeUnit forces the bind even when the texture matches. glBindTexture acts on the
  // active unit, so the unit is switched first and left there.
  if (mCache.texture[unit] == texture && mCache.activeUnit >= 0) return;
  if (mCache.activeUnit != unit) {
    mCache.activeUnit = unit;
    glActiveTexture(GL_TEXTURE0 + unit);
  }
  mCache.texture[unit] = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
}

void CDeviceGL::BindSampler(int unit, ESampler sampler) {
  // A sampler bound to a unit overrides that texture's own filter and wrap parameters. `sampler`
  // must index within mSamplers.
  if (mCache.sampler[unit] == mSamplers[sampler]) return;
  mCache.sampler[unit] = mSamplers[sampler];
  glBindSampler(static_cast<GLuint>(unit), mSamplers[sampler]);
}

// An EBlend or a kBlend key; `constant` is the constant of a
// kBlendConstant key.
void CDeviceGL::SetBlend(int key, const float* constant) {
  // The constant is checked before the key's early return because the same constant key may come
  // with a new colour. A null constant leaves the last one in place.
  if (key >= kBlendConstantOver && constant &&
      (!mCache.blendColorSet || !std::equal(constant, constant + 4, mCache.blendColor))) {
    mCache.blendColorSet = true;
    std::copy(constant, constant + 4, mCache.blendColor);
    glBlendColor(constant[0], constant[1], constant[2], constant[3]);
  }
  if (mCache.blend == key) return;
  mCache.blend = key;
  if (key >= kBlendConstantOver) {
    glEnable(GL_BLEND);
    // Over gives constant times source plus destination times (1 - constant alpha). Add adds
    // constant times source and keeps destination alpha. The remaining key writes constant times
    // source only.
    if (key == kBlendConstantOver)
      glBlendFuncSeparate(GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_ALPHA, GL_CONSTANT_ALPHA,
                          GL_ONE_MINUS_CONSTANT_ALPHA);
    else if (key == kBlendConstantAdd)
      glBlendFuncSeparate(GL_CONSTANT_COLOR, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_CONSTANT_COLOR, GL_ZERO, GL_CONSTANT_ALPHA, GL_ZERO);
    return;
  }
  if (key == kBlendSum) {  // the colour as it comes, added; alpha kept as additive passes keep it
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    return;
  }
  switch (static_cast<EBlend>(key)) {
    case EBlend::None: glDisable(GL_BLEND); break;
    case EBlend::Alpha:
      glEnable(GL_BLEND);
      // Colour blends by source alpha, and alpha becomes srcA + dstA(1 - srcA), so 0.5 over 0.5
      // gives 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case EBlend::Add:
      glEnable(GL_BLEND);
      // Destination alpha is kept, and the colour gains source times its alpha, as the shader's
      // Added models.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

void CDeviceGL::SetDepthMask(bool on) {
  if (mCache.depthMask == static_cast<int>(on)) return;
  mCache.depthMask = on;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
}

// `bounds`: the pixels a draw that tests depth may touch.
void CDeviceGL::SetDepth(bool test, bool write, const SRect& bounds) {
  if (test) MoveToDepthTarget(bounds);
  else LeaveDepthTarget(true);
  if (mCache.depthTest != static_cast<int>(test)) {
    mCache.depthTest = test;
    if (test) {
      glEnable(GL_DEPTH_TEST);
      // LEQUAL lets a later pass over the same geometry at equal depth pass the test.
      glDepthFunc(GL_LEQUAL);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
  }
  // Masking when not testing keeps the cache matching what is written, since GL writes no depth
  // with the test off.
  SetDepthMask(test && write);
}

void CDeviceGL::SetCull(ECull cull) {
  if (mCache.cull == static_cast<int>(cull)) return;
  mCache.cull = static_cast<int>(cull);
  if (cull == ECull::None) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // With Clockwise, counter-clockwise triangles are front, so clockwise ones are culled.
    // Otherwise counter-clockwise ones are culled.
    glFrontFace(cull == ECull::Clockwise ? GL_CCW : GL_CW);
  }
}

void CDeviceGL::SetScissor(bool on) {
  if (mCache.scissor == static_cast<int>(on)) return;
  mCache.scissor = on;
  if (on) glEnable(GL_SCISSOR_TEST);
  else glDisable(GL_SCISSOR_TEST);
}

// The flag makes the first call always set the colour. Colours are 0xAARRGGBB with alpha ignored,
// so 0xFF336699 becomes (0.2, 0.4, 0.6, 1).
void CDeviceGL::SetClearColor(uint32_t color) {
  if (mCache.clearColorSet && mCache.clearColor == color) return;
  mCache.clearColorSet = true;
  mCache.clearColor = color;
  glClearColor(((color >> 16) & 255) / 255.0f, ((color >> 8) & 255) / 255.0f, (color & 255) / 255.0f, 1.0f);
}

}  // namespace zuzorev::gldevice
