/*
 * Reads a mover from XML: its frame models (or one model with frame textures), a path of points
 * and its timings. Update then advances a segment parameter mT from point mIndex toward
 * mIndex+mDirection, placing, turning and scaling the current frame model. mRun decides whether
 * the mover runs on, makes one pass, or stays still. Without Loop, the mover waits mStopTime
 * seconds between passes, and Render draws nothing during that wait. Load(properties...) fills all
 * the state and places the mover by calling Update with zero time; Start, Resume and Stop switch
 * mRun from outside.
 */
#include "Objects/ROMoveSpline.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/PointObject3D.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zorfile/FileSystem.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "MiniGame/MiniGameMath.h"
#include "Objects/ObjectSupport.h"
#include "Platform/Random.h"

namespace {

// Turns Random() into a fraction used for pause lengths and random start places.
float Random01() { return static_cast<float>(Platform::Random()) / 32767.0f; }

// Seconds that must be positive to divide by; anything else keeps the default.
void ReadPositiveTime(const TiXmlElement* element, const char* name, float& value) {
  float read = value;
  // Zero, negative, infinite or NaN values are rejected because the value is inverted into a rate;
  // a failed read also leaves the value unchanged.
  if (objects::ReadFloat(element, name, read) && read > 0.0f && std::isfinite(read)) value = read;
}

// Drops the height so headings and segment lengths are measured on the ground plane.
zormath::Vec3f Horizontal(const zormath::Vec3f& v) { return zormath::Vec3f(v.x, 0.0f, v.z); }

}  // namespace

CROMoveSpline::CROMoveSpline(rovovoz::CGameCore* core) : rovovoz::CBaseGeometryObject(core) {}

CROMoveSpline::~CROMoveSpline() { Release(0); }

rovovoz::CStaticObject3D* CROMoveSpline::GetFrameModel(int i) const {
  return i >= 0 && i < kMaxFrames ? mModels[static_cast<size_t>(i)] : nullptr;
}

rovovoz::CStaticObject3D* CROMoveSpline::CurrentModel() const { return GetFrameModel(mFrame); }

int32_t CROMoveSpline::Load(uint32_t flags) {
  zuzorev::CRenderSystem* render = objects::RenderOf(mCore);
  for (rovovoz::CStaticObject3D* model : mModels)
    if (model) model->Load(flags);
  // Frame textures load and unload only in texture mode and only when flag bit 2 is set.
  if (mTextureMode && (flags & 2u) && render)
    for (int k = 0; k < mCount; ++k) mTextures[static_cast<size_t>(k)].Load();
  return 1;
}

int32_t CROMoveSpline::UnLoad(uint32_t flags) {
  if (mTextureMode && (flags & 2u))
    for (int k = 0; k < mCount; ++k) mTextures[static_cast<size_t>(k)].UnLoad();
  for (rovovoz::CStaticObject3D* model : mModels)
    if (model) model->UnLoad(flags);
  return 1;
}

int32_t CROMoveSpline::Release(uint32_t) {
  for (rovovoz::CStaticObject3D*& model : mModels) {
    delete model;
    model = nullptr;
  }
  delete mPath;
  mPath = nullptr;
  return 0;
}

