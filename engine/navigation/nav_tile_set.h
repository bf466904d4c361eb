// NavMeshTileSet: a baked navigation mesh as plain bytes, one Detour tile blob per tile plus
// the grid they sit on. What the baker makes, the cache stores and NavMeshData loads.
// Leans on nothing.
#pragma once

#include <vector>

namespace engine {

struct NavMeshTileSet {
  float origin[3] = {0, 0, 0};
  float tileWidth = 0;
  float tileHeight = 0;
  int maxTiles = 0;
  int maxPolys = 0;  // per tile, a power of two
  std::vector<std::vector<unsigned char>> tiles;

  int polygonCount() const;
};

}  // namespace engine
