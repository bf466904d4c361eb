// Grouping a camera's renderers into batches of instances.
#include "engine/render/camera_batcher.h"

#include <algorithm>
#include <functional>

#include "engine/render/renderer.h"

namespace engine {

// Hashes the same three fields that Key compares, so equal keys land in the same bucket. The
// pointers stay valid as keys because the batch made for a key holds shared ownership of its mesh
// and texture.
size_t CameraBatcher::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>{}(k.mesh);
  h ^= std::hash<const void*>{}(k.texture) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h ^ (static_cast<size_t>(k.subMesh + 1) * 0x85ebca6bull);
}

uint32_t CameraBatcher::AddSlots(const Renderer& r, const Mesh& mesh, int only) {
  const auto first = static_cast<uint32_t>(view_.slots.size());
  const auto& materials = r.sharedMaterials();
  // Pushes a slot for each sub-mesh, even one without a material, so the slot of sub-mesh k is
  // found at the returned index plus k.
  for (int k = 0; k < mesh.subMeshCount(); ++k) {
    DrawSlot s;
    if (k < r.materialCount()) s.material = materials[static_cast<size_t>(k)];
    const bool wanted = only < 0 ? s.material && !s.material->transparent : k == only;
    s.hidden = !wanted || !s.material;
    view_.slots.push_back(std::move(s));
  }
  return first;
}

DrawBatch& CameraBatcher::OpaqueBatch(const std::shared_ptr<Mesh>& mesh, int subMesh,
                                      const std::shared_ptr<Texture>& texture) {
  const Key key{mesh.get(), subMesh, texture.get()};
  // The size is read before the push, so it is the index the new batch will get. Indices survive
  // growth of the vector, but the returned reference does not: use it before another batch is
  // added.
  auto [it, fresh] = opaqueIndex_.try_emplace(key, view_.opaque.size());
  if (fresh) {
    DrawBatch b;
    b.mesh = mesh;
    b.subMesh = subMesh;
    b.texture = texture;
    view_.opaque.push_back(std::move(b));
  }
  return view_.opaque[it->second];
}

void CameraBatcher::AddOpaque(const Renderer& r, const std::shared_ptr<Mesh>& mesh, uint32_t matrix,
                              float distance) {
  // Whether the drawn sub-meshes' materials sample one texture at most.
  const auto& materials = r.sharedMaterials();
  const int n = std::min(r.materialCount(), mesh->subMeshCount());
  std::shared_ptr<Texture> texture;
  bool oneTexture = true, any = false;
  for (int k = 0; k < n; ++k) {
    const Material* m = materials[static_cast<size_t>(k)].get();
    if (!m || m->transparent || mesh->subMeshes()[static_cast<size_t>(k)].indexCount == 0) continue;
    any = true;
    if (!m->mainTexture) continue;
    // Sub-meshes without a texture do not count as a difference: A, none, A still shares one
    // batch, while A, B is split by sub-mesh.
    if (texture && texture != m->mainTexture) oneTexture = false;
    texture = m->mainTexture;
  }
  if (!any) return;
  // The slots are added once, and the instance is copied into each sub-mesh's batch when the
  // renderer is split.
  const DrawInstance instance{matrix, AddSlots(r, *mesh, -1), distance, &r};
  if (oneTexture) {
    OpaqueBatch(mesh, DrawBatch::kWholeMesh, texture).instances.push_back(instance);
    return;
  }
  for (int k = 0; k < n; ++k) {
    const Material* m = materials[static_cast<size_t>(k)].get();
    if (!m || m->transparent || mesh->subMeshes()[static_cast<size_t>(k)].indexCount == 0) continue;
    OpaqueBatch(mesh, k, materials[static_cast<size_t>(k)]->mainTexture)
        .instances.push_back(instance);
  }
}

// Each call makes its own batch and never looks for one to join, since merging would disturb the
// caller's order. The sub-mesh must have a material, which is dereferenced unchecked.
void CameraBatcher::AddTransparent(const Renderer& r, const std::shared_ptr<Mesh>& mesh,
                                   int subMesh, uint32_t matrix, float distance) {
  DrawBatch b;
  b.mesh = mesh;
  b.subMesh = subMesh;
  b.texture = r.sharedMaterials()[static_cast<size_t>(subMesh)]->mainTexture;
  b.instances.push_back({matrix, AddSlots(r, *mesh, subMesh), distance, &r});
  view_.transparent.push_back(std::move(b));
}

void CameraBatcher::Finish() {
  // A batch's first instance is its nearest only because AddOpaque is called nearest first.
  // Sorting moves batches away from the indices in opaqueIndex_, so nothing opaque may be added
  // afterwards.
  std::stable_sort(view_.opaque.begin(), view_.opaque.end(),
                   [](const DrawBatch& a, const DrawBatch& b) {
                     return a.instances.front().distance < b.instances.front().distance;
                   });
}

}  // namespace engine
