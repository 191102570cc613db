#pragma once
// The GL device: OpenGL 3.3 core through SDL2 and libepoxy. One small
// shader pair, compiled in variants, draws every mesh the render system
// hands over: texture times vertex colour times material colour, a
// transform of the texture coordinates on each of two stages (stage 1 may
// take camera-space positions), a second texture that modulates colour or
// alpha, alpha-cut masks and flat silhouettes; blending, depth and culling
// are plain GL state set from the draw's render state. It is built to be
// cheap on a software rasteriser too: each draw runs only the shader code
// its state needs, pictures drawn texel for pixel are sampled nearest,
// opaque draws skip blending, the depth buffer is cleared only for passes
// that test depth, mesh parts stay on the device and GL state is set only
// when it changes.
//
// The device is one class spread over files by concern (see each file's
// first line); this header is theirs alone.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Engine/zuzorev/Device.h"
#include "Engine/zuzorev/DeviceGLPrograms.h"
#include "Engine/zuzorev/DeviceGLTexels.h"
#include "Engine/zuzorev/ScreenRect.h"

namespace zuzorev::gldevice {

// Where the size of the surface GL draws to comes from.
enum class ESurfaceQuery { Sdl, Glx, Egl };
// Which query answers for the context current on this thread (ours).
ESurfaceQuery ChooseSurfaceQuery(SDL_Window* window, SDL_GLContext context);
// The current surface's size in pixels; false when it cannot be asked.
bool QueryCurrentSurface(ESurfaceQuery query, int& width, int& height);

// Plain draws of at most this many vertices go streamed with their colour
// in them.
constexpr int kMaxRecoloured = 64;

// Sampler objects: filter and edge of a stage.
enum ESampler { kLinearRepeat, kNearestRepeat, kNearestClamp, kLinearClamp, kSamplerCount };

// Vertices kept on the device for a mesh part, while its generation holds.
struct SGeometry {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint64_t generation = 0;
  int vertexCount = 0, indexCount = 0;
  SAlphaKind kind;  // of the vertex colours
  uint64_t lastUsed = 0;  // frame
};

// A rectangle of pixels, x0, y0 in and x1, y1 out.
struct SRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  bool Contains(const SRect& r) const {
    return r.Empty() || (!Empty() && r.x0 >= x0 && r.y0 >= y0 && r.x1 <= x1 && r.y1 <= y1);
  }
  SRect Union(const SRect& r) const {
    if (Empty()) return r;
    if (r.Empty()) return *this;
    return {std::min(x0, r.x0), std::min(y0, r.y0), std::max(x1, r.x1), std::max(y1, r.y1)};
  }
  SRect Intersect(const SRect& r) const {
    const SRect i{std::max(x0, r.x0), std::max(y0, r.y0), std::min(x1, r.x1), std::min(y1, r.y1)};
    return i.Empty() ? SRect{} : i;
  }
};

constexpr GLsizeiptr kStreamVertexBytes = 4 << 20;
constexpr GLsizeiptr kStreamIndexBytes = 1 << 20;
constexpr uint64_t kGeometryIdleFrames = 600;
// Frames between two questions of the surface's size while nothing changed.
constexpr uint64_t kSurfaceRecheckFrames = 30;

// Where a draw's vertices are on the device.
struct SSource {
  GLenum mode = GL_TRIANGLES;
  bool indexed = false;
  int vertexCount = 0, indexCount = 0;
  GLint baseVertex = 0;
  const void* indexOffset = nullptr;
  SAlphaKind kind;  // of the vertex colours
};

// How a draw is drawn: its program, its colour, its blend and sampling.
struct SPlan {
  uint32_t variant = 0;
  float color[4] = {1, 1, 1, 1};  // the colour uniform
  int blend = 0;  // EBlend, or one of the kBlend keys below
  float blendColor[4] = {0, 0, 0, 0};  // the constant of a kBlendConstant key
  ESampler sampler0 = kLinearRepeat;
  bool tex0 = false, second = false;
  bool recolour = false;  // the streamed vertices carry `vertexColor`
  uint32_t vertexColor = 0;
};
constexpr int kBlendSum = 3;
// The draw's one colour as the blend's constant, the program the picture
// alone: over what lies under (alpha blended), added to it, or in place
// of it.
constexpr int kBlendConstantOver = 4;
constexpr int kBlendConstantAdd = 5;
constexpr int kBlendConstantReplace = 6;

// What the rasteriser was handed since it last drew on the window: a
// batch of screen rectangles or one with other triangles (see
// ScreenRect.h). Each goes to it apart, so the rectangles keep the fast
// path in the tiles a slanted sprite or a mesh shares with them, and a
// draw is filled the same way whatever lies near it. A draw that covers
// nothing joins either. A buffer with depth has no fast path: draws on
// the depth target are not sorted.
enum class EBatch { None, Rectangles, Triangles };

// GL state as last set, so each call that would repeat it is skipped.
struct SCache {
  GLuint program = 0, vao = 0;
  int activeUnit = -1;
  GLuint texture[2] = {0, 0};
  GLuint sampler[2] = {0, 0};
  int blend = -1;  // SetBlend's key, -1 unknown
  int depthTest = -1, depthMask = -1, cull = -1, scissor = -1;
  uint32_t clearColor = 0;
  bool clearColorSet = false;
  float blendColor[4] = {};
  bool blendColorSet = false;
};

// A buffer written front to back by the draws of the moment.
struct SStream {
  GLenum target = GL_ARRAY_BUFFER;
  GLuint buffer = 0;
  GLsizeiptr used = 0, capacity = 0;
};

class CDeviceGL : public IDevice {
 public:
  ~CDeviceGL() override { Close(); }

