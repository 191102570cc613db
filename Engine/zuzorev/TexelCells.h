#pragma once
// A flat picture over a mostly transparent texture (a title's glint) cut to
// the cells of its texture that show anything, so the rasteriser never
// visits the empty area. Worked out once when the picture loads.
#include <cstdint>
#include <vector>

#include "Engine/zuzorev/Mesh.h"

namespace zuzorev {

// Which cells of `cell` x `cell` texels of a width x height picture can
// give a pixel that is not fully transparent: a cell with such a texel,
// or with one in the ring of texels around it, which linear filtering
// blends in at the cell's edge (across a picture's edge it wraps, as a
// repeating sampler does). Row by row, from the top-left cell.
std::vector<bool> CellsWithTexels(const uint32_t* texels, int width, int height, int cell);

// Cuts a part that is one quad, its texture spanning it once (texture
// coordinates from 0 to 1 in line with its sides), into the grid of those
// cells, keeping only the cells that can show anything. The kept cells
// share the grid's corners, so they cover exactly the pixels the quad
// covered there. Drawn with a blend that leaves the screen as it is for
// a fully transparent texel and without writing depth, it gives the same
// pixels. False (the part left as it was) for any other part, or while
// its texture is not resident.
bool CutToTexelCells(CMesh::SPart& part, int cell);

}  // namespace zuzorev
