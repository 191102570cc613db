// The tree: loading its roots and branches, the drawing order, drawing,
// alpha, names and pushes.
#include "Objects/Derevo.h"

#include <tinyxml.h>

#include <cmath>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zormath/Transform.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Objects/ObjectSupport.h"

namespace {

zormath::Vec3f Translation(const zormath::Mat4f& m) { return zormath::Vec3f(m(3, 0), m(3, 1), m(3, 2)); }

// A direction read from a "Dir" child: a missing coordinate reads as 0.
zormath::Vec3f ReadDirection(const TiXmlElement* parent) {
  zormath::Vec3f v;
  const TiXmlElement* dir = parent ? FirstChildElementUpper(parent, "Dir") : nullptr;
  objects::ReadFloat(dir, "x", v.x);
  objects::ReadFloat(dir, "y", v.y);
  objects::ReadFloat(dir, "z", v.z);
  return v;
}

// The larger of the two absolute values, at least 0.01.
float Lever(float a, float b) {
  const float lever = std::fmax(std::fabs(a), std::fabs(b));
  return lever < 0.01f ? 0.01f : lever;
}

}  // namespace

// The render system is looked up once here; Load refuses to run without it, and Render draws
// nothing without it.
CDerevo::CDerevo(rovovoz::CGameCore* core)
    : rovovoz::CBaseGeometryObject(core), mRender(objects::RenderOf(core)) {}

CDerevo::~CDerevo() {
  Release(0);
}

// mRenderList holds every loaded branch, roots and children alike, so each mesh is loaded or
// unloaded exactly once.
int32_t CDerevo::Load(uint32_t flags) {
  for (SDerevoBranch* branch : mRenderList) branch->mesh.Load(flags);
  return 1;
}

int32_t CDerevo::UnLoad(uint32_t flags) {
  for (SDerevoBranch* branch : mRenderList) branch->mesh.UnLoad(flags);
  return 1;
}

// With every wind maximum at zero, UpdateWind makes no gusts, so a tree loaded without a Veter
// element stays still apart from pull and pushes.
void CDerevo::ClearWind() {
  mMinDTime = mMaxDTime = 0.0f;
  mRandomPause = 0;
  mMinTimeSila = mMaxTimeSila = 0.0f;
  mRandomLength = 0;
  mMinSila = mMaxSila = 0.0f;
  mRandomStrength = 0;
  mWindDirection = zormath::Vec3f();
  mGustAmplitude = 0.0f;
  mValueReverse = 0.0f;
  mPullDirection = zormath::Vec3f();
  mPullStrength = 0.0f;
}

// Release runs first, so loading again starts from an empty tree. After the two null checks the
// result is 0, even when no root loads.
int32_t CDerevo::Load(const TiXmlElement* properties, const std::wstring& modelFile, uint32_t flags) {
  Release(0);
  if (!mRender) {
    zuzorev::LogError(L"Null render system");
    return objects::kLoadFail;
  }
  if (!properties) {
    zuzorev::LogError(L"Null xml element.");
    return objects::kLoadFail;
  }
  // A NameFile attribute replaces the model file passed in for every root and branch of this tree.
  const std::wstring file = objects::TextOr(properties, "NameFile", modelFile);
  objects::ReadFloat(properties, "KoefSopr", mKoefSopr);
  ClearWind();

  if (const TiXmlElement* veter = FirstChildElementUpper(properties, "Veter")) {
    objects::ReadFloat(veter, "MinDTime", mMinDTime);
    objects::ReadFloat(veter, "MaxDTime", mMaxDTime);
    objects::ReadFloat(veter, "MinTimeSila", mMinTimeSila);
    objects::ReadFloat(veter, "MaxTimeSila", mMaxTimeSila);
    objects::ReadFloat(veter, "MinSila", mMinSila);
    objects::ReadFloat(veter, "MaxSila", mMaxSila);
    objects::ReadFloat(veter, "ValueReverse", mValueReverse);
    // Each flag tells UpdateWind whether to draw that value between its Min and Max or to use the
    // Min.
    mRandomPause = objects::CorrectRange(mMinDTime, mMaxDTime);
    mRandomLength = objects::CorrectRange(mMinTimeSila, mMaxTimeSila);
    mRandomStrength = objects::CorrectRange(mMinSila, mMaxSila);
    mWindDirection = ReadDirection(veter);
  }
  if (const TiXmlElement* pull = FirstChildElementUpper(properties, "SilaPrit")) {
    objects::ReadFloat(pull, "Value", mPullStrength);
    mPullDirection = ReadDirection(pull);
  }

  // A root is skipped, with its error logged, when it has no NameModel or its transform cannot be
  // read. Its transform becomes root.matrix, and that transform's position is the pivot handed
  // down to its branch.
  const TiXmlElement* korni = FirstChildElementUpper(properties, "Korni");
  for (const TiXmlElement* koren = korni ? IterateChildrenElementUpper(korni, "Koren", nullptr) : nullptr; koren;
       koren = IterateChildrenElementUpper(korni, "Koren", koren)) {
    std::wstring model;
    if (!objects::ReadText(koren, "NameModel", model)) {
      zuzorev::LogError(L"No find attribute  NameModel%s", objects::FileAndObject(koren).c_str());
      continue;
    }
    zormath::Mat4f matrix;
    if (mRender->GetMatrixTransform(file, model, matrix) <= 0) {
      zuzorev::LogError(L"LoadDerevo. Load koren transform file = %s model = %s", file.c_str(), model.c_str());
      continue;
    }
    // The root is added before loading so LoadDerevo can fill its branch in place. LoadDerevo
    // leaves the mesh empty on failure, and such a root is removed.
    mRoots.emplace_back();
    SDerevoRoot& root = mRoots.back();
    root.matrix = matrix;
    zormath::Vec3f pivotPoint = Translation(matrix);
    LoadDerevo(file, root.branch, koren, pivotPoint, nullptr, flags);
    if (root.branch.mesh.Empty()) mRoots.pop_back();
  }
  // World matrices must exist before the render list is built, because BuildRenderList sorts
  // branches by the height of their world matrix.
  UpdateRootMatrices();
  // The list holds pointers into mRoots and the children lists, so it is built only once the tree
  // has stopped growing.
  BuildRenderList();
  return 0;
}