  bool Open(SDL_Window* window, int) override;
  void Close() override;
  void GetBackBufferSize(int& width, int& height) const override;
  uint32_t CreateTexture(int width, int height, const uint32_t* texels) override;
  void UpdateTexture(uint32_t id, int width, int height, const uint32_t* texels) override;
  void DeleteTexture(uint32_t id) override;
  void Clear(uint32_t color, const SViewport& viewport) override;
  void Draw(int primitive, const SVertex* vertices, int vertexCount, const uint32_t* indices, int indexCount,
            const SDrawState& s, const SGeometryKey& key) override;
  void DrawAdded(int primitive, const SVertex* vertices, int vertexCount, const uint32_t* indices, int indexCount,
                 const SDrawState* states, int count, const SGeometryKey& key) override;
  void Present() override;
  bool KeepLayer() override;
  bool DrawLayer(const SViewport& viewport) override;
  void DropLayer() override;
  bool ReadPixels(int x, int y, int width, int height, std::vector<uint32_t>& out) override;
  bool IsHeadless() const override { return false; }
  void SetBackBufferSize(int, int) override {}  // follows the window
  long long AddedRuns() const override { return mAddedRuns; }

 private:

  // DeviceGLTextures.cpp: textures.
  const STextureInfo* Info(uint32_t id) const;

  // DeviceGLDraw.cpp: draws.
  const SDrawState& FoldPlainTexture(const SDrawState& s, SDrawState& folded) const;
  void KeepBatchApart(EScreenShape shape);
  void Submit(const SSource& src);
  SPlan PlanDraw(const SDrawState& s, const SAlphaKind& vertexKind, const SVertex* vertices, int vertexCount,
                 bool recolour = false) const;
  void ColourInBlend(SPlan& plan, const SDrawState& s) const;
  bool PlanAdded(const SDrawState* states, int count, const SAlphaKind& kind, const SVertex* vertices,
                 int vertexCount, SPlan& sum) const;
  bool BindDraw(const SPlan& plan, const SDrawState& s, const SVertex* vertices, int vertexCount);
  bool IsOneToOne(const zormath::Mat4f& m, const STextureInfo& tex, const SVertex* v, int n) const;

  // DeviceGLStreams.cpp: vertices and indices.
  SSource BindVertices(int primitive, const SVertex* vertices, int vertexCount, const uint32_t* indices,
                       int indexCount, const SGeometryKey& key);
  static void SetVertexLayout();
  SGeometry& GeometryFor(const SGeometryKey& key, const SVertex* vertices, int vertexCount, const uint32_t* indices,
                         int indexCount);
  void DeleteGeometry(SGeometry& g);
  void DropIdleGeometry();
  static GLintptr Write(SStream& stream, const void* data, GLsizeiptr bytes);
  GLint Stream(const SVertex* vertices, int count);
  const void* StreamIndices(const uint32_t* indices, int count);

  // DeviceGLState.cpp: GL state set only when it changes.
  void UseProgram(const SProgram& p);
  void BindVao(GLuint vao);
  void BindTexture(int unit, GLuint texture);
  void BindSampler(int unit, ESampler sampler);
  void SetBlend(int key, const float* constant = nullptr);
  void SetDepthMask(bool on);
  void SetDepth(bool test, bool write, const SRect& bounds);
  void SetCull(ECull cull);
  void SetScissor(bool on);
  void SetClearColor(uint32_t color);

  // DeviceGLDepth.cpp: the depth target.
  void MoveToDepthTarget(const SRect& bounds);
  void LeaveDepthTarget(bool keep);
  void CopyDepthTarget(const SRect& r, bool in);
  bool MakeDepthTarget();
  SRect DrawBounds(const zormath::Mat4f& m, const SVertex* v, int n) const;
  void DeleteDepthTarget();

  // DeviceGLPrograms.cpp: programs and shaders.
  bool BuildPipeline();
  SProgram* ProgramFor(uint32_t variant);

  SDL_Window* mWindow = nullptr;
  SDL_GLContext mContext = nullptr;
  ESurfaceQuery mSurfaceQuery = ESurfaceQuery::Sdl;
  std::unordered_map<uint32_t, SProgram> mPrograms;
  long long mAddedRuns = 0;
  GLuint mSamplers[kSamplerCount] = {};
  GLuint mStreamVao = 0, mStreamVbo = 0, mStreamEbo = 0, mWhite = 0;
  SStream mStreamVertices, mStreamIndices;
  std::unordered_map<uint32_t, STextureInfo> mTextures;
  std::vector<uint32_t> mStripIndices;
  std::unordered_map<uint64_t, SGeometry> mGeometry;
  SCache mCache;
  SViewport mViewport;
  bool mHaveViewport = false;
  GLuint mDepthFbo = 0, mDepthColor = 0, mDepthBuffer = 0;
  int mDepthWidth = 0, mDepthHeight = 0;
  bool mOnDepthTarget = false;
  bool mDepthClearedThisFrame = false;
  SRect mDepthValid;  // where the depth target's colour is the window's
  SRect mDepthDirty;  // what was drawn there and is not yet on the window
  SRect mDepthCleared;  // where the depth buffer was cleared this frame
  uint64_t mFrame = 0;
  bool mFlushOnPresent = false;  // the surface's swap draws nothing
  EBatch mBatch = EBatch::None;
  std::vector<SVertex> mRecoloured;  // a streamed draw's vertices given its one colour
  GLuint mLayer = 0;  // the kept picture of the back buffer
  int mLayerWidth = 0, mLayerHeight = 0;
  // The surface's size as last asked of the window system (see
  // GetBackBufferSize).
  mutable int mSurfaceWidth = 0, mSurfaceHeight = 0;
  mutable bool mSurfaceKnown = false;
};

}  // namespace zuzorev::gldevice
