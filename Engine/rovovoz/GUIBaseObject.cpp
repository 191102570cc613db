/*
 * Gives every GUI object its tree of owned children, its place on the 1024 x 768 virtual screen
 * and its share of the per-frame pointer handling. LoadProperty reads the element and lets the
 * widget load its looks through LoadWidget, and only then can Place size the box from a picture, a
 * mesh or the trigger. Each move rebuilds mTemp in UpdateTempMatrix and pushes it into the
 * children as their location, so positions cascade down the tree. Each frame Update clears the
 * event bits, lets the object react through UpdatePointer and UpdateSelf, then updates each child
 * and runs its command at once.
 */
#include "Engine/rovovoz/GUIBaseObject.h"

#include <cfloat>
#include <cmath>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/TextManager.h"
#include "Engine/zormath/Transform.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"

namespace rovovoz {

namespace {

// Half of the 1024 x 768 virtual screen; adding or subtracting them moves between the top-left
// pixel origin and the centred interface space.
constexpr float kHalfWidth = 512.0f;
constexpr float kHalfHeight = 384.0f;
// Inherited returns a reference, so the fallback must be an object that outlives the call rather
// than a temporary.
const std::wstring kEmpty;

// Between pixels and the interface space x stays and one axis turns into
// the other, reversed (pixel y down, interface z up); then the origin moves
// by `shift` (row vectors).
zormath::Mat4f FlipAxes(int from, int to, const zormath::Vec3f& shift) {
  zormath::Mat4f m;
  m(0, 0) = 1;
  m(from, to) = -1;
  m(3, 0) = shift.x;
  m(3, 1) = shift.y;
  m(3, 2) = shift.z;
  m(3, 3) = 1;
  return m;
}

// Layout pixels (x right, y down) to the interface space and back.
zormath::Mat4f PixelsToInterface() { return FlipAxes(1, 2, zormath::Vec3f(-kHalfWidth, 0, kHalfHeight)); }
zormath::Mat4f InterfaceToPixels() { return FlipAxes(2, 1, zormath::Vec3f(kHalfWidth, kHalfHeight, 0)); }
// An object's own pixels (origin at its middle) to its space.
zormath::Mat4f LocalPixelsToInterface() { return FlipAxes(1, 2, zormath::Vec3f()); }

// Tests only presence, for the places where an attribute left out must be told apart from one that
// is given.
bool HasAttribute(const TiXmlElement* element, const char* name) { return FindUpper(element, name) != nullptr; }

}  // namespace

CGUIBaseObject::CGUIBaseObject(CGameCore* core, CGUIBaseObject* parent) : CBaseGeometryObject(core), mParent(parent) {
  // The render mode comes from the parent, and a root object starts in 2D.
  mRender2D = parent ? parent->GetRender2D() != 0 : true;
  // Starts the object in the parent's current space even before AddChild sets the location again.
  if (parent) mLocation = parent->GetTempMatrix3D();
  UpdateTempMatrix();
}

CGUIBaseObject::~CGUIBaseObject() = default;

zuzorev::CRenderSystem* CGUIBaseObject::GetRenderSystem() const { return mCore ? mCore->GetRender() : nullptr; }

CScriptFunctions* CGUIBaseObject::GetScript() const { return mCore ? mCore->GetScript() : nullptr; }

void CGUIBaseObject::LogLoadError(zuzorev::SLogFormat what, const std::wstring& name) const {
  zuzorev::LogError(what, name.c_str(), mName.c_str());
}

// ---- loading ---------------------------------------------------------------

int32_t CGUIBaseObject::LoadProperty(const TiXmlElement* element, int, uint32_t) {
  if (!element) return zuzorev::kFail;
  // Read unconditionally, unlike the attributes below, which keep their defaults when absent.
  mName = ValueUtf8(FindUpper(element, "Name"));
  if (const TiXmlAttribute* a = FindUpper(element, "Visible")) mVisible = IntValue(a) != 0;
  if (const TiXmlAttribute* a = FindUpper(element, "Alpha")) mAlpha = FloatValue(a);
  if (const TiXmlAttribute* a = FindUpper(element, "Enable")) mEnable = IntValue(a) != 0;
  if (const TiXmlAttribute* a = FindUpper(element, "FileModel")) mModelFile = ValueUtf8(a);
  if (const TiXmlAttribute* a = FindUpper(element, "FileTriangle")) mTriangleFile = ValueUtf8(a);
  if (const TiXmlAttribute* a = FindUpper(element, "TextGroup")) mTextGroup = ValueUtf8(a);
  // Runs before Place, because Place sizes the box from the primary look that this call loads.
  bool ok = LoadWidget(element);
  // An empty TriangleModel is treated as no trigger at all.
  if (const TiXmlAttribute* a = FindUpper(element, "TriangleModel"); a && !ValueUtf8(a).empty()) {
    const std::wstring name = ValueUtf8(a);
    mTrigger = std::make_unique<CTriangleObject3D>(mCore);
    // Needs a triangle file, either its own or one inherited from an ancestor; on failure the
    // trigger is dropped, so IsPointOver falls back to the box test.
    if (GetTriangleFile().empty() || mTrigger->LoadModel(GetTriangleFile(), name, 8, 0) < 0) {
      LogLoadError(L"No load trigger model %s of widget %s.", name);
      mTrigger.reset();
      ok = false;
    }
  }
  // Placing happens even after a failed load, so the object still gets a box and position.
  Place(element);
  return ok ? zuzorev::kOk : zuzorev::kFail;
}

int32_t CGUIBaseObject::Load(const TiXmlElement* element, uint32_t flags) {
  // Any negative result from LoadProperty becomes kFail, and everything else becomes kOk.
  return LoadProperty(element, 0, flags) < 0 ? zuzorev::kFail : zuzorev::kOk;
}

bool CGUIBaseObject::LoadWidget(const TiXmlElement*) { return true; }

bool CGUIBaseObject::LoadLook(CGUILook& look, const TiXmlElement* element, const std::string& suffix) {
  return look.Load(mCore, element, suffix, GetModelFile());
}

void CGUIBaseObject::Place(const TiXmlElement* element) {
  const CGUILook* look = PrimaryLook();
  const float depth = FloatValue(FindUpper(element, "Depth"));
  mBoxOffset = zormath::Vec3f();
  const bool modelPlaced = (look && look->HasMesh()) || mTrigger;
  // Explicit X or Y, or nothing to take a shape from, means layout placement; only a mesh or
  // trigger without X and Y is placed by its model.
  if (HasAttribute(element, "X") || HasAttribute(element, "Y") || !modelPlaced) {
    mWidth = FloatValue(FindUpper(element, "Width"));
    mHeight = FloatValue(FindUpper(element, "Height"));
    // A picture's own size fills in Width or Height when the element leaves them out.
    if (look && look->HasImage() && !HasAttribute(element, "Width")) mWidth = static_cast<float>(look->GetImageWidth());
    if (look && look->HasImage() && !HasAttribute(element, "Height"))
      mHeight = static_cast<float>(look->GetImageHeight());
    const float x = FloatValue(FindUpper(element, "X")), y = FloatValue(FindUpper(element, "Y"));
    // For example, X 100, Y 50, Width 200, Height 40 gives position x 100 + 100 - 512 = -312 and z
    // 384 - (50 + 20) = 314.
    mPosition = zormath::Vec3f(x + mWidth * 0.5f - kHalfWidth, depth, kHalfHeight - (y + mHeight * 0.5f));
  } else {
    // Placed by its model: the mesh (or the trigger) stands where the file
    // puts it, and its box is the one it covers on the screen.
    zormath::Vec3f lo(FLT_MAX, FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    if (look && look->HasMesh()) {
      const zuzorev::SAABBox& box = look->GetMeshBox();
      const zormath::Mat4f& placement = look->GetMeshPlacement();
      // The position is the translation row of the mesh placement.
      mPosition = zormath::Vec3f(placement(3, 0), placement(3, 1), placement(3, 2));
      // Bits 0, 1 and 2 of i choose Min or Max on x, y and z, so the eight values are the box
      // corners; i = 5 gives (Max.x, Min.y, Max.z).
      for (int i = 0; i < 8; ++i) {
        zormath::Vec3f c((i & 1) ? box.Max.x : box.Min.x, (i & 2) ? box.Max.y : box.Min.y,
                         (i & 4) ? box.Max.z : box.Min.z);
        zormath::Vec3f p = zormath::TransformCoord(c, placement);
        lo = zormath::Vec3f(std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z));
        hi = zormath::Vec3f(std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z));
      }
    } else {
      mPosition = mTrigger->GetPosition3D();
      const zuzorev::SAABBox box = mTrigger->GetAABBox(1);
      lo = box.Min;
      hi = box.Max;
    }
    // Width spans x and height spans z, because z is the screen's up axis in the interface space.
    mWidth = hi.x - lo.x;
    mHeight = hi.z - lo.z;
    // The box middle can differ from the model's origin; this offset carries that difference into
    // GetBoxRect, hit tests and drawing.
    mBoxOffset = zormath::Vec3f((lo.x + hi.x) * 0.5f - mPosition.x, 0.0f, (lo.z + hi.z) * 0.5f - mPosition.z);
  }
  // Saved for LoadTransformForMesh, MeshMatrix and the trigger's pick matrix.
  mRestPosition = mPosition;
  UpdateTempMatrix();
}

