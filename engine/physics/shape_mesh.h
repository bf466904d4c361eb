// Triangle helpers for the collider shapes' static geometry: boxes and capsules (spheres are
// capsules without a middle), wound outwards. Leans on the core math.
#pragma once

#include <vector>

#include "engine/core/vector3.h"

namespace engine::detail {

void AppendBoxTriangles(const Vector3& center, const Vector3& size, std::vector<Vector3>& vertices,
                        std::vector<int>& indices);
// axis 0 x, 1 y, 2 z; halfMiddle is half the length of the straight part.
void AppendCapsuleTriangles(const Vector3& center, float radius, float halfMiddle, int axis,
                            std::vector<Vector3>& vertices, std::vector<int>& indices);

}  // namespace engine::detail