int32_t CROMoveSpline::Load(const TiXmlElement* properties, const std::wstring& modelFile, uint32_t flags) {
  Release(0);
  zuzorev::CRenderSystem* render = objects::RenderOf(mCore);
  // One render setting id is fetched per load and bound in Render before each draw; it is -1
  // without a render system.
  mSeting = render ? render->GetRenderSetingID(L"MT_TEXTURE_ALPHA_CULL_NONE") : -1;
  const TiXmlElement* model = properties ? FirstChildElementUpper(properties, "Model") : nullptr;
  const TiXmlElement* move = properties ? FirstChildElementUpper(properties, "Move") : nullptr;
  mModelFile = modelFile;
  objects::ReadText(model, "Model", mModelName);
  mModelFile = objects::TextOr(model, "FileModel", modelFile);
  mPathName = mModelName;
  objects::ReadText(model, "Spline", mPathName);
  mPathFile = mModelFile;
  // By default the path file is the model file with its last character changed to P, so scene.M
  // gives scene.P; FileSpline overrides this.
  if (!mPathFile.empty()) mPathFile.back() = L'P';
  mPathFile = objects::TextOr(model, "FileSpline", mPathFile);
  objects::ReadInt(model, "CountKadr", mCount);
  // An out-of-range CountKadr is clamped: 0 becomes 1 and 100 becomes 40.
  mCount = std::clamp(mCount, 1, kMaxFrames);
  ReadPositiveTime(model, "TimeAnim", mTimeAnim);
  objects::ReadFloat(model, "Alpha", mModelAlpha);
  objects::ReadInt(model, "zEnable", mZEnable);
  std::wstring texture;
  mTextureMode = objects::ReadText(model, "Texture", texture) ? 1 : 0;
  ReadPositiveTime(move, "TimeMove", mTimeMove);
  objects::ReadInt(move, "Loop", mLoop);
  objects::ReadInt(move, "Rand", mRand);
  objects::ReadFloat(move, "MaxScale", mMaxScale);
  objects::ReadFloat(move, "MinScale", mMinScale);
  objects::ReadFloat(move, "TimeStop1", mTimeStop1);
  objects::ReadFloat(move, "TimeStop2", mTimeStop2);
  objects::ReadInt(move, "SmoothDir", mSmoothDir);
  objects::ReadInt(move, "UpKoef", mUpKoef);
  objects::ReadInt(move, "Infinity", mInfinity);
  mFrameRate = 1.0f / mTimeAnim;
  mMoveRate = 1.0f / mTimeMove;

  // Without a mesh name nothing is loaded (an empty name would take the
  // whole file as one mesh).
  const int models = mModelName.empty() ? 0 : mTextureMode ? 1 : mCount;
  // Slots are filled from 0. A frame mesh that fails to load leaves a null slot, and nothing is
  // drawn while that frame is current.
  for (int k = 1; k <= models; ++k) {
    // With several frames and no texture, each mesh name is numbered with k from 1; a single frame
    // or texture mode uses the name as given.
    const std::wstring mesh = mCount > 1 && !mTextureMode ? objects::Numbered(mModelName, k) : mModelName;
    rovovoz::CStaticObject3D* frame = objects::LoadStaticModel(mCore, mModelFile, mesh, flags | 8u);
    if (!frame) continue;
    frame->SetRender2D(0);
    frame->GetMesh()->SetAllSmooth(0);
    frame->GetMesh()->SetAlphaAll(mModelAlpha);
    mModels[static_cast<size_t>(k - 1)] = frame;
  }
  if (mTextureMode && render)
    for (int k = 1; k <= mCount; ++k)
      render->LoadTexture(texture + std::to_wstring(k) + L".tga", mTextures[static_cast<size_t>(k - 1)],
                          (flags & 2u) ? 1 : 0, 0);

  // A path that is not there is no error: the object stands at its place.
  zorfile::CFileSystem* fs = zorfile::GetFileSystem();
  if (!mPathName.empty() && fs && fs->FileExist(mPathFile, nullptr, 1, zorfile::kKindModels, 0)) {
    mPath = new rovovoz::CPointObject3D(mCore);
    if (mPath->LoadModel(mPathFile, mPathName, flags | 9u, 0) != 0 || mPath->GetCountPoint() < 1) {
      delete mPath;
      mPath = nullptr;
      // The file is there but not the path the mover names: a data fault.
      zuzorev::LogWarning(L"Spline mover %s: no path %s in %s; the mover stands still.", mModelName.c_str(),
                       mPathName.c_str(), mPathFile.c_str());
    }
  }
  if (mPath) {
    // The highest and lowest point heights bound the scale range used by ScaleAt.
    mHighY = mLowY = Point(0).y;
    for (int i = 1; i < mPath->GetCountPoint(); ++i) {
      mHighY = std::max(mHighY, Point(i).y);
      mLowY = std::min(mLowY, Point(i).y);
    }
    const int count = mPath->GetCountPoint();
    mT = 0.0f;
    mIndex = 0;
    mFrameTime = 0.0f;
    mDirection = 1;
    // Half the time, by the low bit of Random, a random mover starts at the last point going back;
    // paths of fewer than three points always run forward.
    if (mRand && count >= 3 && (Platform::Random() & 1) == 0) {
      mDirection = -1;
      mIndex = count - 1;
    }
    // Looping movers never wait between passes.
    if (mLoop) mTimeStop1 = mTimeStop2 = 0.0f;
    mStopTime = NewStopTime();
    mStopTimer = 0.0f;
    // A random place along the pass, so that several movers do not fly
    // together. A path of fewer than three points starts at its first.
    const float d = Random01() * (static_cast<float>(count) * mTimeMove + mStopTime);
    // Example: 5 points, TimeMove 0.2 and a stop of 1 give d in 0..2. A d of 1.5 skips the wait
    // and starts on segment (1.5-1)/0.2 = 2. A d at or below the stop time begins with the full
    // wait.
    if (d > mStopTime) {
      mStopTimer = mStopTime;
      if (count >= 3) {
        mIndex = static_cast<int32_t>((d - mStopTime) / mTimeMove);
        mIndex = std::clamp(mIndex, 0, count - 1);
        // The start index is kept where a next point exists in the running direction: at least 1
        // going back, at most count-2 going forward.
        if (mDirection < 0) mIndex = std::max(mIndex, 1);
        if (mDirection > 0) mIndex = std::min(mIndex, count - 2);
      }
    }
    // Negative lengths turn off speed matching on the first segment.
    mLength = mPrevLength = -1.0f;
  }
  // With zero time this places the model without moving it. During a wait it returns before
  // placing, which is harmless because nothing is drawn then.
  Update(0.0f, nullptr);
  return 0;
}