int32_t CGUIBaseObject::Load(uint32_t flags) {
  // Residency moves down the tree: the widget's looks, the form's models, then each child
  // recursively.
  for (CGUILook* look : mLookList) look->LoadResources(flags);
  for (auto& m : mModels) m->LoadResources(flags);
  for (auto& c : mChildren) c->Load(flags);
  return zuzorev::kOk;
}

int32_t CGUIBaseObject::UnLoad(uint32_t flags) {
  for (CGUILook* look : mLookList) look->UnLoadResources(flags);
  for (auto& m : mModels) m->UnLoadResources(flags);
  for (auto& c : mChildren) c->UnLoad(flags);
  return zuzorev::kOk;
}

int32_t CGUIBaseObject::Release(uint32_t) {
  // mLookList is kept because its entries point at the widget's own members; only their resources
  // are released.
  for (CGUILook* look : mLookList) look->Release();
  // Clearing the owning pointers destroys the children.
  mChildren.clear();
  mModels.clear();
  mModelNames.clear();
  mTrigger.reset();
  mEvent = 0;
  mOver = mPressed = false;
  return 0;
}

// Every child is re-initialized even after one fails; the result is kFail if any failed.
int32_t CGUIBaseObject::ReInit() {
  int32_t result = zuzorev::kOk;
  for (auto& c : mChildren)
    if (c->ReInit() < 0) result = zuzorev::kFail;
  return result;
}

