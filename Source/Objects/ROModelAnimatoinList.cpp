/*
 * Builds the resting model and its clips from the scene's XML, then runs a small state machine in
 * Update. While mCurrent is -1 the pause counts down; when it runs out, a clip index is drawn and
 * PlayIndex starts that clip. While a clip plays, Update advances it until it reports finished.
 * Render draws the playing clip or else the still model, never both. Load(properties...) must run
 * before Load(flags), which loads the resources and draws the first pause; Release frees
 * everything and runs from the destructor and at the top of each parse.
 */
#include "Objects/ROModelAnimatoinList.h"

#include <tinyxml.h>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/AnimModelManager.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/ModelAnimation3D.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Objects/ObjectSupport.h"
#include "Platform/Random.h"

namespace {
// The same flags go to every clip's LoadAnimation.
constexpr uint32_t kAnimationFlags = 3;
}

CROModelAnimatoinList::CROModelAnimatoinList(rovovoz::CGameCore* core) : rovovoz::CBaseGeometryObject(core) {}

// Release frees the still model and every clip this object owns.
CROModelAnimatoinList::~CROModelAnimatoinList() { Release(0); }

float CROModelAnimatoinList::DrawPause() const {
  // Maps the random fraction onto the T1..T2 range: with T1 1, T2 3 and a draw of 0.25 the pause
  // is 1.5 seconds.
  const float r = Platform::RandomFloat();
  return r * (mPauseMax - mPauseMin) + mPauseMin;
}

int32_t CROModelAnimatoinList::Load(const TiXmlElement* properties, const std::wstring& modelFile, uint32_t flags) {
  // Parsing again first frees the previous still model and clips, so a reload does not keep the
  // old ones.
  Release(0);
  int32_t smooth = 0;
  objects::ReadInt(properties, "Smooth", smooth);
  bool placed = false;
  zormath::Vec3f place;
  zuzorev::CRenderSystem* render = objects::RenderOf(mCore);
  // Pos is optional, and placing needs both the mesh's transform and its box; if either lookup
  // fails, the clips stay at the still model's place.
  if (const TiXmlElement* pos = properties ? FirstChildElementUpper(properties, "Pos") : nullptr) {
    std::wstring mesh;
    zormath::Mat4f transform;
    zuzorev::SAABBox box;
    if (render && objects::ReadText(pos, "NameModel", mesh) && render->GetMatrixTransform(modelFile, mesh, transform) > 0 &&
        render->GetAABBox(modelFile, mesh, box) > 0) {
      // The middle of the box, where the mesh stands.
      const zormath::Vec3f centre = (box.Min + box.Max) * 0.5f;
      // Row 3 of the transform holds the translation: with translation (1,0,2) and a box from
      // (0,0,0) to (2,4,2), the centre is (1,2,1) and the place is (2,2,3).
      place = zormath::Vec3f(transform(3, 0), transform(3, 1), transform(3, 2)) + centre;
      placed = true;
    }
  }
  // Without a Pos the clips play where the still model stands (a clip
  // draws its first mesh at its own origin).
  zormath::Mat4f modelPlace = zormath::Mat4f::Identity();
  if (const TiXmlElement* model = properties ? FirstChildElementUpper(properties, "Model") : nullptr) {
    std::wstring mesh;
    if (objects::ReadText(model, "NameModel", mesh)) {
      const std::wstring file = objects::TextOr(model, "FileModel", modelFile);
      mStatic = objects::LoadStaticModel(mCore, file, mesh, flags);
      // modelPlace stays identity when there is no render system or the lookup fails.
      if (render) render->GetMatrixTransform(file, mesh, modelPlace);
    }
  }
  objects::ReadFloat(properties, "T1", mPauseMin);
  objects::ReadFloat(properties, "T2", mPauseMax);
  mCount = 0;
  rovovoz::CAnimModelManager* manager = mCore ? mCore->GetAnimModelManager() : nullptr;
  // At most kMaxAnimations Anim elements are taken; any after that are ignored.
  for (const TiXmlElement* anim = properties ? IterateChildrenElementUpper(properties, "Anim", nullptr) : nullptr;
       anim && mCount < kMaxAnimations; anim = IterateChildrenElementUpper(properties, "Anim", anim)) {
    const size_t slot = static_cast<size_t>(mCount);
    objects::ReadText(anim, "Name", mNames[slot]);
    std::wstring setFile;
    // The clip's set file, if named, is loaded into the manager before the clip looks its name up.
    if (manager && objects::ReadText(anim, "File", setFile)) manager->LoadAnimSet(setFile);
    // The last Anim that carries Click sets both the mode and the click index.
    if (objects::ReadInt(anim, "Click", mClickMode)) mClickAnimation = mCount;
    auto* animation = new rovovoz::CModelAnimation3D(mCore);
    // A clip that fails to load keeps its slot as null, so indices still match the XML order and
    // mNames.
    if (animation->LoadAnimation(mNames[slot], kAnimationFlags, 0) < 0) {
      delete animation;
      animation = nullptr;
    }
    mAnimations[slot] = animation;
    ++mCount;
  }
  if (!placed)
    for (rovovoz::CModelAnimation3D* animation : mAnimations)
      if (animation) animation->SetLocationMatrix3D(modelPlace);
  if (placed) {
    // Smooth 0 turns 2D rendering on for the still model and every clip; any other value turns it
    // off.
    const int render2D = smooth == 0 ? 1 : 0;
    if (mStatic) {
      mStatic->SetPosition3D(place);
      mStatic->SetRender2D(render2D);
    }
    for (rovovoz::CModelAnimation3D* animation : mAnimations) {
      if (!animation) continue;
      animation->SetPosition3D(place);
      animation->SetRender2D(render2D);
    }
  }
  return 0;
}

