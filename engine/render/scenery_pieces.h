// Scenery pieces: the triangles of merged scenery regrouped so that a camera leaves out what
// it cannot see without looking at each triangle. A large part (a terrain) is cut into the
// cells of a world grid, each with a box of its own for the view's planes; within a cell,
// triangles that face much the same way form a piece with a cone round their normals, so a
// piece that turns its back on the camera as a whole is left out (back-face culling would drop
// each of its triangles anyway). Triangles keep their order within a piece. Leans on bounds.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bounds.h"

namespace engine {

struct SceneryPiece {
  uint32_t start = 0, count = 0;   // its indices in the merged mesh
  Bounds bounds;                   // of its triangles, in world space
  Vector3 axis;                    // its normals lie within the cone round axis...
  float cosHalf = 0, sinHalf = 1;  // ...of this half angle (cosHalf 0: no cone)
};

namespace SceneryPieces {
// Cells of this many metres cut parts larger than about one and a half of them.
inline constexpr float kCell = 32.0f;
// Cuts one sub-mesh: indices (whole triangles) into world, the part's vertices in world space,
// are put in the pieces' order; start is where they begin in the merged mesh.
void Cut(const std::vector<Vector3>& world, std::vector<uint32_t>& indices, uint32_t start,
         std::vector<SceneryPiece>& out);
}  // namespace SceneryPieces

}  // namespace engine
