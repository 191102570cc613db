/*
 * Spawns short-lived sprite highlights at random points of a point mesh and draws them as textured
 * quads from one vertex buffer. Load reads the properties, loads the companion model and the point
 * set, sizes the record pool and the buffer, and writes the fixed texture coordinates once.
 * Load(flags) copies the model's first texture. Update ages and retires records, then births new
 * ones at a steady interval driven by mBirthTimer. WriteVertices rewrites position and colour for
 * the first mActive records, which are the living ones, and Render draws them as two triangles
 * each.
 */
#include "Objects/ROBliki.h"

#include <cmath>
#include <cstring>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Objects/ObjectSupport.h"
#include "Platform/Random.h"

namespace {

constexpr uint32_t kModelFlags = 8;
constexpr uint32_t kPointFlags = 0x0FFFFFFF;
// Far more highlights than any point set asks for would only eat memory.
constexpr int32_t kMaxCapacity = 65536;
// Births handled in one update at most; a frame longer than that many
// birth intervals drops the rest of its time.
constexpr int kMaxBirthsPerUpdate = 4096;
constexpr int kPrimitiveTriangleList = 4;
constexpr uint32_t kSpriteColor = 0x00FFFFFFu;
constexpr int kStateSpecular = 29;
constexpr int kStateLighting = 137;

// Texture coordinates and the corner of each of the six vertices.
constexpr float kU[CROBliki::kVerticesPerBlik] = {0, 0, 1, 1, 1, 0};
constexpr float kV[CROBliki::kVerticesPerBlik] = {0, 1, 1, 1, 0, 0};
// Two triangles per highlight: corners (1,1), (1,-1), (-1,-1) and (-1,-1), (-1,1), (1,1) in x and
// z, each paired with its u and v from kU and kV.
constexpr float kSideX[CROBliki::kVerticesPerBlik] = {1, 1, -1, -1, -1, 1};
constexpr float kSideZ[CROBliki::kVerticesPerBlik] = {1, -1, -1, -1, 1, 1};

// The point file beside a model file: its last letter made P.
std::wstring PointFileOf(const std::wstring& modelFile) {
  std::wstring file = modelFile;
  // The last character of the name becomes P, so a model file name ending in M gives the same name
  // ending in P. An empty name stays empty.
  if (!file.empty()) file.back() = L'P';
  return file;
}

// Copied byte-wise because vertex fields sit at fixed byte offsets inside an untyped buffer.
void PutFloat(uint8_t* at, float value) { std::memcpy(at, &value, sizeof value); }
void PutColor(uint8_t* at, uint32_t value) { std::memcpy(at, &value, sizeof value); }

}  // namespace

CROBliki::CROBliki(rovovoz::CGameCore* core) : rovovoz::CBaseGeometryObject(core) {}

CROBliki::~CROBliki() { Release(0); }

int32_t CROBliki::Load(uint32_t flags) {
  mBirthTimer = 0.0f;
  if (mModel) {
    mModel->Load(flags);
    // The sprites use the model's first texture; without one, mTexture keeps what it had.
    if (const zuzorev::CTexture* texture = mModel->GetMesh()->GetTexture(0, 0)) mTexture = *texture;
  }
  return 1;
}

int32_t CROBliki::UnLoad(uint32_t flags) { return mModel ? mModel->UnLoad(flags) : 1; }

