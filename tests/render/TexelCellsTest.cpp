// A flat picture cut to the cells of its texture that show anything: the
// cells a texel reaches (its own and, through linear filtering, those
// whose ring holds it, wrapping at the picture's edges), and the quad cut
// along the grid.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/zuzorev/TexelCells.h"
#include "Engine/zuzorev/VertexBuffer.h"

namespace {

using zuzorev::SVertex;

constexpr int kTexWidth = 64, kTexHeight = 32, kCell = 16;  // 4 x 2 cells

// A picture of kTexWidth x kTexHeight, fully transparent but for the texels given.
std::vector<uint32_t> Picture(std::initializer_list<std::pair<int, int>> shown) {
  std::vector<uint32_t> texels(static_cast<size_t>(kTexWidth) * kTexHeight, 0x00FFFFFFu);
  for (auto [x, y] : shown) texels[static_cast<size_t>(y) * kTexWidth + static_cast<size_t>(x)] = 0x01000000u;
  return texels;
}

// A quad 640 x 320 at depth 5 with the picture spanning it once, as a model
// file's quad comes: corners (0,0) (1,0) (1,1) (0,1), two triangles.
zuzorev::CMesh::SPart Quad(const std::vector<uint32_t>& texels, float uMax = 1.0f) {
  zuzorev::CMesh::SPart part;
  const SVertex v[4] = {{0, 0, 5, 0xFF808080u, 0, 0},
                        {640, 0, 5, 0xFF808080u, uMax, 0},
                        {640, 320, 5, 0xFF808080u, uMax, 1},
                        {0, 320, 5, 0xFF808080u, 0, 1}};
  part.vertices = std::make_shared<zuzorev::CVertexBuffer>(sizeof(v), sizeof(SVertex), 0);
  std::copy(v, v + 4, reinterpret_cast<SVertex*>(part.vertices->MutableBytes()));
  part.indices = {0, 1, 2, 0, 2, 3};
  auto data = std::make_shared<zuzorev::STextureData>();
  data->width = kTexWidth;
  data->height = kTexHeight;
  data->texels = texels;
  part.textures[0].Attach(nullptr, data);
  return part;
}

TEST(TexelCells, ATexelReachesItsCellAndThoseWhoseRingHoldsIt) {
  struct SCase {
    const char* what;
    std::vector<uint32_t> texels;
    std::vector<bool> want;  // 4 x 2, row by row
  } const cases[] = {
      {"nothing shown", Picture({}), {0, 0, 0, 0, 0, 0, 0, 0}},
      {"inside a cell", Picture({{20, 8}}), {0, 1, 0, 0, 0, 0, 0, 0}},
      {"at a cell's right edge", Picture({{31, 8}}), {0, 1, 1, 0, 0, 0, 0, 0}},
      {"at a cell's corner", Picture({{31, 15}}), {0, 1, 1, 0, 0, 1, 1, 0}},
      {"at the picture's left edge", Picture({{0, 8}}), {1, 0, 0, 1, 0, 0, 0, 0}},
      {"at the picture's bottom edge", Picture({{20, 31}}), {0, 1, 0, 0, 0, 1, 0, 0}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(zuzorev::CellsWithTexels(c.texels.data(), kTexWidth, kTexHeight, kCell), c.want);
  }
}

TEST(TexelCells, AQuadIsCutToTheGridOfItsShownCellsTurningAsItDid) {
  zuzorev::CMesh::SPart part = Quad(Picture({{20, 8}, {60, 20}}));
  ASSERT_TRUE(zuzorev::CutToTexelCells(part, kCell));
  ASSERT_EQ(part.indices.size(), 12u) << "two cells of two triangles";
  const auto* v = reinterpret_cast<const SVertex*>(part.vertices->Bytes());
  const int n = static_cast<int>(part.vertices->GetVertexCount());
  float area = 0.0f;
  for (size_t t = 0; t < part.indices.size(); t += 3) {
    const SVertex& a = v[part.indices[t]];
    const SVertex& b = v[part.indices[t + 1]];
    const SVertex& c = v[part.indices[t + 2]];
    for (const SVertex* p : {&a, &b, &c}) {
      ASSERT_LT(p - v, n);
      // Where the picture spans the quad: texture coordinate times size.
      EXPECT_FLOAT_EQ(p->x, p->u * 640.0f);
      EXPECT_FLOAT_EQ(p->y, p->v * 320.0f);
      EXPECT_EQ(p->z, 5.0f);
      EXPECT_EQ(p->color, 0xFF808080u);
    }
    const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_GT(turn, 0.0f) << "the quad's triangles turn this way";
    area += turn / 2.0f;
  }
  EXPECT_FLOAT_EQ(area, 2.0f * 160.0f * 160.0f);
}

TEST(TexelCells, OnlyAQuadSpanningItsPictureOnceIsCut) {
  struct SCase {
    const char* what;
    zuzorev::CMesh::SPart part;
  } cases[] = {
      {"the picture repeated across", Quad(Picture({{20, 8}}), 2.0f)},
      {"no texels", Quad({})},
  };
  cases[1].part.textures[0].Data()->texels.clear();
  for (SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto* before = c.part.vertices.get();
    EXPECT_FALSE(zuzorev::CutToTexelCells(c.part, kCell));
    EXPECT_EQ(c.part.vertices.get(), before);
    EXPECT_EQ(c.part.indices.size(), 6u);
  }
}

}  // namespace