int32_t CROModelAnimatoinList::Load(uint32_t flags) {
  if (mStatic) mStatic->Load(flags);
  for (rovovoz::CModelAnimation3D* animation : mAnimations)
    if (animation) animation->Load(flags);
  const float pause = DrawPause();
  mPause = pause * Platform::RandomFloat();
  // Every load starts at rest, with the still model drawn.
  mCurrent = -1;
  return 1;
}

int32_t CROModelAnimatoinList::UnLoad(uint32_t flags) {
  if (mStatic) mStatic->UnLoad(flags);
  for (rovovoz::CModelAnimation3D* animation : mAnimations)
    if (animation) animation->UnLoad(flags);
  return 1;
}

int32_t CROModelAnimatoinList::Release(uint32_t) {
  delete mStatic;
  mStatic = nullptr;
  for (rovovoz::CModelAnimation3D*& animation : mAnimations) {
    delete animation;
    animation = nullptr;
  }
  mCurrent = -1;
  return 0;
}

void CROModelAnimatoinList::PlayIndex(int index) {
  rovovoz::CModelAnimation3D* animation = GetAnimation(index);
  if (!animation) {
    mCurrent = -1;
    return;
  }
  mCurrent = index;
  animation->Play(mNames[static_cast<size_t>(index)], 1, 0, 0.0f, 0, 0);
}

int32_t CROModelAnimatoinList::Update(float dt, rovovoz::CMouseCursor*) {
  if (mCurrent < 0) {
    mPause -= dt;
    // The pause only counts down at rest; with no clips it keeps falling below zero and nothing
    // plays.
    if (mPause < 0.0f && mCount >= 1) {
      mPause = DrawPause();
      // Example: with 4 clips, a Random() of 10 gives 10 % 4 = 2. In mode 2 with the click clip at
      // 2, the loop draws again until another index comes out; with a single clip the loop is
      // skipped, so it cannot spin.
      int index = Platform::Random() % mCount;
      if (mClickMode == 2 && mCount >= 2)
        while (index == mClickAnimation) index = Platform::Random() % mCount;
      PlayIndex(index);
    }
    return 0;
  }
  rovovoz::CModelAnimation3D* animation = GetAnimation(mCurrent);
  if (!animation) {
    mCurrent = -1;
    return 0;
  }
  animation->Update(dt, nullptr);
  // Reaching the finished state returns the object to rest; the next pause was already drawn when
  // this clip started.
  if (animation->IsState() == rovovoz::kAnimFinished) mCurrent = -1;
  return 0;
}

int32_t CROModelAnimatoinList::Render() {
  // A mCurrent of -1 yields no clip here, so the still model is drawn while resting.
  if (rovovoz::CModelAnimation3D* animation = GetAnimation(mCurrent)) animation->Render();
  else if (mStatic) mStatic->Render();
  return 0;
}

void CROModelAnimatoinList::SetAlpha(float alpha) {
  if (mStatic) mStatic->GetMesh()->SetAlphaAll(alpha);
  for (rovovoz::CModelAnimation3D* animation : mAnimations)
    if (animation) animation->SetAlpha(alpha);
}

zormath::Vec3f CROModelAnimatoinList::GetPlacement3D() const {
  return mStatic ? mStatic->GetPlacement3D() : rovovoz::CBaseGeometryObject::GetPlacement3D();
}

void CROModelAnimatoinList::UpdateTempMatrix() {
  rovovoz::CBaseGeometryObject::UpdateTempMatrix();
  // The children take this object's world matrix so that they move with it.
  if (mStatic) mStatic->SetWorldMatrix3D(GetWorldMatrix3D());
  for (rovovoz::CModelAnimation3D* animation : mAnimations)
    if (animation) animation->SetWorldMatrix3D(GetWorldMatrix3D());
}

void CROModelAnimatoinList::StartRandom() {
  // A fresh pause is drawn so the random cycle resumes a full pause after the click clip ends.
  mPause = DrawPause();
  PlayIndex(mClickAnimation);
}

void CROModelAnimatoinList::GetModelNames(std::vector<std::wstring>& names) const {
  // Only the still model's mesh name is added; the clips add none, and names is not cleared first.
  if (mStatic) names.push_back(mStatic->GetNameModel());
}

rovovoz::CModelAnimation3D* CROModelAnimatoinList::GetAnimation(int i) const {
  // The bound is mCount, not the array size, so negative indices such as -1 and slots past the
  // loaded clips give null.
  return i >= 0 && i < mCount ? mAnimations[static_cast<size_t>(i)] : nullptr;
}