int32_t CROBliki::Load(const TiXmlElement* properties, const std::wstring& modelFile, uint32_t flags) {
  // Loaded again: what the last load made is let go first.
  Release(0);
  zuzorev::CRenderSystem* render = objects::RenderOf(mCore);
  std::wstring name;
  // Model and points load only when NameModel is given. Without them Update finds no point, so no
  // highlight is ever placed.
  if (objects::ReadText(properties, "NameModel", name)) {
    mModel = objects::LoadStaticModel(mCore, objects::TextOr(properties, "FileModel", modelFile), name,
                                      flags | kModelFlags);
    std::wstring spline;
    objects::ReadText(properties, "NameSpline", spline);
    mPoints = new zuzorev::CMeshPoint();
    const std::wstring pointFile = objects::TextOr(properties, "FileModelP", PointFileOf(modelFile));
    // A point set that cannot be loaded is dropped and leaves mPoints null.
    if (!render || render->LoadMesh(pointFile, *mPoints, spline, kPointFlags, 0) < 0) {
      delete mPoints;
      mPoints = nullptr;
    }
  }
  if (mModel) {
    mModel->SetRender2D(0);
    mModel->GetMesh()->SetAllSmooth(0);
  }
  objects::ReadFloat(properties, "T", mT);
  // ProcentVisible is a percentage: 50 becomes 0.5.
  if (objects::ReadFloat(properties, "ProcentVisible", mVisibleShare)) mVisibleShare /= 100.0f;
  objects::ReadFloat(properties, "Alpha", mEffectAlpha);
  objects::ReadFloat(properties, "MinScale", mMinScale);
  objects::ReadFloat(properties, "MaxScale", mMaxScale);
  mActive = 0;
  // A highlight that never ages out would never let another be born.
  if (!(mT > 0.0f))
    zuzorev::LogError(L"ROBliki T = %f: a highlight must live above 0 s, none is born", static_cast<double>(mT));

  if (mPoints) {
    const int count = mPoints->GetCountPoint();
    const float wanted = static_cast<float>(count) * mVisibleShare;
    // Example: 200 points at share 0.5 give 100 records. Without points, mCapacity keeps its
    // current value.
    mCapacity = wanted > 0.0f ? static_cast<int32_t>(std::fmin(wanted, static_cast<float>(kMaxCapacity))) : 0;
    for (int i = 0; i < count; ++i) {
      const float y = mPoints->GetPoint(i, 0).y;
      // The first point seeds both bounds, so their starting values never count.
      if (i == 0 || y > mHighestY) mHighestY = y;
      if (i == 0 || y < mLowestY) mLowestY = y;
    }
  }
  mBliki.assign(static_cast<size_t>(mCapacity), SBlikRecord{});
  const float perLife = static_cast<float>(mCapacity) * mVisibleShare;
  // About mCapacity * mVisibleShare highlights are born per lifetime T, so about that many live at
  // once. Example: T 0.3 s, 100 records and share 0.5 give one birth every 0.006 s and about 50
  // alive.
  mBirthInterval = mT > 0.0f && perLife > 0.0f ? mT / perLife : 0.0f;
  if (render) {
    mDeclaration = render->GetDeclarationID(L"XYZDiffuseTex1");
    mRenderSeting = render->GetRenderSetingID(L"MT_PARTICLE");
  }
  if (mModel) {
    const zuzorev::SAABBox box = mModel->GetAABBox(1);
    // Half the model's z depth is each sprite's half size before height scaling.
    mRadius = (box.Max.z - box.Min.z) * 0.5f;
  }
  if (render && mCapacity > 0) {
    // Six 24-byte vertices per record: position at bytes 0 to 11, colour at 12, u and v at 16 and
    // 20.
    mVertexBuffer = render->CreateVertexBuffer(static_cast<uint32_t>(mCapacity) * kVerticesPerBlik * kVertexSize,
                                               kVertexSize, 0, kVertexFormat, 1);
    if (mVertexBuffer) {
      uint8_t* bytes = mVertexBuffer->MutableBytes();
      // Texture coordinates never change, so they are written only here; WriteVertices fills
      // position and colour alone.
      for (int i = 0; i < mCapacity * kVerticesPerBlik; ++i) {
        const int k = i % kVerticesPerBlik;
        PutFloat(bytes + i * kVertexSize + 16, kU[k]);
        PutFloat(bytes + i * kVertexSize + 20, kV[k]);
      }
    }
  }
  return 0;
}

int32_t CROBliki::Update(float dt, rovovoz::CMouseCursor*) {
  // Walks down from the top, so the record swapped into slot i from mActive - 1 has already been
  // aged in this call. A dead record is moved past the end of the living range.
  for (int i = mActive - 1; i >= 0; --i) {
    SBlikRecord& blik = mBliki[static_cast<size_t>(i)];
    blik.mAge += dt;
    if (blik.mAge > mT) {
      std::swap(blik, mBliki[static_cast<size_t>(mActive - 1)]);
      --mActive;
    }
  }
  mBirthTimer += dt;
  const float perLife = static_cast<float>(mCapacity) * mVisibleShare;
  const int pointCount = mPoints ? mPoints->GetCountPoint() : 0;
  if (mT > 0.0f && perLife > 0.0f) {
    mBirthInterval = mT / perLife;
    int births = 0;
    // Example: a 0.006 s interval and a 0.02 s frame give three births and leave 0.002 s for the
    // next update.
    while (mBirthTimer > mBirthInterval) {
      // Past kMaxBirthsPerUpdate births the remaining time is dropped, and only the remainder of
      // one interval is kept.
      if (++births > kMaxBirthsPerUpdate) {
        mBirthTimer = std::fmod(mBirthTimer, mBirthInterval);
        break;
      }
      mBirthTimer -= mBirthInterval;
      // With no points, time is still consumed here, so it cannot pile up.
      if (pointCount <= 0) continue;
      const zormath::Vec3f point = mPoints->GetPoint(Platform::Random() % pointCount, 1);
      // A birth while the pool is full is lost, not queued.
      if (mActive < mCapacity) mBliki[static_cast<size_t>(mActive++)] = SBlikRecord{point, 0.0f};
    }
  }
  // A non-finite timer would stop births for good, so it restarts from zero.
  if (!std::isfinite(mBirthTimer)) mBirthTimer = 0.0f;
  if (mActive > 0) WriteVertices();
  return 0;
}

