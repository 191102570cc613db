#pragma once
// What a draw covers on the screen, as a software rasteriser sorts it: one
// rectangle with its sides along the pixel rows and columns, other
// triangles, or nothing. The rasteriser fills such rectangles on a fast
// path of its own, but only in the tiles where every draw it has been
// handed since it last drew is one of them: a single slanted sprite or
// mesh sends the whole tile, and every picture in it, down the slow path.
#include "Engine/zormath/Math.h"
#include "Engine/zuzorev/RenderTypes.h"

namespace zuzorev {

enum class EScreenShape { Nothing, Rectangle, Triangles };

// Four vertices drawn as a strip (no indices) or as two listed triangles
// (six indices) whose corners, through the matrix, all lie at the same
// depth scale (w) and on two columns and two rows of the screen, each
// corner once and the triangles meeting on a diagonal: a rectangle; no
// width or no height: nothing. Anything else: triangles.
EScreenShape ScreenShape(const zormath::Mat4f& worldViewProj, const SVertex* vertices, int vertexCount,
                         int primitive, const uint32_t* indices, int indexCount);

}  // namespace zuzorev
