/*
 * Plays a frame-by-frame animation: a list of separately loaded static models, of which only the
 * one picked by a normalised time in [0, 1] is drawn. Frames come from a "Frames" list, a numbered
 * template or an animation file. The parallel mScales keeps each frame's base scale, so mirrored
 * frames stay mirrored under SetScale. Optional trigger models in mHits answer IsHit for the frame
 * on show. Update moves the time according to the play mode and then picks the frame. Render draws
 * it. Textures used by RenderWithTexture live in one map shared by every instance.
 */
#include "Objects/SimpleFrameAnim.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Objects/ObjectSupport.h"
#include "Platform/Strings.h"

namespace {

constexpr uint32_t kFrameFlags = 9;
constexpr uint32_t kModelFlag = 8;

// Frame lists and animation files name their attributes exactly.
std::wstring Plain(const TiXmlElement* element, const char* name) {
  const char* value = element ? element->Attribute(name) : nullptr;
  return value ? Platform::Utf8ToWide(value) : std::wstring();
}

bool HasPlain(const TiXmlElement* element, const char* name) { return element && element->Attribute(name); }

struct SStartName {
  const char* name;
  int32_t mode;
};
// OnStart text is compared with each of these names; text matching none leaves the object with no
// start mode.
constexpr SStartName kStartNames[] = {
    {"Play", CSimpleFrameAnim::kPlay},
    {"PlayBack", CSimpleFrameAnim::kPlayBack},
    {"PlayLoop", CSimpleFrameAnim::kPlayLoop},
    {"PlayLoopUpDown", CSimpleFrameAnim::kPlayLoopUpDown},
};

}  // namespace

CSimpleFrameAnim::CSimpleFrameAnim(rovovoz::CGameCore* core) : rovovoz::CBaseGeometryObject(core) {}

CSimpleFrameAnim::~CSimpleFrameAnim() { ClearFrames(); }

std::map<std::wstring, zuzorev::CTexture>& CSimpleFrameAnim::SharedTextures() {
  // Function-local static: created on first use and shared by all instances, so Load or UnLoad on
  // any one of them loads or unloads every shared texture.
  static std::map<std::wstring, zuzorev::CTexture> textures;
  return textures;
}

int32_t CSimpleFrameAnim::Load(uint32_t flags) {
  for (rovovoz::CStaticObject3D* frame : mFrames)
    if (frame) frame->Load(flags);
  for (auto& [name, texture] : SharedTextures()) texture.Load();
  return 1;
}

int32_t CSimpleFrameAnim::UnLoad(uint32_t flags) {
  for (rovovoz::CStaticObject3D* frame : mFrames)
    if (frame) frame->UnLoad(flags);
  for (auto& [name, texture] : SharedTextures()) texture.UnLoad();
  return 1;
}

int32_t CSimpleFrameAnim::Load(const TiXmlElement* properties, const std::wstring& modelFile, uint32_t flags) {
  ClearFrames();
  // A "Frames" element wins; the numbered template is used only without one.
  if (const TiXmlElement* frames = properties ? FirstChildElementUpper(properties, "Frames") : nullptr) {
    LoadFrame(frames);
  } else {
    std::wstring base;
    int32_t count = 0;
    if (objects::ReadText(properties, "TemplateModelName", base) && objects::ReadInt(properties, "NumOfFrames", count)) {
      for (int i = 1; i <= count; ++i) {
        rovovoz::CStaticObject3D* model =
            objects::LoadStaticModel(mCore, modelFile, objects::Numbered(base, i), kFrameFlags);
        // A frame that fails to load is skipped, so indices close up: with 3 frames and frame 2
        // missing, frame 3 becomes index 1.
        if (!model) continue;
        mFrames.push_back(model);
        // Pushed together with the frame so mScales[i] always belongs to mFrames[i], as SetScale
        // and ScaleFrames index both.
        mScales.push_back(SScale{});
      }
    }
  }
  std::wstring onStart;
  int32_t infinity = 0;
  if (objects::ReadText(properties, "OnStart", onStart)) {
    // Reset before StartIn, which writes mStartMode only for a known mode; Stop later restarts in
    // mStartMode.
    mStartMode = -1;
    for (const SStartName& start : kStartNames)
      if (onStart == Platform::Utf8ToWide(start.name)) StartIn(start.mode);
  } else if (objects::ReadInt(properties, "Infinity", infinity)) {
    mStartMode = -1;
    if (infinity == 1) StartIn(kPlayLoop);
    // Any other Infinity value starts nothing.
    if (infinity == 2) StartIn(kPlayLoopUpDown);
  } else {
    mStartMode = -1;
  }
  objects::ReadFloat(properties, "SetFactorSpeed", mSpeed);
  if (properties && FindUpper(properties, "Smooth"))
    for (rovovoz::CStaticObject3D* frame : mFrames)
      if (frame) frame->SetRender2D(0);
  // Loads the new frames and the shared textures with the model flag added.
  Load(flags | kModelFlag);
  return 0;
}

