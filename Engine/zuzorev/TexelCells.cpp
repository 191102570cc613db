#include "Engine/zuzorev/TexelCells.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Engine/zuzorev/VertexBuffer.h"

namespace zuzorev {

std::vector<bool> CellsWithTexels(const uint32_t* texels, int width, int height, int cell) {
  if (!texels || width <= 0 || height <= 0 || cell <= 0) return {};
  const int cols = (width + cell - 1) / cell, rows = (height + cell - 1) / cell;
  std::vector<bool> shown(static_cast<size_t>(cols) * static_cast<size_t>(rows), false);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if ((texels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] >> 24) == 0) continue;
      // Every cell whose ring holds this texel.
      for (int dy = -1; dy <= 1; ++dy) {
        const int cy = ((y + dy + height) % height) / cell;
        for (int dx = -1; dx <= 1; ++dx)
          shown[static_cast<size_t>(cy) * static_cast<size_t>(cols) + static_cast<size_t>(((x + dx + width) % width) / cell)] = true;
      }
    }
  return shown;
}

namespace {

struct SCorners {
  const SVertex* at[2][2] = {};  // [v][u], texture coordinates 0 or 1
};

// The quad's corners by their texture coordinates, each corner once;
// false unless the four vertices are those corners, alike in colour,
// and lie on a parallelogram (the texture then spans it evenly).
bool FindCorners(const SVertex* v, SCorners& c) {
  auto unit = [](float t) { return t == 0.0f ? 0 : t == 1.0f ? 1 : -1; };
  for (int i = 0; i < 4; ++i) {
    const int cu = unit(v[i].u), cv = unit(v[i].v);
    if (cu < 0 || cv < 0 || c.at[cv][cu] || v[i].color != v[0].color) return false;
    c.at[cv][cu] = &v[i];
  }
  const SVertex &a = *c.at[0][0], &b = *c.at[0][1], &d = *c.at[1][0], &e = *c.at[1][1];
  const float size = std::fabs(b.x - a.x) + std::fabs(b.y - a.y) + std::fabs(b.z - a.z) + std::fabs(d.x - a.x) +
                     std::fabs(d.y - a.y) + std::fabs(d.z - a.z);
  const float slack = 1e-5f * size;
  return size > 0.0f && std::fabs(a.x + e.x - b.x - d.x) <= slack && std::fabs(a.y + e.y - b.y - d.y) <= slack &&
         std::fabs(a.z + e.z - b.z - d.z) <= slack;
}

// Twice the signed area of a triangle in texture space.
float UvArea(const SVertex& a, const SVertex& b, const SVertex& c) {
  return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

// (1 - t) a + t b: exactly a at 0 and exactly b at 1.
float Mix(float a, float b, float t) { return (1.0f - t) * a + t * b; }

}  // namespace

bool CutToTexelCells(CMesh::SPart& part, int cell) {
  // Reading the texels is a first use: a picture whose decode waited is
  // decoded now.
  part.textures[0].EnsureDecoded();
  const std::shared_ptr<STextureData>& data = part.textures[0].Data();
  if (cell <= 0 || !part.vertices || part.vertices->GetStride() != sizeof(SVertex) ||
      part.vertices->GetVertexCount() != 4 || part.indices.size() != 6 || !data || data->width <= 0 ||
      data->height <= 0 || data->texels.size() != static_cast<size_t>(data->width) * static_cast<size_t>(data->height))
    return false;
  for (uint32_t i : part.indices)
    if (i >= 4) return false;
  const SVertex* v = reinterpret_cast<const SVertex*>(part.vertices->Bytes());
  SCorners corners;
  if (!FindCorners(v, corners)) return false;
  // Two triangles turning the same way that cover the texture once.
  const uint32_t* ix = part.indices.data();
  const float first = UvArea(v[ix[0]], v[ix[1]], v[ix[2]]), second = UvArea(v[ix[3]], v[ix[4]], v[ix[5]]);
  if (std::fabs(first) != 1.0f || second != first) return false;
  // ... on either side of one diagonal: the corner each has alone lies across from the other's.
  auto alone = [&](const uint32_t* tri, const uint32_t* other) -> const SVertex* {
    for (int k = 0; k < 3; ++k)
      if (std::find(other, other + 3, tri[k]) == other + 3) return &v[tri[k]];
    return nullptr;
  };
  const SVertex* p = alone(ix, ix + 3);
  const SVertex* q = alone(ix + 3, ix);
  if (!p || !q || p->u == q->u || p->v == q->v) return false;

  const int w = data->width, h = data->height;
  const std::vector<bool> shown = CellsWithTexels(data->texels.data(), w, h, cell);
  const int cols = (w + cell - 1) / cell, rows = (h + cell - 1) / cell;
  std::vector<SVertex> grid;
  grid.reserve(static_cast<size_t>(cols + 1) * static_cast<size_t>(rows + 1));
  const SCorners& c = corners;
  for (int j = 0; j <= rows; ++j) {
    const float t = static_cast<float>(std::min(j * cell, h)) / static_cast<float>(h);
    for (int i = 0; i <= cols; ++i) {
      const float s = static_cast<float>(std::min(i * cell, w)) / static_cast<float>(w);
      auto at = [&](float SVertex::*m) {
        return Mix(Mix(c.at[0][0]->*m, c.at[0][1]->*m, s), Mix(c.at[1][0]->*m, c.at[1][1]->*m, s), t);
      };
      SVertex g;
      g.x = at(&SVertex::x);
      g.y = at(&SVertex::y);
      g.z = at(&SVertex::z);
      g.color = v[0].color;
      g.u = s;
      g.v = t;
      grid.push_back(g);
    }
  }
  std::vector<uint32_t> indices;
  const auto corner = [&](int i, int j) { return static_cast<uint32_t>(j * (cols + 1) + i); };
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      if (!shown[static_cast<size_t>(j) * static_cast<size_t>(cols) + static_cast<size_t>(i)]) continue;
      // Turning as the quad's triangles did (texture space (0,0) (1,0) (1,1) turns positively).
      const uint32_t a = corner(i, j), b = corner(i + 1, j), d = corner(i + 1, j + 1), e = corner(i, j + 1);
      if (first > 0.0f)
        indices.insert(indices.end(), {a, b, d, a, d, e});
      else
        indices.insert(indices.end(), {a, d, b, a, e, d});
    }
  auto buffer = std::make_shared<CVertexBuffer>(static_cast<uint32_t>(grid.size() * sizeof(SVertex)),
                                                static_cast<uint32_t>(sizeof(SVertex)), part.vertices->GetFVF());
  std::copy(grid.begin(), grid.end(), reinterpret_cast<SVertex*>(buffer->MutableBytes()));
  part.vertices = std::move(buffer);
  part.indices = std::move(indices);
  return true;
}

}  // namespace zuzorev
