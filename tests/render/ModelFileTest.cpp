/*
 * Checks the model-file reader, from the text parser up to the renderer that serves meshes from
 * it. ParseModelFile turns OBJ-style text into SModelFile meshes, one per object or group, each
 * split into parts by material, with material text fetched by name through a callback. CModelCache
 * reads files through the mounted file system and logs what it leaves out once per file. The
 * render tests load the sample models through a headless device, and the CMesh test checks what
 * Clone copies and what it shares.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/zuzorev/ModelFile.h"
#include "Platform/Strings.h"
#include "render/RenderTestSupport.h"

namespace {

using zuzorev::ParseModelFile;
using zuzorev::SModelFile;

// Every material file asked for gets `mtl` as its text, and an empty `mtl` makes the callback
// report the file missing; the parser's error text is dropped, so callers see only the returned
// flag.
bool Parse(const std::string& obj, SModelFile& out, const std::string& mtl = "") {
  std::wstring error;
  return ParseModelFile(
      obj,
      [&](const std::string&, std::string& text) {
        text = mtl;
        return !mtl.empty();
      },
      out, error);
}

// OBJ indices count across the whole file, so Cube's face 5 6 7 names its own three vertices after
// Board's four. Board's two faces sit under two materials and so become two parts.
const char* kTwoObjects = R"(mtllib m.mtl
o Board
#@pivot 0 0 0
v 0 0 0
v 10 0 0
v 10 0 20
v 0 0 20
vt 0 0
vt 1 0
vt 1 1
vt 0 1
usemtl wood
f 1/1 2/2 3/3
usemtl glass
f 1/1 3/3 4/4
g Cube
v 100 5 100
v 102 5 100
v 102 9 104
f 5 6 7
)";

// wood sets every field the first test reads: d becomes the diffuse alpha, map_Kd and map_second
// the two textures, and render the seting string. glass sets only a colour.
const char* kMaterials = R"(newmtl wood
Kd 0.5 0.25 1
Ka 0.1 0.2 0.3
d 0.75
map_Kd wood.png
render MT_TEXTURE_ALPHA_SMOOTH
map_second dust.png
newmtl glass
Kd 1 1 1
)";

TEST(ModelFile, ObjectsBecomeMeshesSplitByMaterial) {
  SModelFile f;
  ASSERT_TRUE(Parse(kTwoObjects, f, kMaterials));
  ASSERT_EQ(f.meshes.size(), 2u);
  // Looked up as board though the file says Board: the lookup ignores case, and the placement test
  // finds it by the file's spelling.
  const auto* board = f.Find(L"board");
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->parts.size(), 2u);
  const auto& wood = board->parts[0];
  EXPECT_EQ(wood.texture0, L"wood.png");
  EXPECT_EQ(wood.texture1, L"dust.png");
  EXPECT_EQ(wood.seting, L"MT_TEXTURE_ALPHA_SMOOTH");
  EXPECT_FLOAT_EQ(wood.material.Diffuse.g, 0.25f);
  EXPECT_FLOAT_EQ(wood.material.Diffuse.a, 0.75f);
  EXPECT_FLOAT_EQ(wood.material.Ambient.b, 0.3f);
  // The first face, 1/1 2/2 3/3, is one triangle, so three indices. Its third vertex carries vt 1
  // 1 and its first vt 0 0, which the flip turns into 0 and 1.
  EXPECT_EQ(wood.indices.size(), 3u);
  // Texture v turns downward: the OBJ's v = 1 (top) is the engine's v = 0.
  EXPECT_FLOAT_EQ(wood.vertices[2].v, 0.0f);
  EXPECT_FLOAT_EQ(wood.vertices[0].v, 1.0f);
}

TEST(ModelFile, PlacementPointFromPivotOrBoxMiddle) {
  SModelFile f;
  ASSERT_TRUE(Parse(kTwoObjects, f, kMaterials));
  const auto* board = f.Find(L"Board");
  // Row 3 of the transform holds the placement point. The pivot line puts Board's at the origin,
  // so its box keeps the file's z up to 20.
  EXPECT_FLOAT_EQ(board->transform(3, 0), 0.0f);  // #@pivot 0 0 0
  EXPECT_FLOAT_EQ(board->box.Max.z, 20.0f);
  const auto* cube = f.Find(L"Cube");  // no pivot: the middle of its box
  // Cube's box runs x 100..102, y 5..9 and z 100..104, so its middle is (101, 7, 102); the box and
  // vertices are shifted by it, giving x from -1.
  EXPECT_FLOAT_EQ(cube->transform(3, 0), 101.0f);
  EXPECT_FLOAT_EQ(cube->transform(3, 1), 7.0f);
  EXPECT_FLOAT_EQ(cube->transform(3, 2), 102.0f);
  EXPECT_FLOAT_EQ(cube->box.Min.x, -1.0f);
  EXPECT_FLOAT_EQ(cube->parts[0].vertices[0].x, -1.0f);  // vertices relative to it
  EXPECT_TRUE(cube->parts[0].texture0.empty());          // no material: white, untextured
  EXPECT_FLOAT_EQ(cube->parts[0].material.Diffuse.a, 1.0f);
}

TEST(ModelFile, PointsKeepFileOrderInSceneCoordinates) {
  SModelFile f;
  // Spots' p 4 5 names its own two vertices by global index. Path's l 3 1 2 lists vertex 3 (7 8 9)
  // first and vertex 2 (4 5 6) last, not shifted by any placement point.
  ASSERT_TRUE(Parse("o Path\nv 1 2 3\nv 4 5 6\nv 7 8 9\nl 3 1 2\no Spots\nv 0 0 0\nv 5 0 5\np 4 5\n", f));
  ASSERT_EQ(f.meshes.size(), 2u);
  const auto& path = f.Find(L"Path")->points;
  ASSERT_EQ(path.size(), 3u);
  EXPECT_FLOAT_EQ(path[0].x, 7.0f);
  EXPECT_FLOAT_EQ(path[2].z, 6.0f);
  EXPECT_EQ(f.Find(L"Spots")->points.size(), 2u);
}

TEST(ModelFile, BrokenFilesFailWithoutCrashing) {
  // The inputs are an empty file, a comment only, a vertex outside any object, a face with no
  // vertices, and a face with indices 9 and -40 past a single vertex. Parsing may fail or succeed,
  // but any index it keeps must stay inside its part.
  for (const char* text : {"", "# nothing\n", "v 1 2 3\n", "o A\nf 1 2 3\n", "o A\nv 1 1 1\nf 1 9 -40\n"}) {
    SModelFile f;
    std::wstring error;
    bool ok = ParseModelFile(text, nullptr, f, error);
    if (ok) {
      for (const auto& m : f.meshes)
        for (const auto& p : m.parts)
          for (uint32_t i : p.indices) EXPECT_LT(i, p.vertices.size()) << text;
    }
  }
}

// What a model file holds but the model leaves out is named once, with the
// model file's name, when the file is read; the rest of the model loads.
TEST(ModelFile, WhatIsLeftOutIsNamedWithTheFile) {
  const std::string square = "mtllib m.mtl\no A\nv 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\n";
  const struct {
    const char* name;
    std::string obj;
    const char* mtl;  // null: no material file
    std::vector<std::wstring> lines;
  } cases[] = {
      {"clean", square + "usemtl a\nf 1 2 3\n", "newmtl a\nKd 1 1 1\n", {}},
      {"indices out of range", square + "usemtl a\nf 1 2 3\nf 1 2 9\nf 1 3 9\nf 1 3 4\n", "newmtl a\n",
       {L"Model file box.obj: 2 faces with indices out of range left out"}},
      {"cut inside its last record", square + "usemtl a\nf 1 2 3\nf 1 3", "newmtl a\n",
       {L"Model file box.obj: the file ends inside a record, at line 9"}},
      {"no material file", square + "usemtl a\nf 1 2 3\n", nullptr,
       {L"Model file box.obj: material file m.mtl not found"}},
      {"garbage material file", square + "usemtl a\nf 1 2 3\nusemtl a\nf 1 3 4\n", "\x01\x02 garbage\n",
       {L"Model file box.obj: material file m.mtl holds no material",
        L"Model file box.obj: material [ 'a' ] not found in .mtl"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh folder mounted as the file system and a fresh cache, so no warning or
    // cached model carries over between cases.
    testsupport::TempDir dir;
    dir.Write("box.obj", c.obj);
    if (c.mtl) dir.Write("m.mtl", c.mtl);
    rendertest::ScopedFileSystem fs(dir.Path());
    testsupport::LogCapture log;
    zuzorev::CModelCache cache;
    auto model = cache.Get(L"box.obj");
    // Even with faces, the material file or the last record left out, the model loads and A keeps
    // at least one part.
    ASSERT_TRUE(model);
    ASSERT_TRUE(model->Find(L"A"));
    EXPECT_FALSE(model->Find(L"A")->parts.empty());
    const auto lines = log.Texts(zuzorev::ELogLevel::Warning);
    for (const std::wstring& expected : c.lines)
      EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
          << Platform::WideToUtf8(expected) << " among " << testing::PrintToString(lines);
    if (c.lines.empty()) { EXPECT_TRUE(lines.empty()); }
    // A second Get of the same name is served from the cache, so the warning count stays where the
    // first read left it.
    cache.Get(L"box.obj");
    EXPECT_EQ(log.Texts(zuzorev::ELogLevel::Warning).size(), lines.size()) << "named once";
  }
}

TEST(ModelFile, SampleModelsHoldTheMeshesTheGameNames) {
  rendertest::ScopedFileSystem fs;
  rendertest::Device device(zuzorev::EDeviceKind::Headless);
  auto& render = device.Render();
  const wchar_t* loading[] = {L"S_nebo",         L"S_neboVerh",      L"S_logoCE",      L"S_loader_podlojka",
                              L"Alpha_loader_shkala", L"S_loader_shkala", L"S_loader_decor"};
  // The loading screen's seven meshes come first; the title scene's set
  // (mansion, 19 windows, trees, branches, fountain, bush, urn, the
  // lightning and the gate lamps' rays, the logo's glint, the lock and its
  // chains) follows.
  ASSERT_EQ(render.GetCountModel(L"LHT60_MM.ZORM"), 50);
  for (int i = 0; i < 7; ++i) {
    // The file is named here in lower case while the count used upper case; both must resolve to
    // the same model.
    std::unique_ptr<zuzorev::CMesh> mesh(render.LoadMesh(L"lht60_mm.zorm", i, 3));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetNameModel(), loading[i]);
    zormath::Mat4f m;
    ASSERT_EQ(render.GetMatrixTransform(L"LHT60_MM.ZORM", loading[i], m), 1);
    EXPECT_GT(m(3, 2), 500.0f) << "the loading screen waits above the screen";
  }
  EXPECT_EQ(render.GetCountModel(L"obrezka_screen.zorm"), 2);
  // A file that cannot be found counts zero meshes rather than failing.
  EXPECT_EQ(render.GetCountModel(L"missing.zorm"), 0);
  zuzorev::SAABBox box;
  ASSERT_EQ(render.GetAABBox(L"Back_1.zorm", L"S_Back_1", box), 1);
  EXPECT_FLOAT_EQ(box.Max.x - box.Min.x, 1024.0f);
  // A mesh name the file lacks gives 0 from GetAABBox and nullptr from LoadMesh.
  EXPECT_EQ(render.GetAABBox(L"Back_1.zorm", L"S_None", box), 0);
  EXPECT_EQ(render.LoadMesh(L"Back_1.zorm", L"S_None", 3), nullptr);
}

TEST(Mesh, CopiesAreIndependentAndSubMeshesWriteThrough) {
  rendertest::ScopedFileSystem fs;
  rendertest::Device device(zuzorev::EDeviceKind::Headless);
  zuzorev::CMesh mesh;
  ASSERT_GE(device.Render().LoadMesh(L"Back_1.zorm", mesh, L"S_Key", 3, 0), 0);
  ASSERT_EQ(mesh.GetPartCount(), 1);
  EXPECT_TRUE(mesh.GetTexture(0, 0)->IsLoaded());
  EXPECT_EQ(mesh.GetTexture(0, 2), nullptr);
  EXPECT_EQ(mesh.GetTexture(3, 0), nullptr);

  zuzorev::CMesh copy;
  copy.Clone(mesh, 2);
  zuzorev::CSubMesh sub = copy.GetSubMesh(0);
  ASSERT_EQ(sub.GetVertexCount(), 4);
  auto* v = static_cast<zuzorev::SVertex*>(sub.GetVertexBuffer()->Lock());
  ASSERT_NE(v, nullptr);
  v[0].x = 999.0f;  // 24-byte vertices, x first, written in place
  sub.GetVertexBuffer()->Unlock();
  sub.Material().Diffuse = {1, 0, 0, 0.5f};
  copy.SetSubMesh(0, sub);
  sub.Release();

  // The copy's first x reads 999 while the source's does not, so Clone copied the vertex bytes.
  // The material alpha differs the same way, but both meshes point at one texture's data.
  EXPECT_FLOAT_EQ(reinterpret_cast<const zuzorev::SVertex*>(copy.GetPart(0)->vertices->Bytes())[0].x, 999.0f);
  EXPECT_NE(reinterpret_cast<const zuzorev::SVertex*>(mesh.GetPart(0)->vertices->Bytes())[0].x, 999.0f);
  EXPECT_FLOAT_EQ(copy.GetD3DMaterial(0).Diffuse.a, 0.5f);
  EXPECT_FLOAT_EQ(mesh.GetD3DMaterial(0).Diffuse.a, 1.0f);
  EXPECT_EQ(copy.GetTexture(0, 0)->Data(), mesh.GetTexture(0, 0)->Data());  // textures are shared
  // A part index past the single part gives an empty submesh.
  EXPECT_EQ(mesh.GetSubMesh(5).GetVertexCount(), 0);
}

}  // namespace
