/*
 * Turns a shared grid of heights into a Bullet height field, local bounds, triangles and height
 * queries. All of them place the grid's low corner at center() and multiply heights by size.y, and
 * the height query and the triangles split cells along the same diagonal. TerrainData::valid()
 * guards each use of the grid, since the code after it divides by resolution - 1 and reads the
 * heights without further checks.
 */
#include "engine/physics/terrain_collider.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_internal.h"

namespace engine {

OUTPOST_REGISTER(TerrainCollider);

float TerrainData::SampleLocalHeight(float localX, float localZ) const {
  if (!valid()) return 0;
  const float cells = static_cast<float>(resolution - 1);
  // Positions beyond the grid are clamped to its border. With resolution 5 and size.x 100, localX
  // 30 gives 1.2: cell 1, fraction 0.2.
  const float fx = std::clamp(localX / size.x * cells, 0.0f, cells);
  const float fz = std::clamp(localZ / size.z * cells, 0.0f, cells);
  // Stopping at resolution - 2 keeps x0 + 1 inside the grid. On the far edge the fraction becomes
  // 1 instead.
  const int x0 = std::min(static_cast<int>(fx), resolution - 2);
  const int z0 = std::min(static_cast<int>(fz), resolution - 2);
  const float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
  // With a = 0.1, b = 0.5, c = 0.3, tx = 0.25 and tz = 0.5, the point lies in a's triangle and h
  // is 0.1 + 0.05 + 0.2 = 0.35.
  const float a = GetHeight(x0, z0), b = GetHeight(x0, z0 + 1);
  const float c = GetHeight(x0 + 1, z0), d = GetHeight(x0 + 1, z0 + 1);
  // The same split as the collision shape: the diagonal from (x + 1, z) to (x, z + 1).
  const float h =
      tx + tz <= 1 ? a + (c - a) * tx + (b - a) * tz : d + (b - d) * (1 - tx) + (c - d) * (1 - tz);
  return h * size.y;
}

void TerrainCollider::SetTerrainData(std::shared_ptr<const TerrainData> data) {
  data_ = std::move(data);
  ShapeChanged();
}

float TerrainCollider::SampleHeight(const Vector3& worldPosition) const {
  const Transform* t = transform();
  if (!data_ || !data_->valid()) return t->position().y;
  // The lookup runs along the terrain's own up axis, so a tilted terrain is sampled along its
  // tilt.
  const Vector3 local = t->InverseTransformPoint(worldPosition) - center();
  const float h = data_->SampleLocalHeight(local.x, local.z);
  return t->TransformPoint(Vector3(local.x, h, local.z) + center()).y;
}

void TerrainCollider::BuildShape(detail::ShapeBuild& out, const Vector3& absScale) const {
  if (!data_) return;
  if (!data_->valid()) {
    Log::Warning("'" + name() +
                 "': the terrain data does not match its resolution and is left out");
    return;
  }
  const auto [lo, hi] = std::minmax_element(data_->heights.begin(), data_->heights.end());
  // A flat field would have equal limits, so the upper one is raised slightly to leave some height
  // range.
  const float minH = *lo, maxH = std::max(*hi, *lo + 1e-4f);
  const int res = data_->resolution;
  auto shape = std::make_unique<btHeightfieldTerrainShape>(res, res, data_->heights.data(), minH,
                                                           maxH, 1, false);
  const float cells = static_cast<float>(res - 1);
  const Vector3 size = data_->size;
  // Bullet's samples lie one unit apart, so x and z scale by the cell size: 100 / 4 = 25 for five
  // samples.
  shape->setLocalScaling(
      btVector3(size.x / cells * absScale.x, size.y * absScale.y, size.z / cells * absScale.z));
  shape->buildAccelerator();
  // Bullet centres the field on its bounds; our origin is the grid's low corner.
  out.offset = Vector3::Scale(
      center() + Vector3(size.x * 0.5f, (minH + maxH) * 0.5f * size.y, size.z * 0.5f), absScale);
  out.shape = std::move(shape);
  // The shape holds a bare pointer into the heights, so the data must live as long as the shape
  // does.
  out.keepAlive = data_;
  out.concave = true;
}

Bounds TerrainCollider::LocalBounds() const {
  if (!data_ || !data_->valid()) return Bounds(center(), Vector3::zero);
  // Uses the heights actually present, so the box can be thinner than 0 to size.y.
  const auto [lo, hi] = std::minmax_element(data_->heights.begin(), data_->heights.end());
  Bounds b;
  b.SetMinMax(center() + Vector3(0, *lo * data_->size.y, 0),
              center() + Vector3(data_->size.x, *hi * data_->size.y, data_->size.z));
  return b;
}

void TerrainCollider::AppendLocalTriangles(std::vector<Vector3>& vertices,
                                           std::vector<int>& indices) const {
  if (!data_ || !data_->valid()) return;
  const int res = data_->resolution;
  const float cells = static_cast<float>(res - 1);
  // Vertices go in row by row, matching at() below. A resolution of 3 adds 9 vertices and 8
  // triangles.
  const int base = static_cast<int>(vertices.size());
  for (int z = 0; z < res; ++z)
    for (int x = 0; x < res; ++x)
      vertices.push_back(center() + Vector3(data_->size.x * static_cast<float>(x) / cells,
                                            data_->GetHeight(x, z) * data_->size.y,
                                            data_->size.z * static_cast<float>(z) / cells));
  auto at = [&](int x, int z) { return base + z * res + x; };
  for (int z = 0; z + 1 < res; ++z)
    for (int x = 0; x + 1 < res; ++x) {
      // Up-facing, split like the collision shape.
      for (int i : {at(x, z), at(x, z + 1), at(x + 1, z)}) indices.push_back(i);
      for (int i : {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)}) indices.push_back(i);
    }
}

void TerrainCollider::Reflect(Reflector<TerrainCollider>&) {}

}  // namespace engine
