// Public face of the device: opening and closing, the surface size,
// presenting a frame, the kept layer and reading pixels back.
#include "Engine/zuzorev/DeviceGLDevice.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Engine/zorlog/LogHere.h"

namespace zuzorev {

// Keeps the GL driver libraries that SDL loaded mapped until the process
// ends (SDL unloads them at shut-down): allocations a driver keeps for the
// whole run then stay reachable instead of showing up as leaks of an
// unknown module in leak checkers.
void PinLoadedGLDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        if (!name || !*name) return 0;
        for (const char* part : {"_dri.so", "libEGL_", "libGLX_", "libglapi", "libgallium"})
          if (std::strstr(name, part)) dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace zuzorev

namespace zuzorev::gldevice {

bool CDeviceGL::Open(SDL_Window* window, int) {
  Close();
  if (!window) return false;
  mWindow = window;
  mContext = SDL_GL_CreateContext(window);
  if (!mContext) {
    zuzorev::LogError(L"Create GL context: %hs", SDL_GetError());
    mWindow = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(window, mContext);
  SDL_GL_SetSwapInterval(0);  // the game paces its own frames
  mSurfaceQuery = ChooseSurfaceQuery(window, mContext);
  mSurfaceKnown = false;
  const char* driver = SDL_GetCurrentVideoDriver();
  mFlushOnPresent = driver && std::strcmp(driver, "offscreen") == 0;
  PinLoadedGLDrivers();
  if (!BuildPipeline()) {
    Close();
    return false;
  }
  return true;
}

void CDeviceGL::Close() {
  if (!mContext) return;
  SDL_GL_MakeCurrent(mWindow, mContext);
  for (auto& [id, info] : mTextures) {
    GLuint t = id;
    glDeleteTextures(1, &t);
  }
  mTextures.clear();
  for (auto& [id, g] : mGeometry) DeleteGeometry(g);
  mGeometry.clear();
  for (auto& [variant, p] : mPrograms)
    if (p.id) glDeleteProgram(p.id);
  mPrograms.clear();
  if (mSamplers[0]) glDeleteSamplers(kSamplerCount, mSamplers);
  std::fill(std::begin(mSamplers), std::end(mSamplers), 0u);
  mOnDepthTarget = mDepthClearedThisFrame = false;
  mDepthValid = mDepthDirty = SRect{};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  DeleteDepthTarget();
  DropLayer();
  if (mWhite) glDeleteTextures(1, &mWhite);
  if (mStreamVbo) glDeleteBuffers(1, &mStreamVbo);
  if (mStreamEbo) glDeleteBuffers(1, &mStreamEbo);
  if (mStreamVao) glDeleteVertexArrays(1, &mStreamVao);
  mWhite = mStreamVbo = mStreamEbo = mStreamVao = 0;
  SDL_GL_DeleteContext(mContext);
  mContext = nullptr;
  mWindow = nullptr;
  mSurfaceKnown = false;
  mCache = SCache{};
}

// The size of the surface GL really draws to. SDL's drawable size is its
// own account of the window, which on X11 runs ahead of the real window
// until (or unless) the window manager carries out a resize or a
// full-screen request; a viewport made for that account lands offset and
// clipped. On X11 asking is a round trip to the server: the answer is kept
// from frame to frame while SDL's account of the window agrees with it
// (Present).
void CDeviceGL::GetBackBufferSize(int& width, int& height) const {
  width = height = 0;
  if (!mWindow) return;
  if (mSurfaceKnown) {
    width = mSurfaceWidth;
    height = mSurfaceHeight;
    return;
  }
  if (mSurfaceQuery == ESurfaceQuery::Sdl || SDL_GL_GetCurrentContext() != mContext ||
      !QueryCurrentSurface(mSurfaceQuery, width, height))
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
  mSurfaceWidth = width;
  mSurfaceHeight = height;
  mSurfaceKnown = true;
}

void CDeviceGL::Present() {
  LeaveDepthTarget(true);
  mDepthClearedThisFrame = false;
  if (mWindow && mContext) SDL_GL_SwapWindow(mWindow);
  mBatch = EBatch::None;
  // SDL's offscreen driver swaps nothing, and a software rasteriser keeps
  // what was drawn queued until something waits for it (or drops it
  // unseen under the next frame's opaque picture): the frame is sent on
  // to be drawn as a window's swap would send it, so what benches time is
  // what a window shows.
  if (mFlushOnPresent) glFlush();
  ++mFrame;
  if (mFrame % 256 == 0) DropIdleGeometry();
  // The surface is asked again when SDL's account of the window differs
  // from its last answer (a resize or a full-screen request on its way)
  // and now and then besides, for a change SDL has not heard of.
  int sdlWidth = 0, sdlHeight = 0;
  if (mWindow) SDL_GL_GetDrawableSize(mWindow, &sdlWidth, &sdlHeight);
  if (sdlWidth != mSurfaceWidth || sdlHeight != mSurfaceHeight || mFrame % kSurfaceRecheckFrames == 0)
    mSurfaceKnown = false;
}

// The layer is a texture of the back buffer's size, filled by a copy of
// the back buffer and drawn back as one opaque quad sampled nearest over
// the whole back buffer: the draw a software rasteriser fills fastest.
bool CDeviceGL::KeepLayer() {
  if (!mContext) return false;
  int w = 0, h = 0;
  GetBackBufferSize(w, h);
  if (w <= 0 || h <= 0) return false;
  LeaveDepthTarget(true);
  if (!mLayer || mLayerWidth != w || mLayerHeight != h) {
    DropLayer();
    glGenTextures(1, &mLayer);
    BindTexture(0, mLayer);
    // Unsized, as the pictures are: the driver keeps B, G, R, A, the
    // order its fastest path samples.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    mLayerWidth = w;
    mLayerHeight = h;
  } else {
    BindTexture(0, mLayer);
  }
  SetScissor(false);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
  mBatch = EBatch::None;  // reading the back buffer drew what was handed over
  return true;
}

bool CDeviceGL::DrawLayer(const SViewport& viewport) {
  if (!mContext || !mLayer) return false;
  int w = 0, h = 0;
  GetBackBufferSize(w, h);
  if (w != mLayerWidth || h != mLayerHeight) return false;
  SProgram* program = ProgramFor(kVarTex0 | kVarNoColor);
  if (!program) return false;
  // As after the Clear that began what the layer stands for.
  LeaveDepthTarget(false);
  mDepthClearedThisFrame = false;
  SetScissor(false);
  glViewport(0, 0, w, h);
  UseProgram(*program);
  const bool fresh = program->fresh;
  program->fresh = false;
  SetMatrix(program->worldViewProj, zormath::Mat4f::Identity().m, program->lastWorldViewProj, fresh);
  BindTexture(0, mLayer);
  BindSampler(0, kNearestClamp);
  SetBlend(static_cast<int>(EBlend::None));
  SetDepth(false, false, SRect{});
  SetCull(ECull::None);
  // Clip space corners, texture rows bottom-up as GL copied them; two
  // listed triangles, so the rasteriser sees the rectangle.
  const SVertex quad[4] = {{-1, -1, 0.5f, 0xFFFFFFFFu, 0, 0}, {1, -1, 0.5f, 0xFFFFFFFFu, 1, 0},
                           {-1, 1, 0.5f, 0xFFFFFFFFu, 0, 1}, {1, 1, 0.5f, 0xFFFFFFFFu, 1, 1}};
  const uint32_t indices[6] = {0, 1, 2, 2, 1, 3};
  BindVao(mStreamVao);
  const GLint base = Stream(quad, 4);
  const void* offset = StreamIndices(indices, 6);
  KeepBatchApart(EScreenShape::Rectangle);
  glDrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_INT, const_cast<void*>(offset), base);
  mViewport = viewport;
  mHaveViewport = true;
  glViewport(viewport.x, h - viewport.y - viewport.height, viewport.width, viewport.height);
  return true;
}

void CDeviceGL::DropLayer() {
  if (!mLayer) return;
  for (GLuint& bound : mCache.texture)
    if (bound == mLayer) bound = 0;
  if (mContext) glDeleteTextures(1, &mLayer);
  mLayer = 0;
  mLayerWidth = mLayerHeight = 0;
}

bool CDeviceGL::ReadPixels(int x, int y, int width, int height, std::vector<uint32_t>& out) {
  out.clear();
  if (!mContext || width <= 0 || height <= 0) return false;
  int w = 0, h = 0;
  GetBackBufferSize(w, h);
  if (x < 0 || y < 0 || x + width > w || y + height > h) return false;
  LeaveDepthTarget(true);
  std::vector<uint32_t> raw(static_cast<size_t>(width) * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(x, h - y - height, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, raw.data());
  mBatch = EBatch::None;
  out.resize(raw.size());
  for (int row = 0; row < height; ++row)  // GL rows run bottom-up
    std::copy_n(raw.begin() + static_cast<size_t>(height - 1 - row) * width, width,
                out.begin() + static_cast<size_t>(row) * width);
  return true;
}

}  // namespace zuzorev::gldevice

namespace zuzorev {

std::unique_ptr<IDevice> CreateGLDevice() { return std::make_unique<gldevice::CDeviceGL>(); }

void PrepareGLWindowAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // No depth buffer on the window: a software rasteriser draws faster
  // without one; a frame with a pass that tests depth draws into a buffer
  // of the device's own that has one.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // Mesa's software rasteriser starts a thread per CPU. For frames of this
  // size waking them and handing out tiles costs more CPU than it saves,
  // and even one thread of its own beside the game's does: a frame takes
  // as long either way (the story's replay runs in the same wall time) and
  // handing it over costs 7-15 % more CPU.
  // With 0 it draws on the game's thread. The driver reads this when it
  // loads, with the first GL window; a value the user set stays, and other
  // drivers ignore it.
  setenv("LP_NUM_THREADS", "0", 0);
}

}  // namespace zuzorev