void CSimpleFrameAnim::StartIn(int32_t mode) {
  switch (mode) {
    case kPlay: Play(); break;
    case kPlayBack: PlayBack(); break;
    case kPlayLoop: PlayLoop(); break;
    case kPlayLoopUpDown: PlayLoopUpDown(); break;
    // An unknown mode returns here without touching mStartMode.
    default: return;
  }
  mStartMode = mode;
}

void CSimpleFrameAnim::LoadFrame(const TiXmlElement* frames) {
  if (!frames) return;
  const std::wstring file = Plain(frames, "FileName");
  for (const TiXmlElement* child = IterateChildrenElement(frames, nullptr); child;
       child = IterateChildrenElement(frames, child)) {
    if (!HasPlain(child, "ModelName")) continue;
    rovovoz::CStaticObject3D* model = objects::LoadStaticModel(mCore, file, Plain(child, "ModelName"), kFrameFlags);
    if (!model) continue;
    SScale scale;
    // The mirror is recorded as a base scale of −1, so SetScale(2, y, 1) later gives x = −2 and
    // keeps the flip.
    if (HasPlain(child, "FlipX")) {
      model->SetScaleX(-1.0f);
      scale.x = -1.0f;
    }
    mFrames.push_back(model);
    mScales.push_back(scale);
  }
  // This applies to every frame held so far, including ones loaded before this list.
  if (HasPlain(frames, "Smooth"))
    for (rovovoz::CStaticObject3D* frame : mFrames)
      if (frame) frame->SetRender2D(0);
}

bool CSimpleFrameAnim::LoadAnimationXml(const std::wstring& file) {
  ClearFrames();
  // Playback is reset as well, since the old frame index would not fit the new list.
  mTime = 0.0f;
  mMode = kStopped;
  mCurrent = 0;
  mRising = 1;
  TiXmlDocument document;
  if (!LoadXmlDocument(document, file)) {
    zuzorev::LogError(L"Load %s", file.c_str());
    return false;
  }
  const TiXmlElement* root = document.RootElement();
  // A file whose root is not "Animation" still reports success, but leaves no frames.
  if (!root || std::string(root->Value()) != "Animation") return true;
  LoadFrame(root->FirstChildElement("Frames"));
  const TiXmlElement* hits = root->FirstChildElement("hitFrames");
  if (hits && HasPlain(hits, "FileName")) {
    const std::wstring hitFile = Plain(hits, "FileName");
    for (const TiXmlElement* child = IterateChildrenElement(hits, nullptr); child;
         child = IterateChildrenElement(hits, child)) {
      if (!HasPlain(child, "ModelName")) continue;
      auto* hit = new rovovoz::CTriangleObject3D(mCore);
      // A failed trigger model is dropped; each later one moves down an index, and IsHit pairs
      // them with frames by index.
      if (hit->LoadModel(hitFile, Plain(child, "ModelName"), kFrameFlags, 0) < 0 || !hit->IsLoaded()) {
        delete hit;
        continue;
      }
      if (HasPlain(child, "FlipX")) hit->SetScaleX(-1.0f);
      mHits.push_back(hit);
    }
  }
  return true;
}

