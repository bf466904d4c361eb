/*
 * Gathers the scene's static triangles into one vertex and index list, and checks, measures and
 * hashes that list. Collection walks the object tree depth first and appends to what the output
 * already holds. Bounds indexes the vertices unchecked, so Valid has to hold first.
 */
#include "engine/navigation/nav_geometry.h"

#include <cmath>
#include <limits>

#include "engine/core/fnv1a.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/core/static_geometry.h"

namespace engine {

bool NavGeometry::Valid() const {
  if (indices.size() % 3 != 0) return false;
  for (const Vector3& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
  const auto n = static_cast<long long>(vertices.size());
  for (int i : indices)
    if (i < 0 || i >= n) return false;
  return true;
}

// Counts only vertices that a triangle uses. With no indices, min stays above max, an inverted box
// that callers must expect.
void NavGeometry::Bounds(Vector3& min, Vector3& max) const {
  constexpr float kBig = std::numeric_limits<float>::max();
  min = Vector3(kBig, kBig, kBig);
  max = Vector3(-kBig, -kBig, -kBig);
  for (int i : indices) {
    min = Vector3::Min(min, vertices[i]);
    max = Vector3::Max(max, vertices[i]);
  }
}

uint64_t NavGeometry::Hash() const {
  Fnv1a64 h;
  // Hashing the counts too marks where vertices end and indices begin.
  h.AddValue(static_cast<uint64_t>(vertices.size()));
  h.Add(vertices.data(), vertices.size() * sizeof(Vector3));
  h.AddValue(static_cast<uint64_t>(indices.size()));
  h.Add(indices.data(), indices.size() * sizeof(int));
  return h.value();
}

namespace {
void CollectTree(const GameObject& go, const NavCollectFilter& filter, NavGeometry& out) {
  // An inactive object ends the walk for its whole subtree, whereas a layer mismatch below skips
  // only the object itself.
  if (!go.activeInHierarchy()) return;
  if (filter.layerMask & (1 << (go.layer & 31))) {
    for (const auto& c : go.components()) {
      if (!c->enabled() || c->destroyPending()) continue;
      const auto* g = dynamic_cast<const StaticGeometry*>(c.get());
      if (g && g->contributesStaticGeometry()) g->AppendStaticTriangles(out.vertices, out.indices);
    }
  }
  for (const auto& child : go.children()) CollectTree(*child, filter, out);
}
}  // namespace

void CollectStaticGeometry(const Scene& scene, const NavCollectFilter& filter, NavGeometry& out) {
  if (filter.root) {
    CollectTree(*filter.root, filter, out);
    return;
  }
  for (const auto& root : scene.roots()) CollectTree(*root, filter, out);
}

}  // namespace engine