// Recursively loads one branch and its Child elements. pivotPoint is passed by reference because
// the recursion overwrites it. Each child pivots about its parent mesh's position.
void CDerevo::LoadDerevo(const std::wstring& file, SDerevoBranch& branch, const TiXmlElement* element,
                         zormath::Vec3f& pivotPoint, const zormath::Mat4f* parent, uint32_t flags) {
  std::wstring model;
  if (!objects::ReadText(element, "NameModel", model)) {
    zuzorev::LogError(L"No find attribute  NameModel%s", objects::FileAndObject(element).c_str());
    return;
  }
  // The mesh is released on failure so the caller sees it as empty and drops the branch.
  if (!mRender || mRender->LoadMesh(file, branch.mesh, model, flags, 0) <= 0) {
    branch.mesh.Release(0);
    zuzorev::LogError(L"LoadDerevo. Load model file = %s model = %s", file.c_str(), model.c_str());
    return;
  }
  branch.name = model;
  objects::ReadFloat(element, "KoefUprugosti", branch.KoefUprugosti);
  objects::ReadFloat(element, "SilaUprugosti", branch.SilaUprugosti);
  objects::ReadFloat(element, "NapravlDir", branch.NapravlDir);
  objects::ReadFloat(element, "NapravlRight", branch.NapravlRight);

  const zormath::Vec3f meshPosition = Translation(branch.mesh.GetTransform());
  // Example: a pivot point at (0,2,0) and a mesh at (0,0,0) give a pivot translation of (0,2,0)
  // and an inverse of (0,-2,0).
  const zormath::Vec3f offset = pivotPoint - meshPosition;
  branch.pivot = zormath::MatrixTranslation(offset.x, offset.y, offset.z);
  // A singular matrix inverts to the identity.
  zormath::MatrixInverse(branch.pivot, branch.inversePivot);
  branch.placement = branch.inversePivot;
  // With no parent matrix, placement is only the inverse pivot.
  if (parent) zormath::MatrixMultiply(branch.inversePivot.m, branch.placement.m, parent->m);
  branch.bend = zormath::Mat4f::Identity();

  const zuzorev::SAABBox& box = branch.mesh.GetBox();
  // Each lever is the branch's reach along one axis. It scales the wind and push torque on that
  // axis, and its floor of 0.01 keeps a flat box from cancelling the torque.
  branch.leverZ = Lever(box.Min.z, box.Max.z);
  branch.leverX = Lever(box.Min.x, box.Max.x);

  // The bend turns about Y. bent starts on axisB, at right angles to axisA, so UpdateBranch reads
  // a spring deflection of 0 at rest.
  branch.axisA = zormath::Vec3f(1.0f, 0.0f, 0.0f);
  branch.axisB = zormath::Vec3f(0.0f, 0.0f, 1.0f);
  branch.bent = branch.axisB;
  branch.velocity = 0.0f;
  branch.pushAmount = branch.pushRemaining = branch.pushDuration = 0.0f;
  branch.pushDirection = zormath::Vec3f();

  for (const TiXmlElement* child = IterateChildrenElementUpper(element, "Child", nullptr); child;
       child = IterateChildrenElementUpper(element, "Child", child)) {
    // This is reset before each child because loading the previous child's subtree overwrote
    // pivotPoint.
    pivotPoint = meshPosition;
    branch.children.emplace_back();
    LoadDerevo(file, branch.children.back(), child, pivotPoint, parent, flags);
    if (branch.children.back().mesh.Empty()) branch.children.pop_back();
  }
}