void CSimpleFrameAnim::ClearFrames() {
  // Scales and trigger models belong to the frames: they go with them, so
  // a second animation file starts from nothing.
  for (rovovoz::CStaticObject3D* frame : mFrames) delete frame;
  for (rovovoz::CTriangleObject3D* hit : mHits) delete hit;
  mFrames.clear();
  mHits.clear();
  mScales.clear();
}

int32_t CSimpleFrameAnim::Render() {
  if (rovovoz::CStaticObject3D* frame = GetFrame(mCurrent)) frame->Render();
  return 0;
}

int32_t CSimpleFrameAnim::Update(float dt, rovovoz::CMouseCursor*) {
  const float step = mSpeed * dt;
  switch (mMode) {
    case kPlay:
      mTime += step;
      // Play and PlayBack stop at the end they reach and hold it.
      if (mTime > 1.0f) {
        mTime = 1.0f;
        mMode = kStopped;
      }
      break;
    case kPlayBack:
      mTime -= step;
      if (mTime < 0.0f) {
        mTime = 0.0f;
        mMode = kStopped;
      }
      break;
    case kPlayLoop:
      mTime += step;
      // An overshoot such as 1.1 becomes −0.1, which the clamp below turns into 0, so the loop
      // begins again at the first frame.
      if (mTime > 1.0f) mTime = 1.0f - mTime;
      break;
    case kPlayLoopUpDown:
      mTime += mRising ? step : -step;
      if (mTime > 1.0f) {
        // Reflected at the end: 1.1 becomes 0.9 and starts falling; −0.1 at the bottom becomes 0.1
        // and rises.
        mTime = 2.0f - mTime;
        mRising = 0;
      } else if (mTime < 0.0f) {
        mTime = -mTime;
        mRising = 1;
      }
      break;
    default: break;
  }
  mTime = std::clamp(mTime, 0.0f, 1.0f);
  const int count = GetFrameCount();
  // Halves go up: frame k shows from k - 0.5 to k + 0.5 frames of time.
  mCurrent = count > 0 ? static_cast<int32_t>(std::floor(static_cast<float>(count - 1) * mTime + 0.5f)) : 0;
  return 0;
}

void CSimpleFrameAnim::SetAlpha(float alpha) {
  rovovoz::CBaseGeometryObject::SetAlpha(alpha);
  for (rovovoz::CStaticObject3D* frame : mFrames)
    if (frame) frame->SetAlpha(alpha);
}

int32_t CSimpleFrameAnim::Stop(int) {
  mTime = 0.0f;
  mMode = mStartMode == -1 ? kStopped : mStartMode;
  // A zero step only recomputes the frame index, so the start frame shows at once.
  Update(0.0f, nullptr);
  return 0;
}

void CSimpleFrameAnim::UpdateTempMatrix() {
  rovovoz::CBaseGeometryObject::UpdateTempMatrix();
  for (rovovoz::CStaticObject3D* frame : mFrames)
    if (frame) frame->SetWorldMatrix3D(GetWorldMatrix3D());
}

void CSimpleFrameAnim::SetPosition3D(float x, float y, float z) {
  for (rovovoz::CStaticObject3D* frame : mFrames)
    if (frame) frame->SetPosition3D(x, y, z);
  // Trigger models move with the frames so that IsHit tests where the frame is drawn.
  for (rovovoz::CTriangleObject3D* hit : mHits) hit->SetPosition3D(x, y, z);
}

void CSimpleFrameAnim::SetPositionX3D(float x) {
  for (rovovoz::CStaticObject3D* frame : mFrames)
    if (frame) frame->SetPositionX3D(x);
  for (rovovoz::CTriangleObject3D* hit : mHits) hit->SetPositionX3D(x);
}

void CSimpleFrameAnim::SetDirection3D(const zormath::Vec3f& direction) {
  for (rovovoz::CStaticObject3D* frame : mFrames)
    if (frame) frame->SetDirection3D(direction);
}

void CSimpleFrameAnim::SetUp3D(const zormath::Vec3f& up) {
  for (rovovoz::CStaticObject3D* frame : mFrames)
    if (frame) frame->SetUp3D(up);
}

