// What the render system does with the game's calls, seen on the headless
// device: the draws it records, the states it resolves, the frame's default
// state and the checks on vertex data.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Engine/zormath/Transform.h"
#include "Engine/zuzorev/DeviceHeadless.h"
#include "Platform/Strings.h"
#include "render/RenderTestSupport.h"

namespace {

using zuzorev::SDrawRecord;

// Each test gets its own headless device and render system. Members are built in declaration
// order, so the scoped file system exists before the device is made and outlives it; `render` is a
// reference into `device`, so `device` must stay declared above it.
class HeadlessRender : public ::testing::Test {
 protected:
  HeadlessRender() : device(zuzorev::EDeviceKind::Headless), render(device.Render()) {
    // The settings loaded here are what the tests below look up by name through GetRenderSetingID,
    // and BindRenderSeting then uses.
    render.GetRenderSetingsManager()->LoadSetingsFromXml(L"BaseSetings.xml", 1);
  }
  // The draw recorded last in the current frame; only valid once the frame has recorded at least
  // one draw.
  const SDrawRecord& Last() { return render.GetFrameDraws().back(); }
  rendertest::ScopedFileSystem fs;
  rendertest::Device device;
  zuzorev::CRenderSystem& render;
};

// Each of the three flags of RenderMeshEx picks the mesh's own setting, texture or material, or
// else whatever is bound, and each does so independently of the other two.
TEST_F(HeadlessRender, RenderMeshExFlagsChooseOwnOrBoundState) {
  zuzorev::CMesh mesh;
  ASSERT_GE(render.LoadMesh(L"Back_1.zorm", mesh, L"S_Key", 3, 0), 0);
  zuzorev::CTexture frame;
  ASSERT_GE(render.LoadTexture(L"hall_wick.png", frame, 1, 0), 0);
  // The overlay setting is bound below, so it shows only in a case whose ownSeting flag is 0.
  const int overlay = render.GetRenderSetingID(L"MT_TEXTURE_ALPHA_SMOOTH_OVERLAY");
  zuzorev::SMaterial red;
  // Red with alpha 0.25, so the material used can be read from the record: the mesh's own material
  // gives green 1 and alpha 1, this one gives green 0 and alpha 0.25.
  red.Diffuse = {1, 0, 0, 0.25f};
  render.Begin();
  render.BindTexture(0, frame);
  // The bound texture, setting and material are set once, before the loop. A later case still
  // expects to see them after earlier cases drew with their own state, so drawing with own state
  // must not overwrite what is bound.
  render.BindRenderSeting(overlay, 1, 0);
  render.SetMaterial(red);
  struct Case {
    int ownSeting, ownTextures, ownMaterial;
    const wchar_t* seting;
    const wchar_t* texture;
    float red, alpha;
  } cases[] = {
      {1, 1, 1, L"MT_TEXTURE_ALPHA_SMOOTH", L"hall_key.png", 1, 1},
      {1, 0, 1, L"MT_TEXTURE_ALPHA_SMOOTH", L"hall_wick.png", 1, 1},      // the bound frame texture
      {0, 1, 1, L"MT_TEXTURE_ALPHA_SMOOTH_OVERLAY", L"hall_key.png", 1, 1},  // the bound setting
      {1, 1, 0, L"MT_TEXTURE_ALPHA_SMOOTH", L"hall_key.png", 1, 0.25f},    // the current material
  };
  // Each case turns off one flag of the all-own first case and expects only that part of the
  // record to come from the bound state.
  for (const auto& c : cases) {
    ASSERT_GE(render.RenderMeshEx(mesh, c.ownSeting, c.ownTextures, c.ownMaterial, 1), 0);
    EXPECT_EQ(Last().seting, c.seting);
    EXPECT_EQ(Last().texture0, c.texture);
    EXPECT_FLOAT_EQ(Last().color[0], c.red);
    // Green tells the two materials apart: 1 from the mesh's own material, 0 from the bound red
    // one.
    EXPECT_FLOAT_EQ(Last().color[1], c.ownMaterial ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(Last().color[3], c.alpha);
  }
  // The mesh's own alpha, set on all its parts, reaches the recorded colour of a plain RenderMesh.
  mesh.SetAlphaAll(0.5f);
  render.RenderMesh(mesh, 0, 1);
  EXPECT_FLOAT_EQ(Last().color[3], 0.5f);
}

// The first frame changes transforms, stage states, the stage-1 texture, the setting and depth.
// The next Begin must put all of them back to the defaults except depth, which stays as the game
// set it.
TEST_F(HeadlessRender, EveryFrameStartsFromTheDefaultState) {
  zuzorev::CMesh mesh;
  ASSERT_GE(render.LoadMesh(L"Back_1.zorm", mesh, L"S_Desk", 3, 0), 0);
  zuzorev::CTexture dust;
  // Its result is not asserted, but the check on texture1 below needs this load to have succeeded.
  render.LoadTexture(L"glow.png", dust, 1, 0);
  render.Begin();
  render.SetTransform(zuzorev::kTransformWorld, zormath::MatrixTranslation(5, 0, 0));
  render.SetTransform(zuzorev::kTransformTexture0, zormath::MatrixTranslation(0.5f, 0, 0));
  render.SetTextureStageState(0, zuzorev::kTssTextureTransformFlags, 2);
  // Stage 1 is given camera-space texture coordinates; after the next Begin it must read back as 1
  // again.
  render.SetTextureStageState(1, zuzorev::kTssTexCoordIndex, zuzorev::kTexCoordCameraSpacePosition);
  render.BindTexture(1, dust);
  render.BindRenderSeting(render.GetRenderSetingID(L"MT_FIRE"), 1, 0);
  render.SetZEnable(1);
  render.RenderMeshEx(mesh, 0, 1, 1, 1);
  SDrawRecord dirty = Last();
  EXPECT_TRUE(dirty.tex0Transform);
  EXPECT_EQ(dirty.texture1, L"glow.png");
  EXPECT_EQ(dirty.seting, L"MT_FIRE");
  EXPECT_TRUE(dirty.depthTest);
  render.End();

  // Begin also empties the list of recorded draws from the previous frame.
  render.Begin();
  EXPECT_TRUE(render.GetFrameDraws().empty());
  render.RenderMeshEx(mesh, 0, 1, 1, 1);
  const SDrawRecord& clean = Last();
  EXPECT_FALSE(clean.tex0Transform);
  EXPECT_TRUE(clean.texture1.empty());
  EXPECT_TRUE(clean.seting.empty());
  EXPECT_TRUE(clean.world == zormath::Mat4f::Identity());
  EXPECT_TRUE(clean.depthTest);  // SetZEnable stays as set
  EXPECT_EQ(render.GetTextureStageState(1, zuzorev::kTssTexCoordIndex), 1u);
}

// A buffer of 6 vertices of 24 bytes. DrawPrimitive takes a first vertex and a triangle count, and
// a draw needs first + 3 * count ≤ 6. So {0,2} uses vertices 0..5 and {3,1} uses 3..5. {1,2} needs
// 7 vertices and {0,3} needs 9, so both are refused, as are a negative start and a zero count.
TEST_F(HeadlessRender, VertexBuffersAreDrawnOnlyWithinTheirBounds) {
  std::unique_ptr<zuzorev::CVertexBuffer> vb(render.CreateVertexBuffer(6 * 24, 24, 0, 0x142, 1));
  ASSERT_TRUE(vb);
  auto* v = static_cast<zuzorev::SVertex*>(vb->Lock(0, 0, 0));
  ASSERT_NE(v, nullptr);
  // x is set to the vertex index, so LastVertices()[0].x shows which vertex a draw began at: 3
  // after the {3,1} case.
  for (int i = 0; i < 6; ++i) v[i] = zuzorev::SVertex{float(i), 0, 0, 0x80FFFFFFu, 0, 0};
  render.Begin();
  render.BindDeclaration(render.GetDeclarationID(L"XYZDiffuseTex1"));
  render.SetVertexBuffer(0, vb.get(), 0);
  // Drawing from a buffer that is still locked fails.
  EXPECT_LT(render.DrawPrimitive(zuzorev::kPrimTriangleList, 0, 2), 0);  // still locked
  ASSERT_GE(vb->Unlock(), 0);
  struct Case {
    int first, count;
    bool ok;
  } cases[] = {{0, 2, true}, {3, 1, true}, {1, 2, false}, {0, 3, false}, {-1, 1, false}, {0, 0, false}};
  for (const auto& c : cases)
    EXPECT_EQ(render.DrawPrimitive(zuzorev::kPrimTriangleList, c.first, c.count) >= 0, c.ok)
        << c.first << "," << c.count;
  // Only the two draws that passed are recorded; refused draws leave no record.
  EXPECT_EQ(render.GetFrameDraws().size(), 2u);
  auto* headless = dynamic_cast<zuzorev::CDeviceHeadless*>(render.GetDevice());
  ASSERT_EQ(headless->LastVertices().size(), 3u);
  EXPECT_FLOAT_EQ(headless->LastVertices()[0].x, 3.0f);
  // A buffer of zero bytes is refused with null.
  EXPECT_EQ(render.CreateVertexBuffer(0, 24, 0, 0x142, 1), nullptr);
}

// Declarations are found by name: XYZTex1 is 1, XYZDiffuseTex1 is 0, and an unknown name gives -1.
TEST_F(HeadlessRender, UserPointerDrawsFollowTheDeclaration) {
  EXPECT_EQ(render.GetDeclarationID(L"XYZTex1"), 1);
  EXPECT_EQ(render.GetDeclarationID(L"XYZDiffuseTex1"), 0);
  EXPECT_EQ(render.GetDeclarationID(L"XYZNormal"), -1);
  render.Begin();
  // Each vertex has five values (position, then u and v). A strip of 2 triangles reads 4 vertices.
  zuzorev::SVertexTex quad[4] = {{0, 0, 0, 0, 1}, {1, 0, 0, 1, 1}, {0, 0, 1, 0, 0}, {1, 0, 1, 1, 0}};
  render.BindDeclaration(1);
  ASSERT_GE(render.DrawPrimitiveUP(zuzorev::kPrimTriangleStrip, 2, quad, 20), 0);
  auto* headless = dynamic_cast<zuzorev::CDeviceHeadless*>(render.GetDevice());
  ASSERT_EQ(headless->LastVertices().size(), 4u);
  EXPECT_EQ(headless->LastVertices()[3].color, 0xFFFFFFFFu);  // no colour in XYZTex1: white
  // The fourth vertex {1, 0, 1, 1, 0} gives u = 1.
  EXPECT_FLOAT_EQ(headless->LastVertices()[3].u, 1.0f);
  // A stride of 12 bytes is shorter than the five values the bound declaration needs, so the draw
  // is refused.
  EXPECT_LT(render.DrawPrimitiveUP(zuzorev::kPrimTriangleStrip, 2, quad, 12), 0);  // stride too short
  render.BindDeclaration(0);
  // Once XYZDiffuseTex1 is bound, the same 20-byte stride is refused too.
  EXPECT_LT(render.DrawPrimitiveUP(zuzorev::kPrimTriangleStrip, 2, quad, 20), 0);
  EXPECT_LT(render.DrawPrimitiveUP(zuzorev::kPrimTriangleStrip, 2, nullptr, 24), 0);
  // An unknown declaration index or setting ID is refused with a negative result.
  EXPECT_LT(render.BindDeclaration(7), 0);
  EXPECT_LT(render.BindRenderSeting(999, 1, 0), 0);
}

// The cooperative level is 0 until a test forces a code, and the forced code is then returned as
// its 32-bit value.
TEST_F(HeadlessRender, LostDeviceCodesAreForcedByTests) {
  EXPECT_EQ(render.TestCooperativeLevel(), 0);
  render.SetTestCooperativeLevel(zuzorev::kDeviceNotReset);
  EXPECT_EQ(render.TestCooperativeLevel(), static_cast<int32_t>(0x8876086C));
  // The lost flag is set directly; a successful ReInit clears it.
  render.mDeviceLost = 1;
  EXPECT_EQ(render.IsDeviceLost(), 1);
  zuzorev::SDevInitParams params;
  render.ReInit(&device.Window(), params, 1);
  EXPECT_EQ(render.IsDeviceLost(), 0);
}

// SetTestReInitFailures(2) makes the next two ReInit calls return kFail with the back buffer left
// as it was. The counter then reads 0, and the third call changes the mode.
TEST_F(HeadlessRender, ReInitFailuresAreForcedByTestsAndChangeNothing) {
  zuzorev::CWindowSystem& window = device.Window();
  window.SetDesktopSize(1600, 1200);
  int full = 0;
  // The window is resized first so the render system's ReInit has an 800 x 600 window to match.
  ASSERT_GE(window.ReInit(800, 600, full, nullptr), 0);
  zuzorev::SDevInitParams params;
  params.Width = 800;
  params.Height = 600;
  const int widthBefore = render.GetBackBufferWidth();
  // If the back buffer were already 800 wide, the check that the width stays unchanged would pass
  // whatever ReInit did.
  ASSERT_NE(widthBefore, 800);
  render.SetTestReInitFailures(2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(render.ReInit(&window, params, 1), zuzorev::kFail) << i;
    EXPECT_EQ(render.GetBackBufferWidth(), widthBefore) << "a failed mode change keeps the old mode";
  }
  EXPECT_EQ(render.GetTestReInitFailures(), 0);
  EXPECT_GE(render.ReInit(&window, params, 1), 0) << "only the next two fail";
  EXPECT_EQ(render.GetBackBufferWidth(), 800);
  EXPECT_EQ(render.GetBackBufferHeight(), 600);
}

// With a 1280 x 1024 desktop, every mode lies between 800 x 600 and the desktop size and has a
// non-empty, sorted list of refresh rates. The list includes 1024 x 768 and the desktop size
// itself, and only the desktop size counts as full screen.
TEST_F(HeadlessRender, ModesAreWindowSizesThatFitTheDesktop) {
  device.Window().SetDesktopSize(1280, 1024);
  zuzorev::SFindModeParams params;
  zuzorev::SDisplayModeI modes;
  ASSERT_GE(render.FindMode(params, modes), 0);
  bool has1024 = false, hasDesktop = false;
  for (const auto& m : modes.Modes) {
    EXPECT_GE(m.Width, 800);
    EXPECT_GE(m.Height, 600);
    EXPECT_LE(m.Width, 1280);
    EXPECT_LE(m.Height, 1024);
    ASSERT_FALSE(m.RefreshRates.empty());
    EXPECT_TRUE(std::is_sorted(m.RefreshRates.begin(), m.RefreshRates.end()));
    has1024 |= m.Width == 1024 && m.Height == 768;
    hasDesktop |= m.Width == 1280 && m.Height == 1024;
  }
  EXPECT_TRUE(has1024);
  EXPECT_TRUE(hasDesktop);
  EXPECT_EQ(device.Window().IsModeFullScreen(1280, 1024), 1);
  EXPECT_EQ(device.Window().IsModeFullScreen(1024, 768), 0);
}

// A 1280 x 720 window holds a 4:3 picture of 720 * 4/3 = 960 pixels wide, starting at (1280 - 960)
// / 2 = 160. Its centre (640, 360) maps to the centre (512, 384) of the 1024 x 768 virtual screen.
TEST_F(HeadlessRender, VirtualScreenKeepsItsAspectUnlessWide) {
  zuzorev::CWindowSystem& window = device.Window();
  window.SetDesktopSize(3000, 2000);
  int full = 0;
  zuzorev::SDevInitParams params;
  params.Width = 1280;
  params.Height = 720;
  ASSERT_GE(window.ReInit(1280, 720, full, nullptr), 0);
  ASSERT_GE(render.ReInit(&window, params, 1), 0);
  // The 16:9 window reports 1 here, while wide mode stays off until ReWide is called with Wide
  // set.
  EXPECT_EQ(render.GetTempWideRegim(), 1);
  EXPECT_EQ(render.IsWideMode(), 0);
  // 4:3 in the middle: 960 x 720 from x 160.
  EXPECT_EQ(render.GetViewport().x, 160);
  EXPECT_EQ(render.GetViewport().width, 960);
  float vx = 0, vy = 0;
  render.WindowToVirtual(160, 0, vx, vy);
  EXPECT_NEAR(vx, 0.0f, 1e-3f);
  render.WindowToVirtual(640, 360, vx, vy);
  EXPECT_NEAR(vx, 512.0f, 1e-3f);
  EXPECT_NEAR(vy, 384.0f, 1e-3f);

  params.Wide = 1;
  ASSERT_GE(render.ReWide(params), 0);
  EXPECT_EQ(render.IsWideMode(), 1);
  // Wide mode stretches x by (1280/720)/(4/3) = 1.333 and leaves y at 1, and the viewport then
  // covers the whole 1280 pixels.
  EXPECT_NEAR(render.GetWideKoefX(), (1280.0f / 720.0f) / (4.0f / 3.0f), 1e-4f);
  EXPECT_FLOAT_EQ(render.GetWideKoefY(), 1.0f);
  EXPECT_EQ(render.GetViewport().width, 1280);
  render.WindowToVirtual(0, 0, vx, vy);
  // At a scale of 720/768, window x 0 lies 640 / 0.9375 = 682.7 virtual pixels left of the centre,
  // at about -170.7.
  EXPECT_NEAR(vx, 512.0f - 640.0f / (720.0f / 768.0f), 1e-2f);  // left of the 1024 columns
  float wx = 0, wy = 0;
  render.VirtualToWindow(512, 384, wx, wy);
  EXPECT_NEAR(wx, 640.0f, 1e-3f);
  EXPECT_NEAR(wy, 360.0f, 1e-3f);
}

TEST_F(HeadlessRender, FontsComeFromTheDataOrTheSystem) {
  testsupport::LogCapture log;
  testsupport::TempDir dir;
  dir.Write("Data/Fonts/Main.xml", "<FontMetrik Name=\"Body\"/>");
  dir.Write("Data/Fonts/Shadow.xml", "<FontEffect Kind=\"Shadow\"/>");
  rendertest::ScopedFileSystem own(dir.Path());
  // With only a file and a metrics file given, the font is registered under the Name in the
  // metrics file. The lookup below in lower case finds it.
  EXPECT_GE(render.AddResourceFont(L"DejaVuSans.ttf", L"Data\\Fonts\\Main.xml"), 0);
  EXPECT_TRUE(render.HasFontResource(L"body"));  // named by the metrics file
  EXPECT_GE(render.AddResourceFontEffect(L"Title", L"DejaVuSans-Bold.ttf", L"Data\\Fonts\\Shadow.xml", L""), 0);
  // A font file that cannot be found, or an effect file that is missing, makes registration fail.
  EXPECT_LT(render.AddResourceFont(L"NoSuchFont.ttf", L""), 0);
  EXPECT_LT(render.AddResourceFontEffect(L"X", L"DejaVuSans.ttf", L"Data\\Fonts\\Missing.xml", L""), 0);

  zuzorev::CFont body, title, none;
  ASSERT_GE(render.CreateFontW(body, L"Body", 20, 0), 0);
  EXPECT_GT(body.GetMaxHChar(), 15);
  EXPECT_LT(body.GetMaxHChar(), 40);
  EXPECT_GT(body.GetTextWidth(L"Lantern"), body.GetTextWidth(L"Lamp"));
  EXPECT_LT(render.CreateFontW(none, L"Unknown", 20, 0), 0);
  ASSERT_GE(render.CreateFontW(title, L"Title", 30, 1), 0);

  // Wrapping at the rectangle, one draw per line, shadow first.
  const auto lines = render.WrapText(body, L"a keeper lights the lantern in the hall", body.GetTextWidth(L"a keeper lights"));
  ASSERT_GE(lines.size(), 2u);
  render.Begin();
  zuzorev::SRect rect{0, 0, 200, 100};
  // One call with a second colour records two draws, and the first of them carries the text.
  ASSERT_GE(render.DrawTextW(title, L"Hall", rect, 0, 0xFFFFFFFFu, 2, 0xFF000000u, 5), 0);
  ASSERT_EQ(render.GetFrameDraws().size(), 2u);
  EXPECT_EQ(render.GetFrameDraws()[0].text, L"Hall");
  EXPECT_FLOAT_EQ(render.GetFrameDraws()[0].color[0], 1.0f);
  // Drawing with a font whose creation failed is refused.
  EXPECT_LT(render.DrawTextW(none, L"x", rect, 0, 0xFFFFFFFFu, 4), 0);
}

// An effect file's Size is what the outline grows each glyph by: one past
// any text's own size is held to 32 virtual pixels, and said.
TEST_F(HeadlessRender, FontEffectSizeIsHeldToThirtyTwo) {
  // Sizes above 32 are held to 32 with a warning. "32" itself gives no warning, and "-5" becomes 1
  // without one.
  struct Case {
    const char* size;
    int used;
  } cases[] = {{"3", 3}, {"32", 32}, {"33", 32}, {"2000000000", 32}, {"-5", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    testsupport::TempDir dir;
    dir.Write("Data/Fonts/Outline.xml", std::string("<FontEffect Kind=\"Outline\" Size=\"") + c.size + "\"/>");
    rendertest::ScopedFileSystem own(dir.Path());
    testsupport::LogCapture log;
    // Each case registers a new name, so no case can reuse an earlier case's effect.
    const std::wstring name = L"Edge" + Platform::Utf8ToWide(c.size);  // a font of its own each
    ASSERT_GE(render.AddResourceFontEffect(name, L"DejaVuSans.ttf", L"Data\\Fonts\\Outline.xml", L""), 0);
    zuzorev::CFont edge;
    ASSERT_GE(render.CreateFontW(edge, name, 24, 0), 0);
    EXPECT_EQ(edge.Effect(), zuzorev::EFontEffect::Outline);
    EXPECT_EQ(edge.EffectSize(), c.used);
    EXPECT_EQ(log.Contains(zuzorev::ELogLevel::Warning,
                           L"Font effect Data\\Fonts\\Outline.xml: Size " + Platform::Utf8ToWide(c.size) +
                               L" is over 32; 32 is used."),
              c.used == 32 && std::string(c.size) != "32");
  }
}

// However many fonts the menus make of a file, and whether by a registered
// name or by the file's own, the file is read once: a data font once by each
// render system, a system font once by the process.
TEST_F(HeadlessRender, EachFontFileIsReadOnce) {
  testsupport::TempDir dir;
  std::ifstream system("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  const std::string font((std::istreambuf_iterator<char>(system)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(font.empty()) << "the system's DejaVuSans.ttf";
  dir.Write("Data/Fonts/Own.ttf", font);
  dir.Write("Data/Fonts/Own.xml", "<FontMetrik Name=\"Own\"/>");
  rendertest::ScopedFileSystem own(dir.Path());
  zuzorev::CFont first;
  // This call makes sure the system DejaVuSans.ttf has been read before the count is taken. Reads
  // counted later are then only the data font's.
  ASSERT_GE(render.CreateFontW(first, L"DejaVuSans.ttf", 20, 0), 0);  // read now or by an earlier test

  // The count belongs to the class, so it spans every render system in the process.
  const long long before = zuzorev::CRenderSystem::FontFilesRead();
  ASSERT_GE(render.AddResourceFont(L"Data\\Fonts\\Own.ttf", L"Data\\Fonts\\Own.xml"), 0);
  ASSERT_GE(render.AddResourceFont(L"Body", L"DejaVuSans.ttf", L""), 0);
  // Five names times two heights make ten fonts. "data/fonts/OWN.TTF" finds the same file as
  // "Data\Fonts\Own.ttf", so path lookup here ignores case and slash direction. Across all ten,
  // only Own.ttf may be read, and only once.
  for (const wchar_t* name : {L"Own", L"Data\\Fonts\\Own.ttf", L"data/fonts/OWN.TTF", L"Body", L"DejaVuSans.ttf"})
    for (const int height : {14, 22}) {
      SCOPED_TRACE(testing::Message() << Platform::WideToUtf8(name) << " " << height);
      zuzorev::CFont made;
      // Fonts taller than 20 are made bold, so each name is made in two weights as well as two
      // heights.
      ASSERT_GE(render.CreateFontW(made, name, height, height > 20), 0);
      EXPECT_GT(made.GetTextWidth(L"Lantern"), 0);
    }
  EXPECT_EQ(zuzorev::CRenderSystem::FontFilesRead() - before, 1) << "Own.ttf, once";
}

// Fonts of one file, size and weight share one opened face; any other size
// or weight has a face of its own, and a font released leaves the others.
TEST_F(HeadlessRender, FontsOfOneSizeAndWeightShareAFace) {
  // Three kinds, each made twice: copies of one kind must share a handle, and the three kinds must
  // each have their own.
  const struct {
    int height, bold;
  } kinds[] = {{14, 0}, {22, 0}, {22, 1}};
  zuzorev::CFont made[2][3];
  for (int copy = 0; copy < 2; ++copy)
    for (int k = 0; k < 3; ++k)
      ASSERT_GE(render.CreateFontW(made[copy][k], L"DejaVuSans.ttf", kinds[k].height, kinds[k].bold), 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(made[0][k].Handle(), made[1][k].Handle()) << k;
    for (int other = k + 1; other < 3; ++other) EXPECT_NE(made[0][k].Handle(), made[0][other].Handle());
  }
  // Widths rise from 14 to 22, and from 22 to 22 bold.
  EXPECT_LT(made[0][0].GetTextWidth(L"Lantern"), made[0][1].GetTextWidth(L"Lantern"));
  EXPECT_LT(made[0][1].GetTextWidth(L"Lantern"), made[0][2].GetTextWidth(L"Lantern"));
  const int width = made[1][1].GetTextWidth(L"Lantern");
  // Releasing one copy leaves the shared face working for the other: it measures and draws as
  // before.
  made[0][1].Release();
  EXPECT_EQ(made[1][1].GetTextWidth(L"Lantern"), width);
  render.Begin();
  EXPECT_GE(render.DrawTextW(made[1][1], L"Lantern", zuzorev::SRect{0, 0, 200, 40}, 0, 0xFFFFFFFFu, 4), 0);
}

// A line's width is measured once and kept; it follows the font's scale as
// it is now, and a font made again at another size measures afresh.
TEST_F(HeadlessRender, AFontKeepsTheWidthsItMeasuredUntilItIsMadeAgain) {
  zuzorev::CFont font;
  ASSERT_GE(render.CreateFontW(font, L"DejaVuSans.ttf", 14, 0), 0);
  const int small = font.GetTextWidth(L"Lantern");
  ASSERT_GT(small, 0);
  font.SetScaleX(2.0f);
  // Doubling the x scale doubles the kept width, to within one pixel.
  EXPECT_NEAR(font.GetTextWidth(L"Lantern"), 2 * small, 1);
  font.SetScaleX(1.0f);
  // Making the font again at twice the height discards the kept widths; the new width must exceed
  // 1.5 times the old.
  ASSERT_GE(render.CreateFontW(font, L"DejaVuSans.ttf", 28, 0), 0);
  EXPECT_GT(font.GetTextWidth(L"Lantern"), small * 3 / 2);
  font.Release();
  // A released font measures every text as 0.
  EXPECT_EQ(font.GetTextWidth(L"Lantern"), 0);
}

// A font file that is empty or not a font is refused when registered, and a
// metrics file that cannot be read is named; each with its file's name.
TEST_F(HeadlessRender, FontFilesThatCannotServeAreNamedWhenRegistered) {
  // Each case writes its own files, registers the font, and compares the log lines at one level,
  // checked exactly.
  const struct {
    const char* name;
    const char* font;     // written as Data/Fonts/F.ttf (null: the system's DejaVuSans.ttf)
    const char* metrics;  // written as Data/Fonts/M.xml (null: no such file)
    bool ok;
    zuzorev::ELogLevel level;
    std::vector<std::wstring> lines;  // at `level`
  } cases[] = {
      {"good", nullptr, "<FontMetrik Name=\"Body\"/>", true, zuzorev::ELogLevel::Warning, {}},
      {"empty font", "", "<FontMetrik/>", false, zuzorev::ELogLevel::Error,
       {L"Font file Data\\Fonts\\F.ttf is not a font (empty or unreadable)."}},
      {"garbage font", "not a font at all", "<FontMetrik/>", false, zuzorev::ELogLevel::Error,
       {L"Font file Data\\Fonts\\F.ttf is not a font (empty or unreadable)."}},
      {"missing metrics", nullptr, nullptr, true, zuzorev::ELogLevel::Warning,
       {L"No find font metrics Data\\Fonts\\M.xml."}},
      {"metrics of another kind", nullptr, "<FontEffect/>", true, zuzorev::ELogLevel::Warning,
       {L"Font metrics Data\\Fonts\\M.xml has no FontMetrik root."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    // An empty string is still written, as an empty file; only null falls back to the system font.
    if (c.font) dir.Write("Data/Fonts/F.ttf", c.font);
    if (c.metrics) dir.Write("Data/Fonts/M.xml", c.metrics);
    rendertest::ScopedFileSystem own(dir.Path());
    testsupport::LogCapture log;
    const int32_t result =
        render.AddResourceFont(c.font ? L"Data\\Fonts\\F.ttf" : L"DejaVuSans.ttf", L"Data\\Fonts\\M.xml");
    EXPECT_EQ(result >= 0, c.ok);
    // The whole list of lines at that level must match, so the good case may log no warning at
    // all.
    EXPECT_EQ(log.Texts(c.level), c.lines);
  }
}

}  // namespace