void CROBliki::WriteVertices() {
  if (!mVertexBuffer) return;
  const zormath::Mat4f& world = GetWorldMatrix3D();
  // Only the world translation in x and z is added. The sprites keep their point's y and ignore
  // the rest of the world matrix.
  const float worldX = world(3, 0);
  const float worldZ = world(3, 2);
  // Height scaling needs both a scale range and a height range. Otherwise every sprite uses
  // mMinScale, and the division below is never reached with a near-zero height range.
  const bool scaled = mMaxScale - mMinScale > 0.01f && std::fabs(mHighestY - mLowestY) > 0.01f;
  uint8_t* bytes = mVertexBuffer->MutableBytes();
  for (int i = 0; i < mActive; ++i) {
    const SBlikRecord& blik = mBliki[static_cast<size_t>(i)];
    const float f = blik.mAge / mT;
    float s = mMinScale;
    if (scaled) {
      // Example: MinScale 1, MaxScale 2 and a point halfway between mLowestY and mHighestY give s
      // = 1.5.
      float g = (blik.mPosition.y - mLowestY) / (mHighestY - mLowestY);
      g = g < 0.0f ? 0.0f : (g > 1.0f ? 1.0f : g);
      s = (1.0f - g) * mMinScale + mMaxScale * g;
    }
    const float h = s * mRadius;
    // Brightest at half its life.
    const float b = f * (1.0f - f) * 4.0f * mEffectAlpha * mObjectAlpha;
    uint32_t alpha = 0;
    // b = 4f(1 - f) reaches 1 at f = 0.5 before the alphas. Example: f 0.25 and mEffectAlpha 0.25
    // give b = 0.1875 and alpha 48.
    if (b >= 1.0f)
      alpha = 255;
    else if (b > 0.0f)
      alpha = static_cast<uint32_t>(b * 255.0f + 0.5f);
    // The sprite keeps its texture's colour: our particle setting multiplies
    // the texture by the vertex colour, so the colour is white and only its
    // alpha carries the brightness.
    const uint32_t color = (alpha << 24) | kSpriteColor;
    for (int k = 0; k < kVerticesPerBlik; ++k) {
      uint8_t* v = bytes + (i * kVerticesPerBlik + k) * kVertexSize;
      PutFloat(v, blik.mPosition.x + worldX + kSideX[k] * h);
      PutFloat(v + 4, blik.mPosition.y);
      PutFloat(v + 8, blik.mPosition.z + worldZ + kSideZ[k] * h);
      PutColor(v + 12, color);
    }
  }
}

int32_t CROBliki::Render() {
  zuzorev::CRenderSystem* render = objects::RenderOf(mCore);
  if (mActive <= 0 || !render || !mVertexBuffer) return 0;
  render->SetTransformIdentity();
  render->BindDeclaration(mDeclaration);
  render->BindRenderSeting(mRenderSeting, 1, 0);
  render->SetVertexBuffer(0, mVertexBuffer, 0);
  render->SetRenderState(kStateSpecular, 0);
  render->BindTexture(0, mTexture);
  // Two triangles per living highlight, matching the six vertices WriteVertices filled for each.
  render->DrawPrimitive(kPrimitiveTriangleList, 0, mActive * 2);
  render->SetRenderState(kStateLighting, 1);
  return 0;
}

int32_t CROBliki::Release(uint32_t) {
  delete mModel;
  mModel = nullptr;
  delete mPoints;
  mPoints = nullptr;
  mBliki.clear();
  mActive = 0;
  // The buffer's own release runs before the object itself is deleted.
  if (mVertexBuffer) mVertexBuffer->Release(0);
  delete mVertexBuffer;
  mVertexBuffer = nullptr;
  mTexture.Release(1);
  return 0;
}

void CROBliki::UpdateTempMatrix() {
  rovovoz::CBaseGeometryObject::UpdateTempMatrix();
  // Only the companion model follows the world matrix; the sprites take the translation in
  // WriteVertices instead.
  if (mModel) mModel->SetWorldMatrix3D(GetWorldMatrix3D());
}