// ---- texts -------------------------------------------------------------------

const std::wstring& CGUIBaseObject::Inherited(std::wstring CGUIBaseObject::*field) const {
  // The pointer-to-member lets one upward walk serve the model file, triangle file and text group.
  const std::wstring& own = this->*field;
  if (!own.empty()) return own;
  // The first non-empty value on the way to the root wins; with none at all, the shared empty
  // string is returned.
  return mParent ? mParent->Inherited(field) : kEmpty;
}

const std::wstring& CGUIBaseObject::GetModelFile() const { return Inherited(&CGUIBaseObject::mModelFile); }
const std::wstring& CGUIBaseObject::GetTriangleFile() const { return Inherited(&CGUIBaseObject::mTriangleFile); }
const std::wstring& CGUIBaseObject::GetTextGroup() const { return Inherited(&CGUIBaseObject::mTextGroup); }

std::wstring CGUIBaseObject::LookUpText(const std::wstring& key) const {
  CTextManager* texts = mCore ? mCore->GetTextManager() : nullptr;
  // An empty key, or no text manager, returns empty without a warning.
  if (!texts || key.empty()) return std::wstring();
  const std::wstring& group = GetTextGroup();
  // When no ancestor names a group, the key is looked up without one.
  std::wstring text = group.empty() ? texts->GetText(key) : texts->GetText(group, key);
  if (text.empty())
    zuzorev::LogWarning(L"No find text %s for widget %s.", key.c_str(), mName.c_str());
  return text;
}

std::wstring CGUIBaseObject::ReadText(const TiXmlElement* element) const {
  // A literal Text takes precedence over a NameText key.
  if (const TiXmlAttribute* a = FindUpper(element, "Text")) return ValueUtf8(a);
  if (const TiXmlAttribute* a = FindUpper(element, "NameText")) return LookUpText(ValueUtf8(a));
  return std::wstring();
}

