// TerrainCollider: a height field over a square grid. The object's origin is the grid's
// corner; the grid covers size.x by size.z and heights (0..1) scale to 0..size.y. Bullet reads
// the heights in place, so a large terrain loads without building any mesh. Each grid cell is
// split along the diagonal from (x + 1, z) to (x, z + 1). Leans on collider.h.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

struct TerrainData {
  int resolution = 0;          // samples along each side (at least 2)
  Vector3 size;                // x width, y height at 1, z length
  std::vector<float> heights;  // resolution * resolution, heights[z * resolution + x], 0..1

  bool valid() const {
    return resolution >= 2 && heights.size() == static_cast<size_t>(resolution) * resolution &&
           size.x > 0 && size.z > 0;
  }
  float GetHeight(int x, int z) const { return heights[static_cast<size_t>(z) * resolution + x]; }
  // Height in local units (0..size.y) at local (x, z), on the grid's triangles.
  float SampleLocalHeight(float localX, float localZ) const;
};

class TerrainCollider : public Collider {
  OUTPOST_COMPONENT(TerrainCollider, Collider)

 public:
  TerrainCollider() = default;
  TerrainCollider(const TerrainCollider&) = default;

  const std::shared_ptr<const TerrainData>& terrainData() const { return data_; }
  void SetTerrainData(std::shared_ptr<const TerrainData> data);
  // World height of the terrain surface under a world position (the terrain's own height
  // when the position is off the grid or there is no data).
  float SampleHeight(const Vector3& worldPosition) const;

  void BuildShape(detail::ShapeBuild& out, const Vector3& absScale) const override;
  static void Reflect(Reflector<TerrainCollider>& r);

 protected:
  void AppendLocalTriangles(std::vector<Vector3>& vertices,
                            std::vector<int>& indices) const override;
  Bounds LocalBounds() const override;

 private:
  std::shared_ptr<const TerrainData> data_;
};

}  // namespace engine
