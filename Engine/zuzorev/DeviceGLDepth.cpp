// The depth target: draws that test depth go to a buffer of the device's own.
#include "Engine/zuzorev/DeviceGLDevice.h"

#include <algorithm>
#include <cmath>

#include "Engine/zorlog/LogHere.h"

namespace zuzorev::gldevice {

// The window has no depth buffer (a software rasteriser keeps its fast
// paths only without one). Draws that test depth go to a buffer of ours
// of the same size that has one, and only the pixels they may touch make
// the trip: their rectangle of the frame so far is copied in before they
// draw and back out when a draw that does not test depth follows, a Clear
// or Present comes, or the back buffer is read. The depth buffer is
// cleared to far by the frame's first draw that tests depth and lasts to
// the end of the frame; only as much of it as the frame's draws that test
// depth may touch is cleared, a rectangle that grows as they come (a
// software rasteriser clears what it is asked to, a whole screen of depth
// for two small draws otherwise).
void CDeviceGL::MoveToDepthTarget(const SRect& bounds) {
  if (!mOnDepthTarget) {
    if (!MakeDepthTarget()) return;
    SetScissor(false);
    glBindFramebuffer(GL_FRAMEBUFFER, mDepthFbo);
    mOnDepthTarget = true;
    mBatch = EBatch::None;  // another buffer: the window's batch went to be drawn
    mDepthValid = mDepthDirty = SRect{};
    if (!mDepthClearedThisFrame) {
      mDepthClearedThisFrame = true;
      mDepthCleared = SRect{};
    }
  }
  if (!mDepthCleared.Contains(bounds)) {
    // Nothing was drawn outside the cleared rectangle this frame: the
    // rest of the grown one is cleared around it.
    const SRect grown = mDepthCleared.Union(bounds);
    const SRect& c = mDepthCleared;
    const SRect parts[4] = {c.Empty() ? grown : SRect{grown.x0, grown.y0, grown.x1, c.y0},
                            SRect{grown.x0, c.y1, grown.x1, grown.y1}, SRect{grown.x0, c.y0, c.x0, c.y1},
                            SRect{c.x1, c.y0, grown.x1, c.y1}};
    SetDepthMask(true);
    glClearDepth(1.0);
    SetScissor(true);
    for (int i = 0; i < (c.Empty() ? 1 : 4); ++i) {
      const SRect& r = parts[i];
      if (r.Empty()) continue;
      glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    SetScissor(false);
    mDepthCleared = grown;
  }
  if (!mDepthValid.Contains(bounds)) {
    // What is drawn here so far goes out first, so the window holds the
    // whole frame and the new rectangle comes in from it.
    CopyDepthTarget(mDepthDirty, false);
    mDepthDirty = SRect{};
    mDepthValid = bounds;
    CopyDepthTarget(mDepthValid, true);
  }
  mDepthDirty = mDepthDirty.Union(bounds);
}

// Back to the window; with `keep` what was drawn on the depth target
// goes along.
void CDeviceGL::LeaveDepthTarget(bool keep) {
  if (!mOnDepthTarget) return;
  mOnDepthTarget = false;
  if (keep) CopyDepthTarget(mDepthDirty, false);
  mDepthValid = mDepthDirty = SRect{};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  mBatch = EBatch::None;
}

// Copies a rectangle of colour from the window into the depth target
// (`in`) or back out; the depth target stays bound for drawing.
void CDeviceGL::CopyDepthTarget(const SRect& r, bool in) {
  if (r.Empty()) return;
  SetScissor(false);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, in ? 0 : mDepthFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, in ? mDepthFbo : 0);
  glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, mDepthFbo);
}

// The depth target at the back buffer's size, made when missing or when
// the size changed. False when GL cannot make it.
bool CDeviceGL::MakeDepthTarget() {
  int w = 0, h = 0;
  GetBackBufferSize(w, h);
  if (w <= 0 || h <= 0) return false;
  if (mDepthFbo && mDepthWidth == w && mDepthHeight == h) return true;
  DeleteDepthTarget();
  glGenFramebuffers(1, &mDepthFbo);
  glGenRenderbuffers(1, &mDepthColor);
  glGenRenderbuffers(1, &mDepthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, mDepthColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, mDepthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, mDepthFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mDepthColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepthBuffer);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    zuzorev::LogError(L"GL depth buffer could not be made.");
    DeleteDepthTarget();
    return false;
  }
  mDepthWidth = w;
  mDepthHeight = h;
  return true;
}

// The rectangle of back-buffer pixels (GL's bottom-left origin) a draw's
// vertices may cover, a pixel wider each side; the whole viewport when a
// vertex lies at or behind the eye or there are too many to look at.
SRect CDeviceGL::DrawBounds(const zormath::Mat4f& m, const SVertex* v, int n) const {
  int w = 0, h = 0;
  GetBackBufferSize(w, h);
  const SViewport& vp = mViewport;
  const SRect view{vp.x, h - vp.y - vp.height, vp.x + vp.width, h - vp.y};
  if (!mHaveViewport || n > 4096) return view;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int i = 0; i < n; ++i) {
    const float x = v[i].x, y = v[i].y, z = v[i].z;
    const float cw = x * m(0, 3) + y * m(1, 3) + z * m(2, 3) + m(3, 3);
    if (!(cw > 1e-6f)) return view;
    const float cx = (x * m(0, 0) + y * m(1, 0) + z * m(2, 0) + m(3, 0)) / cw;
    const float cy = (x * m(0, 1) + y * m(1, 1) + z * m(2, 1) + m(3, 1)) / cw;
    if (!std::isfinite(cx) || !std::isfinite(cy)) return view;
    x0 = i == 0 ? cx : std::min(x0, cx);
    x1 = i == 0 ? cx : std::max(x1, cx);
    y0 = i == 0 ? cy : std::min(y0, cy);
    y1 = i == 0 ? cy : std::max(y1, cy);
  }
  // Clip space to pixels, clamped first so no float overflows an int.
  auto px = [&](float c) { return view.x0 + (std::clamp(c, -2.0f, 2.0f) * 0.5f + 0.5f) * vp.width; };
  auto py = [&](float c) { return view.y0 + (std::clamp(c, -2.0f, 2.0f) * 0.5f + 0.5f) * vp.height; };
  const SRect r{static_cast<int>(std::floor(px(x0))) - 1, static_cast<int>(std::floor(py(y0))) - 1,
                static_cast<int>(std::ceil(px(x1))) + 1, static_cast<int>(std::ceil(py(y1))) + 1};
  return r.Intersect(view);
}

void CDeviceGL::DeleteDepthTarget() {
  if (mDepthFbo) glDeleteFramebuffers(1, &mDepthFbo);
  if (mDepthColor) glDeleteRenderbuffers(1, &mDepthColor);
  if (mDepthBuffer) glDeleteRenderbuffers(1, &mDepthBuffer);
  mDepthFbo = mDepthColor = mDepthBuffer = 0;
  mDepthWidth = mDepthHeight = 0;
}

}  // namespace zuzorev::gldevice
