// Terrain: a height grid and the mesh made from it. Heights are samples on a regular grid
// centred on the terrain's origin (x across, z along, y up); the mesh gets smooth normals,
// uvs for a repeating detail texture and vertex colours from a palette that reads height,
// slope and a little noise (sand with darker dune flanks and rock; snow with blue shadows and
// bare rock on steep ground). Generate() shapes battlefields: a flat play area, rolling
// ground or dunes, and higher ground towards the edges. Leans on mesh.h and Perlin noise.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/mesh.h"

namespace engine {

struct HeightGrid {
  int width = 0;  // samples along x
  int depth = 0;  // samples along z
  float cellSize = 1.0f;
  std::vector<float> heights;  // z * width + x

  HeightGrid() = default;
  HeightGrid(int samplesX, int samplesZ, float cell, float fill = 0.0f);

  float sizeX() const { return static_cast<float>(width > 1 ? width - 1 : 0) * cellSize; }
  float sizeZ() const { return static_cast<float>(depth > 1 ? depth - 1 : 0) * cellSize; }
  // Sample at a grid index, clamped to the edges.
  float At(int x, int z) const;
  void Set(int x, int z, float h);
  // Height and normal at a point in the terrain's space (origin at the centre), between
  // samples as the mesh's triangles have it; edges clamp.
  float SampleHeight(float x, float z) const;
  Vector3 SampleNormal(float x, float z) const;
  // Grid position of a point in the terrain's space.
  Vector3 SamplePosition(int x, int z) const;
};

enum class TerrainStyle { Desert, Snow, Grass };

struct TerrainPalette {
  Color low, high;          // flat ground from the valleys to the crests
  Color slope;              // moderately steep ground
  Color rock;               // the steepest ground
  float variation = 0.06f;  // noise in brightness
  static TerrainPalette For(TerrainStyle style);
};

struct TerrainShape {
  float size = 400.0f;       // metres along each side
  int resolution = 129;      // samples along each side
  float hills = 6.0f;        // height of rolling ground
  float hillScale = 60.0f;   // metres between hills
  float dunes = 0.0f;        // height of wind-shaped ridges (desert)
  float rim = 35.0f;         // height of the high ground at the edges
  float flatRadius = 60.0f;  // the play area in the middle stays near height 0
  static TerrainShape For(TerrainStyle style);
};

namespace Terrain {
HeightGrid Generate(const TerrainShape& shape, int seed);
// Mesh of the grid. uvTile: metres per repeat of the detail texture.
std::shared_ptr<Mesh> BuildMesh(const HeightGrid& grid, const TerrainPalette& palette,
                                float uvTile = 8.0f);
}  // namespace Terrain

}  // namespace engine