int32_t CDerevo::Release(uint32_t flags) {
  ClearWind();
  mGustElapsed = mGustPause = mGustRemaining = mGustLength = 0.0f;
  mKoefSopr = 0.0f;
  mForce = 0.0f;
  // The render list is cleared with the roots because it points into them.
  for (SDerevoRoot& root : mRoots) ReleaseBranch(root.branch, flags);
  mRoots.clear();
  mRenderList.clear();
  return rovovoz::CBaseGeometryObject::Release(flags);
}

void CDerevo::ReleaseBranch(SDerevoBranch& branch, uint32_t flags) {
  branch.mesh.Release(flags);
  for (SDerevoBranch& child : branch.children) ReleaseBranch(child, flags);
}

void CDerevo::BuildRenderList() {
  mRenderList.clear();
  for (SDerevoRoot& root : mRoots) AddToRenderList(root.branch);
}

void CDerevo::AddToRenderList(SDerevoBranch& branch) {
  // Lowest first by the height of the load-time world matrix; equal
  // heights keep load order.
  const float height = branch.world(3, 1);
  auto at = mRenderList.begin();
  while (at != mRenderList.end() && !((*at)->world(3, 1) > height)) ++at;
  mRenderList.insert(at, &branch);
  for (SDerevoBranch& child : branch.children) AddToRenderList(child);
}

int32_t CDerevo::Render() {
  if (!mRender) return 0;
  // Each branch's world matrix already includes the object's own matrix, which UpdateBranchMatrix
  // multiplies in, so no object transform is set here.
  for (const SDerevoBranch* branch : mRenderList) {
    mRender->SetTransform(zuzorev::kTransformWorld, branch->world);
    mRender->RenderMesh(branch->mesh, 0, 1);
  }
  return 0;
}

// The alpha is pushed into every mesh and not stored, so a mesh loaded later does not get it.
void CDerevo::SetAlpha(float alpha) {
  for (SDerevoRoot& root : mRoots) SetBranchAlpha(root.branch, alpha);
}

void CDerevo::SetBranchAlpha(SDerevoBranch& branch, float alpha) {
  branch.mesh.SetAlphaAll(alpha);
  for (SDerevoBranch& child : branch.children) SetBranchAlpha(child, alpha);
}

void CDerevo::GetModelNames(const SDerevoBranch& branch, std::vector<std::wstring>& names) const {
  // The order is depth-first: a branch comes first, then each child's whole subtree.
  names.push_back(branch.mesh.GetNameModel());
  for (const SDerevoBranch& child : branch.children) GetModelNames(child, names);
}

void CDerevo::CollectModelNames(std::vector<std::wstring>& names) const {
  for (const SDerevoRoot& root : mRoots) GetModelNames(root.branch, names);
}

// Any branch can be found, not only a root. Roots are checked first, then each root's subtree
// depth-first. When names repeat, the first match in that order wins.
SDerevoBranch* CDerevo::FindRoot(const std::wstring& name) {
  for (SDerevoRoot& root : mRoots)
    if (root.branch.name == name) return &root.branch;
  for (SDerevoRoot& root : mRoots)
    if (SDerevoBranch* found = FindBranch(name, root.branch)) return found;
  return nullptr;
}

SDerevoBranch* CDerevo::FindBranch(const std::wstring& name, SDerevoBranch& branch) {
  for (SDerevoBranch& child : branch.children) {
    if (child.name == name) return &child;
    if (SDerevoBranch* found = FindBranch(name, child)) return found;
  }
  return nullptr;
}

// An unknown name yields the identity matrix.
zormath::Mat4f& CDerevo::GetBranchMatrix(zormath::Mat4f& out, const std::wstring& name) {
  const SDerevoBranch* branch = FindRoot(name);
  out = branch ? branch->world : zormath::Mat4f::Identity();
  return out;
}

// The push starts at zero and grows over the duration, as UpdateBranch applies it. A zero duration
// or a non-positive amount has no effect. The result is null when no branch has that name.
SDerevoBranch* CDerevo::PushBranch(const std::wstring& name, const zormath::Vec3f& direction, float amount,
                                   float duration) {
  SDerevoBranch* branch = FindRoot(name);
  if (!branch) return nullptr;
  branch->pushDirection = direction;
  branch->pushAmount = amount;
  branch->pushDuration = duration;
  branch->pushRemaining = duration;
  return branch;
}