// ---- children ------------------------------------------------------------------

CGUIBaseObject* CGUIBaseObject::AddChild(std::unique_ptr<CGUIBaseObject> child) {
  // A null child adds nothing and returns null.
  if (!child) return nullptr;
  // Reparents the child and gives it this object's render mode and current transform; later
  // changes reach it through SetRender2D and UpdateTempMatrix.
  child->mParent = this;
  child->mRender2D = mRender2D;
  child->SetLocationMatrix3D(mTemp);
  mChildren.push_back(std::move(child));
  // The returned pointer stays valid while the vector owns the child, because the vector moves
  // only the unique_ptrs and not the objects.
  return mChildren.back().get();
}

CGUIBaseObject* CGUIBaseObject::GetChild(const std::wstring& name) const {
  // The first child with the name wins, so a later duplicate cannot be found this way.
  for (const auto& c : mChildren)
    if (c->GetName() == name) return c.get();
  return nullptr;
}

CGUIBaseObject* CGUIBaseObject::IterateChild(const CGUIBaseObject* prev) const {
  if (!prev) return mChildren.empty() ? nullptr : mChildren.front().get();
  // A linear search; when prev is the last child or not a child at all, the result is null.
  for (size_t i = 0; i + 1 < mChildren.size(); ++i)
    if (mChildren[i].get() == prev) return mChildren[i + 1].get();
  return nullptr;
}

std::wstring CGUIBaseObject::GetFirstNameModel() const {
  // The primary look's model name takes precedence over the trigger's.
  if (const CGUILook* look = PrimaryLook(); look && !look->GetModelName().empty()) return look->GetModelName();
  return mTrigger ? mTrigger->GetNameModel() : std::wstring();
}

// ---- places --------------------------------------------------------------------

void CGUIBaseObject::UpdateTempMatrix() {
  // Row vectors apply left to right: move the pivot to the origin, scale, orient, move to the
  // position, then into the parent's space and mWorld. Scale y and z are swapped because the scale
  // is given screen-style, so SetScale(s, s, 1) becomes scaling (s, 1, s).
  mTemp = zormath::MatrixTranslation(-mPivot.x, -mPivot.y, -mPivot.z) *
          zormath::MatrixScaling(mScale.x, mScale.z, mScale.y) * mOrientation *
          zormath::MatrixTranslation(mPosition.x, mPosition.y, mPosition.z) * mLocation * mWorld;
  // Children take this matrix as their location, so one move cascades through the whole subtree.
  for (auto& c : mChildren) c->SetLocationMatrix3D(mTemp);
}

void CGUIBaseObject::SetRender2D(int on) {
  CBaseGeometryObject::SetRender2D(on);
  for (auto& c : mChildren) c->SetRender2D(on);
}

void CGUIBaseObject::LoadTransformForMesh() {
  // Restores the laid-out position and removes any orientation and scale.
  mPosition = mRestPosition;
  mOrientation = zormath::Mat4f::Identity();
  mScale = zormath::Vec3f(1, 1, 1);
  UpdateTempMatrix();
}

void CGUIBaseObject::ToVirtual(const zormath::Vec3f& point, int mode, float& x, float& y) const {
  x = point.x;
  y = point.y;
  // Only mode 0 is converted, and only when a render system exists; any other mode passes through
  // as virtual pixels.
  if (mode == 0)
    if (zuzorev::CRenderSystem* render = GetRenderSystem()) render->WindowToVirtual(point.x, point.y, x, y);
}

void CGUIBaseObject::KorectOpornPoint2D(const zormath::Vec3f& point, int mode, int place) {
  float x, y;
  ToVirtual(point, mode, x, y);
  // For example, virtual (612, 84) gives pivot (100, 0, 300). Setting the position to it as well
  // makes the pivot point map onto itself, so the object shows as laid out while scaling and
  // turning happen around that point.
  mPivot = zormath::Vec3f(x - kHalfWidth, 0.0f, kHalfHeight - y);
  if (place) {
    mPosition.x = mPivot.x;
    mPosition.z = mPivot.z;
  }
  UpdateTempMatrix();
}