float CROMoveSpline::NewStopTime() const { return mTimeStop1 + (mTimeStop2 - mTimeStop1) * Random01(); }

zormath::Vec3f CROMoveSpline::Point(int i) const { return mPath ? mPath->GetPoint(i) : zormath::Vec3f(); }

bool CROMoveSpline::IsPaused() const {
  // Only a non-looping mover that is running or making one pass waits.
  return (mRun == kOnePass || mRun == kRunning) && !mLoop && mStopTimer < mStopTime;
}

float CROMoveSpline::ScaleAt(float y) const {
  // Example: heights 0 to 10, MinScale 0.5, MaxScale 1.5 and y 5 give f 0.5 and a scale of 1.0. A
  // path flatter than 0.01 uses the mean of the two scales.
  float s = (mMinScale + mMaxScale) / 2.0f;
  if (mHighY - mLowY > 0.01f) {
    const float f = std::clamp((y - mLowY) / (mHighY - mLowY), 0.0f, 1.0f);
    s = (1.0f - f) * mMinScale + f * mMaxScale;
  }
  return s;
}

void CROMoveSpline::PlaceOnSegment(bool blend) {
  const int count = mPath->GetCountPoint();
  const zormath::Vec3f current = Point(mIndex);
  zormath::Vec3f next;
  const int nextIndex = mIndex + mDirection;
  if (nextIndex >= 0 && nextIndex < count) {
    next = Point(nextIndex);
  } else if (mLoop) {
    // When looping, the last segment leads back to the first point, or, going back, to the last.
    next = Point(mDirection > 0 ? 0 : count - 1);
  } else {
    // Past an end without a loop, the way goes on one unit along the last heading, so the mover
    // keeps its course.
    next = current + mHeading;
  }
  mPos = current * (1.0f - mT) + next * mT;
  zormath::Vec3f heading = Horizontal(next - current).Normalized();
  if (blend) {
    const float k = std::min(mT, 1.0f);
    // The heading eases from the previous segment's heading to this one's as mT runs from 0 to 1,
    // so turns at points are gradual; the blend is not normalized again.
    heading = mPrevHeading * (1.0f - k) + heading * k;
  }
  mHeading = heading;
  const zormath::Vec3f way = next - current;
  mLength = std::sqrt(Vector3LengthSquared(way.x, 0.0f, way.z));
}

