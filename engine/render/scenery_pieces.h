// Scenery pieces: the triangles of merged scenery regrouped so that a camera leaves out what
// it cannot see without looking at each triangle. A part no larger than about one and a half
// cells is one piece; a larger one (a terrain) is cut into the cells of a world grid, each with
// a box of its own for the view's planes. Triangles keep their order within a piece. (Grouping
// them also by the way they face, to leave out what turns its back on the camera, was measured
// slower on a software rasteriser: back faces cost it little, and the regrouping cost it the
// vertices triangles share.) Leans on bounds.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bounds.h"

namespace engine {

struct SceneryPiece {
  uint32_t start = 0, count = 0;  // its indices in the merged mesh
  Bounds bounds;                  // of its triangles, in world space
};

namespace SceneryPieces {
inline constexpr float kCell = 16.0f;  // metres
// Cuts one sub-mesh: indices (whole triangles) into world, the part's vertices in world space,
// are put in the pieces' order; start is where they begin in the merged mesh.
void Cut(const std::vector<Vector3>& world, std::vector<uint32_t>& indices, uint32_t start,
         std::vector<SceneryPiece>& out);
}  // namespace SceneryPieces

}  // namespace engine
