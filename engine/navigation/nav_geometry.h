// NavGeometry: the triangle soup a navigation mesh is baked from, in world space. Filled from
// the scene (every active component offering StaticGeometry) or handed over directly.
// Leans on static_geometry.h and the math.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/vector3.h"

namespace engine {

class Scene;
class GameObject;

struct NavGeometry {
  std::vector<Vector3> vertices;
  std::vector<int> indices;  // three per triangle

  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  bool empty() const { return indices.size() < 3; }
  // False when an index points outside vertices, a coordinate is not finite or the index
  // count is not a multiple of three.
  bool Valid() const;
  void Bounds(Vector3& min, Vector3& max) const;
  // Order-sensitive hash of every vertex bit and index.
  uint64_t Hash() const;
};

// Which objects a collection walks.
struct NavCollectFilter {
  int layerMask = ~0;                // object layers that count
  const GameObject* root = nullptr;  // only this object and its children, when set
};

// Appends the triangles of every active, enabled StaticGeometry component of the scene.
void CollectStaticGeometry(const Scene& scene, const NavCollectFilter& filter, NavGeometry& out);

}  // namespace engine
