// StaticGeometry: what a component offers to bakers of scene geometry (the navigation mesh):
// its triangles in world space. Colliders of static objects implement it; the navigation mesh
// collects every active one in the scene. Neutral ground, so neither side includes the other.
#pragma once

#include <vector>

#include "engine/core/vector3.h"

namespace engine {

class StaticGeometry {
 public:
  virtual ~StaticGeometry() = default;
  // Appends world-space triangles: three indices per triangle into vertices (offset by what
  // was already there). Only called on active components; moving bodies say false below.
  virtual void AppendStaticTriangles(std::vector<Vector3>& vertices,
                                     std::vector<int>& indices) const = 0;
  virtual bool contributesStaticGeometry() const { return true; }
};

}  // namespace engine