void CGUIBaseObject::SetPosition2D(const zormath::Vec3f& point, int mode) {
  float x, y;
  ToVirtual(point, mode, x, y);
  // Keeps the current depth mPosition.y.
  SetPosition3D(x - kHalfWidth, mPosition.y, kHalfHeight - y);
}

zormath::Vec3f CGUIBaseObject::GetPosition2D() const {
  // The reverse of the layout conversion; position x -412, z 284 gives (100, 100, 0). The pivot is
  // not taken into account.
  return zormath::Vec3f(mPosition.x + kHalfWidth, kHalfHeight - mPosition.z, 0.0f);
}

void CGUIBaseObject::SetDirection2D(const zormath::Vec3f& direction) {
  // A zero vector has no direction, so the orientation is left unchanged.
  if (direction.x == 0.0f && direction.y == 0.0f) return;
  // (0, 1) gives atan2(0, 1) = 0, which is upright; (1, 0) gives -pi/2.
  SetAngleAxisY(std::atan2(-direction.x, direction.y));
}

// Converts layout pixels to the interface space, applies the object's transform, then converts
// back to pixels.
zormath::Mat4f CGUIBaseObject::GetWorldMatrix2D() const { return PixelsToInterface() * mTemp * InterfaceToPixels(); }

zormath::Mat4f CGUIBaseObject::LocalToScreen() const {
  // Local pixels go through the box-centred space and the object's transform to virtual-screen
  // pixels.
  return LocalPixelsToInterface() * zormath::MatrixTranslation(mBoxOffset.x, mBoxOffset.y, mBoxOffset.z) * mTemp *
         InterfaceToPixels();
}

zormath::Mat4f CGUIBaseObject::MeshMatrix(const CGUILook& look) const {
  // The placement already holds the rest position; removing it and then applying mTemp makes the
  // mesh follow every later move, turn and scale of the object.
  return look.GetMeshPlacement() * zormath::MatrixTranslation(-mRestPosition.x, -mRestPosition.y, -mRestPosition.z) *
         mTemp;
}

void CGUIBaseObject::GetBoxRect(zuzorev::SRect& rect) const {
  // Uses only position, box offset and the screen-style x and y scale, so orientation and the
  // parent's transform do not affect the rect. Position (-312, 314) with a 200 x 40 box gives left
  // 100, right 300, top 50, bottom 90.
  const float cx = mPosition.x + mBoxOffset.x + kHalfWidth, cy = kHalfHeight - (mPosition.z + mBoxOffset.z);
  // fabs keeps a mirroring (negative) scale from swapping the edges.
  const float hw = mWidth * std::fabs(mScale.x) * 0.5f, hh = mHeight * std::fabs(mScale.y) * 0.5f;
  rect.left = static_cast<int32_t>(std::lround(cx - hw));
  rect.right = static_cast<int32_t>(std::lround(cx + hw));
  rect.top = static_cast<int32_t>(std::lround(cy - hh));
  rect.bottom = static_cast<int32_t>(std::lround(cy + hh));
}

bool CGUIBaseObject::IsPointOver(const zormath::Vec3f& point) const {
  if (mTrigger) {
    // The trigger is positioned the way MeshMatrix places meshes, so picking matches what is
    // drawn.
    mTrigger->SetWorldMatrix3D(
        zormath::MatrixTranslation(-mRestPosition.x, -mRestPosition.y, -mRestPosition.z) * mTemp);
    return mTrigger->PickOrthoPointY(point) != 0;
  }
  // A box with no area is never hit.
  if (mWidth <= 0.0f || mHeight <= 0.0f) return false;
  zormath::Mat4f inverse;
  // A singular transform, such as a zero scale, cannot be inverted, so it counts as not over.
  if (!zormath::MatrixInverse(mTemp, inverse)) return false;
  // The inverse undoes scale and turning, so the point is compared with the unscaled half sizes on
  // x and on z, the up axis.
  const zormath::Vec3f local = zormath::TransformCoord(point, inverse) - mBoxOffset;
  return std::fabs(local.x) <= mWidth * 0.5f && std::fabs(local.z) <= mHeight * 0.5f;
}

// The alphas multiply up the tree; a widget at 0.5 in a form at 0.8 draws at 0.4.
float CGUIBaseObject::GetDrawAlpha() const { return mAlpha * (mParent ? mParent->GetDrawAlpha() : 1.0f); }