void CROMoveSpline::PlaceModel() {
  rovovoz::CStaticObject3D* model = CurrentModel();
  if (!model) return;
  model->SetPosition3D(mPos);
  if (mSmoothDir) model->SetDirection3D(mHeading);
  // The up vector is UpKoef along y, negated when running backward.
  const float up = static_cast<float>(mDirection == -1 ? -mUpKoef : mUpKoef);
  model->SetUp3D(zormath::Vec3f(0.0f, up, 0.0f));
}

// The end of a pass without a loop: a new start, direction and pause.
void CROMoveSpline::NewPass() {
  const int count = mPath->GetCountPoint();
  // Zero lengths keep speed matching off for the first segment of the new pass.
  mLength = mPrevLength = 0.0f;
  mIndex = 0;
  if (mRand && count >= 3) {
    mDirection = (Platform::Random() & 1) ? 1 : -1;
    if (mDirection < 0) mIndex = count - 1;
  }
  mStopTime = NewStopTime();
  mStopTimer = 0.0f;
  const int nextIndex = std::clamp(mIndex + mDirection, 0, count - 1);
  // The previous heading is set to the first segment's direction, so the blend starts straight.
  mPrevHeading = Horizontal(Point(nextIndex) - Point(mIndex)).Normalized();
}

int32_t CROMoveSpline::Update(float dt, rovovoz::CMouseCursor*) {
  if (mRun == kStopped) return 0;
  if (!mLoop && mStopTimer < mStopTime) {
    mStopTimer += dt;
    // A one-pass run that finds itself in a wait stops at once instead of waiting; Start avoids
    // this because Restart puts the timer past the stop time.
    if (mRun == kOnePass) {
      mRun = kStopped;
      return 0;
    }
    if (mStopTimer < mStopTime) return 0;
  }
  mFrameTime += mFrameRate * dt;
  if (!std::isfinite(mFrameTime)) mFrameTime = 0.0f;
  // Wraps the frame clock into 0..1, keeping the fraction; exactly 1 is left as is and handled by
  // the clamp below.
  if (mFrameTime > 1.0f) mFrameTime -= std::floor(mFrameTime);
  // Example: 4 frames at clock 0.5 give 1.999, so frame 1; the small subtraction keeps a clock of
  // 1.0 on frame 3 instead of 4.
  mFrame = std::clamp(static_cast<int32_t>(static_cast<float>(mCount) * mFrameTime - 0.001f), 0, mCount - 1);
  if (mTextureMode) {
    if (mModels[0]) mModels[0]->GetMesh()->SetTexture(0, 0, mTextures[static_cast<size_t>(mFrame)]);
    // Texture mode swaps the texture of the single model, then points mFrame at slot 0, its only
    // model.
    mFrame = 0;
  }
  if (mPath && mPath->GetCountPoint() == 1) {
    // One point: the object stands on it.
    mPos = Point(0);
  } else if (mPath) {
    const int count = mPath->GetCountPoint();
    float rate = mMoveRate;
    if (mPrevLength > 0.1f) {
      float s = mMoveRate;
      // mT advances per segment, so at the same rate a shorter segment is slower on the ground.
      // The start rate is therefore scaled by the length ratio, capped at double. Example: rate 5
      // with a previous length of 10 and this length 5 gives 10, eased back to 5 by mT 0.4 (7.5 at
      // mT 0.2).
      if (mLength > 0.1f) s = std::min(mMoveRate * mPrevLength / mLength, 2.0f * mMoveRate);
      const float u = std::min(mT / 0.4f, 1.0f);
      rate = (1.0f - u) * s + u * mMoveRate;
    }
    mT += rate * dt;
    if (mT > 1.0f) {
      mPrevLength = mLength;
      mPrevHeading = mHeading;
      mIndex += mDirection;
      mT -= 1.0f;
      if (!mLoop) {
        // Going forward, the pass ends on reaching the last point; going back, it ends on reaching
        // point 0.
        if (mIndex < 1 || mIndex >= count - 1) {
          if (mRun == kOnePass) {
            mRun = kStopped;
            // It stands at the end of its pass.
            mIndex = std::clamp(mIndex, 0, count - 1);
            mT = 0.0f;
            mPos = Point(mIndex);
            return 0;
          }
          // Any other run starts a new pass with a new wait, which the next Update counts down.
          NewPass();
        }
      } else {
        if (mIndex >= count || mIndex < 0) {
          // Looping wraps the index to the other end; a one-pass loop stops after one lap but
          // still places the model this frame.
          mIndex = mIndex >= count ? 0 : count - 1;
          if (mRun == kOnePass) mRun = kStopped;
        }
      }
      // A frame long enough to cross whole segments ends on this one.
      mT = std::min(mT, 1.0f);
    }
    PlaceOnSegment(true);
    const float s = ScaleAt(mPos.y);
    // The scale applies to x and z only, keeping the model's height.
    if (rovovoz::CStaticObject3D* model = CurrentModel()) model->SetScale(s, 1.0f, s);
  }
  PlaceModel();
  return 0;
}

