// Checks shared by the tests of ready-made models: a model's parts by name, its extent, and
// sound geometry (every slot has a material and a sub-mesh; faces and normals agree).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine::test {

inline std::vector<MeshRenderer*> Parts(GameObject* root) {
  return root->GetComponentsInChildren<MeshRenderer>();
}

inline Bounds Extent(GameObject* root) {
  const auto parts = Parts(root);
  Bounds b = parts.front()->bounds();
  for (auto* p : parts) b.Encapsulate(p->bounds());
  return b;
}

inline MeshRenderer* Part(GameObject* root, const char* name) {
  Transform* t = root->transform()->Find(name);
  return t ? t->GetComponent<MeshRenderer>() : nullptr;
}

// Every slot has a material and a sub-mesh; faces and normals are sound.
inline void ExpectSound(GameObject* root) {
  for (MeshRenderer* r : Parts(root)) {
    SCOPED_TRACE(r->gameObject()->Path());
    const auto mesh = r->drawnMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->subMeshCount(), r->materialCount());
    for (const auto& m : r->sharedMaterials()) EXPECT_NE(m, nullptr);
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    const auto& t = mesh->triangles();
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    int wrong = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      if (Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) < 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    for (const Vector3& x : n) ASSERT_NEAR(x.magnitude(), 1.0f, 1e-3f);
  }
}

// The highest z of the vertices of one slot's sub-mesh, in the part's space.
inline float MaxZ(const Mesh& m, int subMesh) {
  float z = -1e9f;
  for (uint32_t i : m.GetTriangles(subMesh)) z = std::max(z, m.vertices()[i].z);
  return z;
}

}  // namespace engine::test