zormath::Vec3f CSimpleFrameAnim::GetPosition3D() const {
  // The first frame stands for the whole animation; (0, 0, 0) with none.
  for (const rovovoz::CStaticObject3D* frame : mFrames)
    if (frame) return frame->GetPosition3D();
  return zormath::Vec3f(0, 0, 0);
}

// The y factor is ignored; x and z multiply each frame's base scale.
void CSimpleFrameAnim::SetScale(float x, float, float z) {
  for (size_t i = 0; i < mFrames.size(); ++i) {
    if (!mFrames[i]) continue;
    mFrames[i]->SetScaleX(mScales[i].x * x);
    mFrames[i]->SetScaleZ(mScales[i].z * z);
  }
}

zormath::Vec3f CSimpleFrameAnim::GetScale() const {
  for (const rovovoz::CStaticObject3D* frame : mFrames)
    if (frame) return frame->GetScale();
  return zormath::Vec3f(1, 1, 1);
}

void CSimpleFrameAnim::SetRender2D(int on) {
  rovovoz::CBaseGeometryObject::SetRender2D(on);
  for (rovovoz::CStaticObject3D* frame : mFrames)
    if (frame) frame->SetRender2D(on);
}

void CSimpleFrameAnim::Play() {
  // Calling Play while it already plays does not rewind it.
  if (mMode == kPlay) return;
  mMode = kPlay;
  mTime = 0.0f;
}

void CSimpleFrameAnim::PlayBack() {
  if (mMode == kPlayBack) return;
  mMode = kPlayBack;
  mTime = 1.0f;
}

// Neither loop mode resets the time, so they continue from the current frame.
void CSimpleFrameAnim::PlayLoop() { mMode = kPlayLoop; }

void CSimpleFrameAnim::PlayLoopUpDown() { mMode = kPlayLoopUpDown; }

int32_t CSimpleFrameAnim::StopAt(int how) {
  switch (how) {
    case 0: mMode = kStopped; return 0;
    case 1: StopAtEnd(); return 0;
    case 2: StopAtStart(); return 0;
    // Modes 0, 1 and 2 return 0; any other value stops in place and returns it minus 2.
    default: mMode = kStopped; return how - 2;
  }
}

void CSimpleFrameAnim::StopAtStart() {
  mMode = kStopped;
  // Only the time is set here; the shown frame changes on the next Update.
  mTime = 0.0f;
}

void CSimpleFrameAnim::StopAtEnd() {
  mMode = kStopped;
  mTime = 1.0f;
}

void CSimpleFrameAnim::ScaleFrames(float factor) {
  for (size_t i = 0; i < mFrames.size(); ++i) {
    if (!mFrames[i]) continue;
    mFrames[i]->SetScaleX(mScales[i].x * factor);
    mFrames[i]->SetScaleZ(mScales[i].z * factor);
  }
}

bool CSimpleFrameAnim::IsHit(float x, float y, float z) {
  // The index must fit both lists, since frames and trigger models can differ in number.
  if (mCurrent < 0 || mCurrent >= GetFrameCount() || mCurrent >= GetHitCount()) return false;
  rovovoz::CTriangleObject3D* hit = mHits[static_cast<size_t>(mCurrent)];
  float depth = 0.0f;
  return hit && hit->PickOrthoPointY(zormath::Vec3f(x, y, z), depth) != 0;
}

void CSimpleFrameAnim::GetModelNames(std::vector<std::wstring>& names) const {
  for (const rovovoz::CStaticObject3D* frame : mFrames)
    if (frame) names.push_back(frame->GetNameModel());
}

int32_t CSimpleFrameAnim::RenderWithTexture(const std::wstring& texture) {
  // operator[] adds a default texture under a name not yet in the map.
  zuzorev::CTexture& shared = SharedTextures()[texture];
  rovovoz::CStaticObject3D* frame = GetFrame(mCurrent);
  if (!frame) return 0;
  // The texture stays set on that frame's mesh after this draw.
  frame->GetMesh()->SetTexture(0, 0, shared);
  frame->Render();
  return 0;
}

rovovoz::CStaticObject3D* CSimpleFrameAnim::GetFrame(int i) const {
  return i >= 0 && i < GetFrameCount() ? mFrames[static_cast<size_t>(i)] : nullptr;
}
