// Height grids, battlefield shapes and the terrain mesh.
#include "engine/render/terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/perlin.h"
#include "engine/render/mesh_builder.h"

namespace engine {

// At least two samples each way, so there is always one cell to interpolate in. The size of
// heights is taken from the members, already raised, which works because width and depth are
// declared before it.
HeightGrid::HeightGrid(int samplesX, int samplesZ, float cell, float fill)
    : width(std::max(samplesX, 2)),
      depth(std::max(samplesZ, 2)),
      cellSize(cell > 0 ? cell : 1.0f),
      heights(static_cast<size_t>(width) * static_cast<size_t>(depth), fill) {}

float HeightGrid::At(int x, int z) const {
  if (heights.empty()) return 0.0f;
  x = std::clamp(x, 0, width - 1);
  z = std::clamp(z, 0, depth - 1);
  return heights[static_cast<size_t>(z) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

void HeightGrid::Set(int x, int z, float h) {
  // Writes outside the grid are ignored, not clamped as reads are, so they cannot overwrite a
  // border sample. A default grid has no samples and ignores every write.
  if (x < 0 || z < 0 || x >= width || z >= depth) return;
  heights[static_cast<size_t>(z) * static_cast<size_t>(width) + static_cast<size_t>(x)] = h;
}

// With 5 samples and a cell of 2 the terrain is 8 wide, so x = 0 lies at -4 and x = 4 at 4.
Vector3 HeightGrid::SamplePosition(int x, int z) const {
  return {static_cast<float>(x) * cellSize - sizeX() * 0.5f, At(x, z),
          static_cast<float>(z) * cellSize - sizeZ() * 0.5f};
}

float HeightGrid::SampleHeight(float x, float z) const {
  if (heights.empty()) return 0.0f;
  // The inverse of SamplePosition: from terrain space to a fractional grid index, clamped to the
  // border.
  const float gx =
      Mathf::Clamp((x + sizeX() * 0.5f) / cellSize, 0.0f, static_cast<float>(width - 1));
  const float gz =
      Mathf::Clamp((z + sizeZ() * 0.5f) / cellSize, 0.0f, static_cast<float>(depth - 1));
  // A point on the far edge belongs to the last cell: with width 5, gx = 4 gives x0 = 3 and fx =
  // 1.
  const int x0 = std::min(static_cast<int>(gx), width - 2),
            z0 = std::min(static_cast<int>(gz), depth - 2);
  const float fx = gx - static_cast<float>(x0), fz = gz - static_cast<float>(z0);
  const float h00 = At(x0, z0), h10 = At(x0 + 1, z0), h01 = At(x0, z0 + 1),
              h11 = At(x0 + 1, z0 + 1);
  // Each cell is split along its (0,0)-(1,1) diagonal, as the mesh is.
  if (fx >= fz) return h00 + (h10 - h00) * fx + (h11 - h10) * fz;
  // The other triangle, by way of the (0,1) corner. On the diagonal both formulas give h00 + (h11
  // - h00) * fx, so the surface has no step there.
  return h00 + (h11 - h01) * fx + (h01 - h00) * fz;
}

Vector3 HeightGrid::SampleNormal(float x, float z) const {
  const float e = cellSize * 0.5f;
  const float dx = SampleHeight(x + e, z) - SampleHeight(x - e, z);
  const float dz = SampleHeight(x, z + e) - SampleHeight(x, z - e);
  // The heights are read 2e apart, so this is the slope normal scaled by 2e, which normalizing
  // cancels. Equal heights give straight up.
  return Vector3{-dx, 2.0f * e, -dz}.normalized();
}

// The values fill the struct by position: low, high, slope, rock, variation. Reordering its
// members would silently swap colours.
TerrainPalette TerrainPalette::For(TerrainStyle style) {
  switch (style) {
    case TerrainStyle::Desert:
      return {{0.78f, 0.64f, 0.44f, 1},
              {0.90f, 0.78f, 0.57f, 1},
              {0.70f, 0.54f, 0.36f, 1},
              {0.52f, 0.42f, 0.33f, 1},
              0.07f};
    case TerrainStyle::Snow:
      return {{0.86f, 0.89f, 0.94f, 1},
              {0.97f, 0.98f, 1.00f, 1},
              {0.74f, 0.79f, 0.88f, 1},
              {0.38f, 0.38f, 0.40f, 1},
              0.04f};
    case TerrainStyle::Grass:
      return {{0.33f, 0.47f, 0.22f, 1},
              {0.45f, 0.56f, 0.28f, 1},
              {0.42f, 0.40f, 0.27f, 1},
              {0.45f, 0.43f, 0.40f, 1},
              0.08f};
  }
  return {};
}

TerrainShape TerrainShape::For(TerrainStyle style) {
  // Starts from the defaults and changes only what a style needs; Grass keeps them all.
  TerrainShape s;
  switch (style) {
    case TerrainStyle::Desert:
      s.hills = 4.0f;
      s.dunes = 2.5f;
      s.rim = 30.0f;
      break;
    case TerrainStyle::Snow:
      s.hills = 7.0f;
      s.hillScale = 45.0f;
      s.rim = 55.0f;
      break;
    case TerrainStyle::Grass:
      break;
  }
  return s;
}

namespace Terrain {

HeightGrid Generate(const TerrainShape& shape, int seed) {
  const int n = std::max(shape.resolution, 2);
  // n samples span n - 1 cells: 400 metres with 129 samples gives cells of 3.125 metres.
  HeightGrid g(n, n, shape.size / static_cast<float>(n - 1));
  // The seed picks a far-off corner of the noise field.
  const float ox = static_cast<float>((seed * 37) % 200) + 0.37f;
  // Seeds 200 apart give the same offsets and so the same terrain; seed 3 gives 111.37 and 73.71.
  const float oz = static_cast<float>((seed * 91) % 200) + 0.71f;
  const float half = shape.size * 0.5f;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const Vector3 p = g.SamplePosition(x, z);
      const float fx = p.x / shape.hillScale + ox, fz = p.z / shape.hillScale + oz;
      float h = 0.0f, amp = 1.0f, freq = 1.0f;
      // Each octave is centred on zero and half as strong as the last, so hills go both up and
      // down. The frequency factor is a little off 2, which keeps the octaves' lattices from
      // lining up.
      for (int octave = 0; octave < 4; ++octave) {
        h += (PerlinNoise(fx * freq, fz * freq) - 0.5f) * amp;
        amp *= 0.5f;
        freq *= 2.03f;
      }
      h *= 2.0f * shape.hills;
      if (shape.dunes > 0) {
        // Ridges across the wind (x), bent by noise so they do not look ruled.
        const float bend = (PerlinNoise(fx * 0.5f + 11.0f, fz * 0.5f) - 0.5f) * 6.0f;
        // Crests stand where the sine crosses zero, about 35 metres apart before the bend.
        // Squaring below narrows them and widens the troughs.
        const float ridge = 1.0f - std::fabs(std::sin(p.x * 0.09f + bend));
        h += ridge * ridge * shape.dunes;
      }
      // Flat play area in the middle, high ground at the edges.
      const float r = std::sqrt(p.x * p.x + p.z * p.z);
      // With a flatRadius of 60 the ramp runs from 36 to 84 metres from the centre.
      const float inner =
          Mathf::SmoothStep(0.0f, 1.0f, (r - shape.flatRadius * 0.6f) / (shape.flatRadius * 0.8f));
      // The larger of the two distances makes the rim follow the square border, not a circle. For
      // a size of 400 it starts 110 metres out and is full at 200.
      const float edge = Mathf::Clamp01((std::max(std::fabs(p.x), std::fabs(p.z)) - half * 0.55f) /
                                        (half * 0.45f));
      const float rimNoise = 0.6f + 0.8f * PerlinNoise(fx * 0.7f + 40.0f, fz * 0.7f);
      // The middle keeps 15 percent of the hills and dunes. The rim is added outside that factor,
      // and squaring edge lets it rise gently.
      g.Set(x, z, h * (0.15f + 0.85f * inner) + edge * edge * shape.rim * rimNoise);
    }
  return g;
}

std::shared_ptr<Mesh> BuildMesh(const HeightGrid& grid, const TerrainPalette& palette,
                                float uvTile) {
  const int w = grid.width, d = grid.depth;
  // The grid's fields are public and may disagree; this must come before heights[0] is read.
  if (w < 2 || d < 2 || grid.heights.size() < static_cast<size_t>(w) * static_cast<size_t>(d))
    return Mesh::Create("Terrain");
  if (uvTile <= 0) uvTile = 8.0f;
  float lo = grid.heights[0], hi = grid.heights[0];
  for (float h : grid.heights) {
    lo = std::min(lo, h);
    hi = std::max(hi, h);
  }
  // The floor keeps a level grid from dividing by zero; all of it then takes the low colour.
  const float span = std::max(hi - lo, 1e-3f);
  MeshBuilder b;
  for (int z = 0; z < d; ++z)
    for (int x = 0; x < w; ++x) {
      const Vector3 p = grid.SamplePosition(x, z);
      // Central differences: smooth normals across cells.
      const float dx = grid.At(x + 1, z) - grid.At(x - 1, z);
      const float dz = grid.At(x, z + 1) - grid.At(x, z - 1);
      // At clamps on the border, so the difference there covers one cell, not two. With at least
      // two samples each way neither count is ever zero.
      const float sx = static_cast<float>((x < w - 1) + (x > 0)),
                  sz = static_cast<float>((z < d - 1) + (z > 0));
      const Vector3 n =
          Vector3{-dx / (sx * grid.cellSize), 1.0f, -dz / (sz * grid.cellSize)}.normalized();
      const float height01 = (p.y - lo) / span;
      Color c = Color::Lerp(palette.low, palette.high, Mathf::SmoothStep(0.0f, 1.0f, height01));
      const float steep = 1.0f - n.y;  // 0 flat, about 0.3 at 45 degrees
      // The slope colour is complete at a steepness of 1/6, about 34 degrees. Rock goes over it,
      // from 0.22 (about 39 degrees) to full at 0.42 (about 55); at 45 degrees it has a share of
      // about 0.37.
      c = Color::Lerp(c, palette.slope, Mathf::Clamp01(steep * 6.0f));
      c = Color::Lerp(c, palette.rock, Mathf::Clamp01((steep - 0.22f) * 5.0f));
      const float grain = (PerlinNoise(p.x * 0.11f + 3.1f, p.z * 0.11f + 7.7f) - 0.5f) * 2.0f;
      c = c * (1.0f + grain * palette.variation);
      c.a = 1.0f;
      // Vertices go in row by row, since the triangles below find them as z * w + x. The uvs come
      // from metres, so they run negative on half the terrain and need a repeating texture.
      b.AddVertex(p, n, {p.x / uvTile, p.z / uvTile}, Color32(c));
    }
  for (int z = 0; z + 1 < d; ++z)
    for (int x = 0; x + 1 < w; ++x) {
      const auto i = static_cast<uint32_t>(z * w + x);
      const uint32_t right = i + 1, ahead = i + static_cast<uint32_t>(w), diag = ahead + 1;
      // With w = 129, x = 2 and z = 1 the corners are 131, 260 and 261. Both triangles share the
      // edge from i to diag, which SampleHeight relies on, and wind the same way.
      b.AddTriangle(i, ahead, diag);
      b.AddTriangle(i, diag, right);
    }
  return b.Build("Terrain");
}

}  // namespace Terrain
}  // namespace engine
