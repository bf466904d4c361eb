// Merged model parts and the objects that carry them.
#include "engine/render/model_parts.h"

#include "engine/core/matrix4x4.h"
#include "engine/core/transform.h"

namespace engine {

// All the other shapes end up here. The mesh is scaled along its own axes, then turned, then moved
// to centre, and its transformed vertices are copied into mesh_.
PartBuilder& PartBuilder::Shape(int slot, const Mesh& mesh, Vector3 centre, Vector3 scale,
                                Vector3 euler, Color32 tint) {
  mesh_.Append(mesh, Matrix4x4::TRS(centre, Quaternion::Euler(euler), scale), slot, tint);
  return *this;
}

// The cube spans -0.5 to 0.5 on each axis, so its scale is directly its full size.
PartBuilder& PartBuilder::Box(int slot, Vector3 centre, Vector3 size, Vector3 euler, Color32 tint) {
  return Shape(slot, *Primitives::GetPart(PrimitiveType::Cube), centre, size, euler, tint);
}

PartBuilder& PartBuilder::Sphere(int slot, Vector3 centre, Vector3 size, Vector3 euler,
                                 Color32 tint) {
  return Shape(slot, *Primitives::GetPart(PrimitiveType::Sphere), centre, size, euler, tint);
}

PartBuilder& PartBuilder::Cylinder(int slot, Vector3 centre, float diameter, float length,
                                   Vector3 euler, Color32 tint) {
  // The cylinder mesh is 2 units tall (y from -1 to 1), hence the half: a length of 3 scales y by
  // 1.5 and the ends land at -1.5 and 1.5.
  return Shape(slot, *Primitives::GetPart(PrimitiveType::Cylinder), centre,
               {diameter, length * 0.5f, diameter}, euler, tint);
}

PartBuilder& PartBuilder::Capsule(int slot, Vector3 centre, float diameter, float length,
                                  Vector3 euler, Color32 tint) {
  // Length includes both caps, which stretch along with the body; they are true half spheres only
  // when length is twice the diameter.
  return Shape(slot, *Primitives::GetPart(PrimitiveType::Capsule), centre,
               {diameter, length * 0.5f, diameter}, euler, tint);
}

PartBuilder& PartBuilder::Cone(int slot, Vector3 centre, float diameter, float length,
                               Vector3 euler, Color32 tint) {
  // Unlike the cylinder, the cone mesh is 1 unit tall, so length is not halved.
  return Shape(slot, *Primitives::GetPart(PrimitiveType::Cone), centre,
               {diameter, length, diameter}, euler, tint);
}

PartBuilder& PartBuilder::Wedge(int slot, Vector3 centre, Vector3 size, Vector3 euler,
                                Color32 tint) {
  return Shape(slot, *Primitives::GetPart(PrimitiveType::Wedge), centre, size, euler, tint);
}

// Existing components are reused, so a second call swaps the mesh and materials instead of adding
// another filter and renderer.
void SetMesh(GameObject* go, std::shared_ptr<Mesh> mesh, const Renderer::MaterialList& materials) {
  auto* filter = go->GetComponent<MeshFilter>();
  if (!filter) filter = go->AddComponent<MeshFilter>();
  filter->sharedMesh = std::move(mesh);
  auto* renderer = go->GetComponent<MeshRenderer>();
  if (!renderer) renderer = go->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterials(materials);
}

GameObject* AddPart(Transform* parent, std::string name, std::shared_ptr<Mesh> mesh,
                    const Renderer::MaterialList& materials, Vector3 localPosition,
                    Vector3 localEuler) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  // Position and turn are set as local values, so they are measured in the parent's frame.
  go->transform()->SetLocalPosition(localPosition);
  go->transform()->SetLocalRotation(Quaternion::Euler(localEuler));
  SetMesh(go, std::move(mesh), materials);
  return go;
}

// The same seed gives the same grey, between 1 - spread and 1. Seed 0 hashes to 0 and so gets the
// darkest shade: 0.8 for a spread of 0.2.
Color32 Shade(int seed, float spread) {
  // Unsigned arithmetic, so the product wraps instead of overflowing and negative seeds work too.
  uint32_t h = static_cast<uint32_t>(seed) * 2654435761u;
  // Folds the high bits into the low ones, as only the lowest byte is used below.
  h ^= h >> 16;
  const float t = static_cast<float>(h & 0xffu) / 255.0f;  // 0..1
  const float k = 1.0f - spread + t * spread;
  return Color32(Color{k, k, k, 1});
}

}  // namespace engine
