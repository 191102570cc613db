/*
 * Loads and draws one state of a widget's look. Load reads the suffixed Fill, Image and NameModel
 * attributes into a colour, a texture and a mesh. Draw puts the fill or the picture on a quad
 * through DrawGuiQuad, then draws the mesh under its own matrix. LoadResources and UnLoadResources
 * pass on to the texture and mesh only the parts that were loaded.
 */
#include "Engine/rovovoz/GUILook.h"

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"

namespace rovovoz {

namespace {

void LogError(zuzorev::SLogFormat format, const std::wstring& a, const std::wstring& b) {
  zuzorev::LogError(format, a.c_str(), b.c_str());
}

}  // namespace

void ApplyGuiTransform(CGameCore* core, const zormath::Mat4f& matrix, bool render2D) {
  zuzorev::CRenderSystem* render = core ? core->GetRender() : nullptr;
  if (!render) return;
  if (render2D) render->SetTransform3DWorld2D(matrix, 1);
  else render->SetTransform(zuzorev::kTransformWorld, matrix);
}

void DrawGuiQuad(CGameCore* core, const zormath::Mat4f& matrix, bool render2D, float width, float height,
                 uint32_t color, float alpha, zuzorev::CTexture* texture) {
  zuzorev::CRenderSystem* render = core ? core->GetRender() : nullptr;
  if (!render || alpha <= 0.0f) return;
  // The colour's alpha byte is scaled by alpha capped at 1, then rounded, and the RGB bytes are
  // kept. For example, 0x80FFFFFF at 0.5 gives 128 × 0.5 = 64, so 0x40FFFFFF.
  const float a = static_cast<float>((color >> 24) & 255u) * (alpha > 1.0f ? 1.0f : alpha);
  color = (static_cast<uint32_t>(a + 0.5f) << 24) | (color & 0x00FFFFFFu);
  // Corners sit at plus or minus half the size, so a 100 x 40 box runs from -50 to 50 across and
  // from -20 to 20 up; the four vertices make two triangles as a strip.
  const float hw = width * 0.5f, hh = height * 0.5f;
  // x across, z up the screen; the picture's first row is its top.
  zuzorev::SVertex quad[4] = {{-hw, 0, -hh, color, 0, 1}, {hw, 0, -hh, color, 1, 1},
                              {-hw, 0, hh, color, 0, 0}, {hw, 0, hh, color, 1, 0}};
  // The material is swapped to white for the quad and restored afterwards, so later draws keep
  // their own material.
  const zuzorev::SMaterial saved = render->GetMaterial();
  render->SetMaterial(zuzorev::SMaterial::White());
  ApplyGuiTransform(core, matrix, render2D);
  render->BindRenderSeting(-1);
  render->BindDeclaration(render->GetDeclarationID(L"XYZDiffuseTex1"));
  render->BindTexture(0, texture);
  render->DrawPrimitiveUP(zuzorev::kPrimTriangleStrip, 2, quad, sizeof(zuzorev::SVertex));
  // The texture is unbound so that a later untextured draw does not pick it up.
  render->BindTexture(0, nullptr);
  render->SetMaterial(saved);
}

bool CGUILook::Load(CGameCore* core, const TiXmlElement* element, const std::string& suffix,
                    const std::wstring& modelFile) {
  // Release comes first, so a look loaded again drops its earlier picture, fill and mesh. A null
  // element leaves the look empty and still returns true.
  Release();
  if (!element) return true;
  bool ok = true;
  zuzorev::CRenderSystem* render = core ? core->GetRender() : nullptr;
  if (const TiXmlAttribute* a = FindUpper(element, ("Fill" + suffix).c_str())) {
    mFill = DwordValue(a);
    mHasFill = true;
  }
  // An empty Image value counts as absent and is not an error.
  if (const TiXmlAttribute* a = FindUpper(element, ("Image" + suffix).c_str()); a && !ValueUtf8(a).empty()) {
    const std::wstring file = ValueUtf8(a);
    if (render && render->LoadTexture(file, mTexture, 1, 0) >= 0) {
      mHasImage = true;
    } else {
      LogError(L"No load image %s of widget %s.", file, ValueUtf8(FindUpper(element, "Name")));
      // A failure is logged and returned, but the remaining attributes are still read.
      ok = false;
    }
  }
  if (const TiXmlAttribute* a = FindUpper(element, ("NameModel" + suffix).c_str()); a && !ValueUtf8(a).empty()) {
    mModelName = ValueUtf8(a);
    // A mesh needs a render system and a model file; without either, the failure is logged. The
    // model name is kept even then.
    if (!render || modelFile.empty() || render->LoadMesh(modelFile, mMesh, mModelName, 3, 0) < 0) {
      LogError(L"No load model %s from %s.", mModelName, modelFile);
      mMesh.Release();
      ok = false;
    }
  }
  return ok;
}

void CGUILook::Draw(CGameCore* core, const zormath::Mat4f& matrix, const zormath::Mat4f& meshMatrix, bool render2D,
                    float width, float height, float alpha) {
  zuzorev::CRenderSystem* render = core ? core->GetRender() : nullptr;
  if (!render || alpha <= 0.0f || IsEmpty()) return;
  // With a picture but no fill, the vertices are white. With a fill and no picture, the quad is
  // untextured and drawn in the fill colour.
  if (mHasImage || mHasFill)
    DrawGuiQuad(core, matrix, render2D, width, height, mHasFill ? mFill : 0xFFFFFFFFu, alpha,
                mHasImage ? &mTexture : nullptr);
  // The mesh comes after the quad, so it is drawn over it, and it uses meshMatrix rather than
  // matrix.
  if (!mMesh.Empty()) {
    ApplyGuiTransform(core, meshMatrix, render2D);
    zuzorev::SMeshDrawOptions options;
    options.alpha = alpha;
    render->DrawMesh(mMesh, options);
  }
}

int32_t CGUILook::LoadResources(uint32_t flags) {
  if (mHasImage) mTexture.Load();
  if (!mMesh.Empty()) mMesh.Load(flags);
  return zuzorev::kOk;
}

int32_t CGUILook::UnLoadResources(uint32_t flags) {
  if (mHasImage) mTexture.UnLoad();
  if (!mMesh.Empty()) mMesh.UnLoad(flags);
  return zuzorev::kOk;
}

void CGUILook::Release() {
  mTexture.Release();
  mHasImage = false;
  mHasFill = false;
  mFill = 0;
  mMesh.Release();
  mModelName.clear();
}

}  // namespace rovovoz
