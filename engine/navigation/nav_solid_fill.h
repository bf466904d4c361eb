// Closed meshes bound solids: Recast rasterises surfaces only, so the floor inside a hollow
// box taller than an agent would come out walkable. Every edge-connected group of triangles
// whose edges are each shared by exactly two of its triangles is taken as a solid, and its
// inside is filled column by column (vertical ray parity), so no mesh forms within it.
// Open geometry (terrain, single planes) is left as it is.
// Leans on Recast and nav_geometry.h.
#pragma once

#include <vector>

#include "engine/navigation/nav_geometry.h"

struct rcHeightfield;
class rcContext;

namespace engine {

struct NavSolid {
  std::vector<int> triangles;
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

// Welds vertices closer than a tenth of a millimetre before looking at edges.
std::vector<NavSolid> FindClosedSolids(const NavGeometry& geometry);

// Adds a span for every stretch of every column of hf that lies inside the solid; the top
// takes the walkable flag of the triangle closing it (walkable: per triangle of geometry).
void FillSolid(rcContext* ctx, rcHeightfield& hf, const NavGeometry& geometry,
               const NavSolid& solid, const std::vector<unsigned char>& walkable,
               int flagMergeThreshold);

}  // namespace engine