// ---- frame ---------------------------------------------------------------------

CGUIBaseObject::SPointer CGUIBaseObject::UpdatePointer(CMouseCursor* cursor) {
  SPointer s;
  // A hidden object, or one with no cursor, is never over and keeps a zero local point.
  if (cursor && mVisible) {
    const zormath::Vec3f point = cursor->GetPosition3D(1);
    s.over = IsPointOver(point);
    zormath::Mat4f inverse;
    if (zormath::MatrixInverse(mTemp, inverse)) {
      const zormath::Vec3f local = zormath::TransformCoord(point, inverse) - mBoxOffset;
      // Negating z gives y-down pixels.
      s.local = zormath::Vec3f(local.x, -local.z, 0.0f);
    }
  }
  zuzorev::CInputSystem* input = mCore ? mCore->GetInput() : nullptr;
  if (input) {
    // A press counts only when it starts over the object.
    if (s.over && input->IsButton(0, zuzorev::kInputDown)) {
      mPressed = true;
      s.down = true;
    }
    if (input->IsButton(0, zuzorev::kInputUp)) {
      // A click needs the release over the object after a press that began on it; pressing
      // elsewhere and releasing here is no click.
      s.click = s.over && mPressed;
      mPressed = false;
    } else if (!s.down && !input->IsButton(0, zuzorev::kInputHeld)) {
      mPressed = false;  // the release was never seen (input cleared)
    }
  } else {
    // Without an input system, nothing can stay pressed.
    mPressed = false;
  }
  // Held includes the frame the button went down.
  s.held = mPressed;
  mOver = s.over;
  return s;
}

void CGUIBaseObject::UpdateSelf(float, CMouseCursor*) {}

int32_t CGUIBaseObject::Update(float dt, CMouseCursor* cursor) {
  // Events are cleared each frame, so GetEvent only reports this frame.
  mEvent = 0;
  // A hidden object forgets hover and press and skips its children's updates and commands.
  if (!mVisible) {
    mOver = mPressed = false;
    return 0;
  }
  UpdateSelf(dt, cursor);
  // By index: a command may change the form's widgets (never their number).
  for (size_t i = 0; i < mChildren.size(); ++i) {
    // Each child's command runs right after its own update, before the next sibling updates, so
    // later siblings see its effects in the same frame.
    mChildren[i]->Update(dt, cursor);
    if (i < mChildren.size()) mChildren[i]->RunCommand();
  }
  return 0;
}

// Recursive, so a whole form's pointer state can be reset in one call.
void CGUIBaseObject::ClearState() {
  mEvent = 0;
  mOver = mPressed = false;
  for (auto& c : mChildren) c->ClearState();
}

void CGUIBaseObject::DrawSelf() {
  const float alpha = GetDrawAlpha();
  // The form's models get no box size and are placed through MeshMatrix.
  for (auto& m : mModels) m->Draw(mCore, mTemp, MeshMatrix(*m), mRender2D, 0, 0, alpha);
}

void CGUIBaseObject::DrawLook(CGUILook& look, float alpha) {
  // The box offset centres the look on the box, while its mesh follows MeshMatrix.
  look.Draw(mCore, zormath::MatrixTranslation(mBoxOffset.x, mBoxOffset.y, mBoxOffset.z) * mTemp, MeshMatrix(look),
            mRender2D, mWidth, mHeight, alpha);
}

void CGUIBaseObject::DrawFill(uint32_t color, float alpha, float x, float z, float width, float height) {
  // x and z are added to the box offset in the interface space, where z is up.
  DrawGuiQuad(mCore, zormath::MatrixTranslation(mBoxOffset.x + x, mBoxOffset.y, mBoxOffset.z + z) * mTemp, mRender2D,
              width, height, color, alpha);
}

int32_t CGUIBaseObject::Render() {
  // A hidden object draws neither itself nor its children.
  if (!mVisible) return 0;
  return RenderAlways();
}

int32_t CGUIBaseObject::RenderAlways() {
  // The object is drawn first, so its children appear over it; each child goes through Render and
  // keeps its own visibility.
  DrawSelf();
  for (auto& c : mChildren) c->Render();
  return 0;
}

}  // namespace rovovoz
