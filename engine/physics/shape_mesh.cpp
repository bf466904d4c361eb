/*
 * Appends triangles for boxes and capsules to vertex and index lists the caller owns. Both
 * functions add to what is already there, so each index is offset by the vertex count found on
 * entry or at the start of a face. Boxes get their winding from the order of the edge vectors,
 * capsules from a test on each triangle.
 */
#include "engine/physics/shape_mesh.h"

#include <cmath>

#include "engine/core/mathf.h"

namespace engine::detail {

void AppendBoxTriangles(const Vector3& c, const Vector3& size, std::vector<Vector3>& vertices,
                        std::vector<int>& indices) {
  const Vector3 h = size * 0.5f;
  const Vector3 axes[3] = {Vector3::right, Vector3::up, Vector3::forward};
  for (int a = 0; a < 3; ++a) {
    for (float s : {1.0f, -1.0f}) {
      // u x v points along the face normal.
      Vector3 u = axes[(a + 1) % 3] * h[(a + 1) % 3];
      Vector3 v = axes[(a + 2) % 3] * h[(a + 2) % 3];
      // Swapping the edges reverses u x v, so the face on the negative side also winds outwards.
      if (s < 0) std::swap(u, v);
      const Vector3 mid = c + axes[a] * (h[a] * s);
      // Each face has four corners of its own, so a box adds 24 vertices and 36 indices.
      const int base = static_cast<int>(vertices.size());
      vertices.push_back(mid - u - v);
      vertices.push_back(mid + u - v);
      vertices.push_back(mid + u + v);
      vertices.push_back(mid - u + v);
      for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
  }
}

void AppendCapsuleTriangles(const Vector3& c, float radius, float halfMiddle, int axis,
                            std::vector<Vector3>& vertices, std::vector<int>& indices) {
  constexpr int kSlices = 8;
  constexpr int kHalfStacks = 3;
  auto place = [&](float along, float x, float y) {
    // The capsule is built along y, then turned to its axis.
    Vector3 p;
    // The other two coordinates follow cyclically: for axis 1, along goes to y, x to z and y to x.
    p[axis] = along;
    p[(axis + 1) % 3] = x;
    p[(axis + 2) % 3] = y;
    return c + p;
  };
  const int base = static_cast<int>(vertices.size());
  std::vector<float> ringAlong, ringRadius;
  for (int half = 0; half < 2; ++half) {
    for (int i = 0; i <= kHalfStacks; ++i) {
      const int k = half == 0 ? i : kHalfStacks - i;  // latitude step away from the equator
      const float lat = Mathf::PI * 0.5f * static_cast<float>(k) / kHalfStacks;
      const float sign = half == 0 ? -1.0f : 1.0f;
      // With radius 1 and halfMiddle 1, step 1 is 30 degrees: 1.5 along the axis and a ring radius
      // of about 0.87.
      ringAlong.push_back(sign * (halfMiddle + radius * std::sin(lat)));
      ringRadius.push_back(radius * std::cos(lat));
    }
  }
  // From the bottom pole to the top one.
  std::vector<int> order;
  for (int i = kHalfStacks; i >= 0; --i) order.push_back(i);
  for (int i = kHalfStacks + 1; i < 2 * (kHalfStacks + 1); ++i) order.push_back(i);
  for (int ring : order)
    for (int s = 0; s < kSlices; ++s) {
      const float a = 2 * Mathf::PI * static_cast<float>(s) / kSlices;
      vertices.push_back(
          place(ringAlong[ring], ringRadius[ring] * std::cos(a), ringRadius[ring] * std::sin(a)));
    }
  const int rings = static_cast<int>(order.size());
  auto emit = [&](int i0, int i1, int i2) {
    // These references stay valid because emit grows only indices, not vertices.
    const Vector3& p0 = vertices[base + i0];
    const Vector3& p1 = vertices[base + i1];
    const Vector3& p2 = vertices[base + i2];
    // The cross product is twice the area, so triangles under about 5e-7 are dropped. An exact
    // zero test would miss pole points that rounding keeps slightly apart.
    if (Vector3::Cross(p1 - p0, p2 - p0).sqrMagnitude() < 1e-12f) return;  // at a pole
    // Wind outwards: away from the nearest point of the axis.
    const Vector3 centroid = (p0 + p1 + p2) / 3.0f;
    Vector3 onAxis = c;
    // With halfMiddle 0, as for a sphere, this is the centre itself.
    onAxis[axis] = Mathf::Clamp(centroid[axis], c[axis] - halfMiddle, c[axis] + halfMiddle);
    const bool outward = Vector3::Dot(Vector3::Cross(p1 - p0, p2 - p0), centroid - onAxis) >= 0;
    indices.push_back(base + i0);
    indices.push_back(base + (outward ? i1 : i2));
    indices.push_back(base + (outward ? i2 : i1));
  };
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < kSlices; ++s) {
      // The modulo joins the last slice to the first: for s = 7 the next column is 0.
      const int a = r * kSlices + s, b = r * kSlices + (s + 1) % kSlices;
      const int d = (r + 1) * kSlices + s, e = (r + 1) * kSlices + (s + 1) % kSlices;
      emit(a, b, e);
      emit(a, e, d);
    }
}

}  // namespace engine::detail