void CROMoveSpline::Restart() {
  mT = 0.0f;
  mIndex = 0;
  mDirection = 1;
  mFrame = 0;
  mFrameTime = 0.0f;
  if (mPath && mPath->GetCountPoint() > 1) {
    PlaceOnSegment(false);
    mPrevHeading = mHeading;
  } else if (mPath) {
    mPos = Point(0);
  }
  if (rovovoz::CStaticObject3D* model = CurrentModel()) {
    const float s = ScaleAt(mPos.y);
    model->SetScale(s, 1.0f, s);
  }
  PlaceModel();
  // Putting the timer past the stop time skips the wait, so Start moves at once.
  mStopTimer = mStopTime + 0.001f;
}

void CROMoveSpline::Start() {
  mRun = kOnePass;
  Restart();
}

// Unlike Start, this keeps the position, frame and timers.
void CROMoveSpline::Resume() { mRun = kOnePass; }

int32_t CROMoveSpline::Render() {
  if (IsPaused()) return 0;
  rovovoz::CStaticObject3D* model = CurrentModel();
  zuzorev::CRenderSystem* render = objects::RenderOf(mCore);
  if (!model || !render) return 0;
  // The position is written again before each draw, except when stopped, where the model keeps its
  // last place.
  if (mRun != kStopped) model->SetPosition3D(mPos);
  if (mZEnable) render->SetZEnable(1);
  render->SetTransform(zuzorev::kTransformWorld, model->GetTempMatrix3D());
  render->BindRenderSeting(mSeting, 1, 0);
  // Z testing is switched on only around this mover's draw, and only when zEnable is set.
  render->RenderMeshEx(model->GetMesh(), 0, 1, 1, 1);
  if (mZEnable) render->SetZEnable(0);
  return 0;
}

void CROMoveSpline::SetAlpha(float alpha) {
  for (rovovoz::CStaticObject3D* model : mModels)
    if (model) model->GetMesh()->SetAlphaAll(mModelAlpha * alpha);
}

int32_t CROMoveSpline::Stop(int mode) {
  // Once stopped, Update returns at once and the model stays where it was last placed.
  if (mode == 1 || mInfinity == 0) mRun = kStopped;
  return 0;
}

void CROMoveSpline::UpdateTempMatrix() {
  rovovoz::CBaseGeometryObject::UpdateTempMatrix();
  for (rovovoz::CStaticObject3D* model : mModels)
    if (model) model->SetWorldMatrix3D(GetWorldMatrix3D());
}

void CROMoveSpline::GetModelNames(std::vector<std::wstring>& names) const {
  names.clear();
  for (const rovovoz::CStaticObject3D* model : mModels)
    if (model) names.push_back(model->GetNameModel());
}
