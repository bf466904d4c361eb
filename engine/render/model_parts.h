// PartBuilder: the shapes of one model part merged into one mesh, each shape on the material
// slot it is painted with; AddPart puts such a mesh on a new child object. Model builders
// describe parts in metres in the part's own frame (x right, y up, z forward).
// Leans on mesh_builder.h, primitives.h and renderer.h.
#pragma once

#include <memory>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/quaternion.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"

namespace engine {

class PartBuilder {
 public:
  explicit PartBuilder(int slots) : slots_(slots) {}

  // Each shape: where its centre goes, its full size along its own axes, its turn (Euler
  // degrees) and an optional vertex tint.
  PartBuilder& Box(int slot, Vector3 centre, Vector3 size, Vector3 euler = {},
                   Color32 tint = MeshBuilder::kWhite);
  PartBuilder& Sphere(int slot, Vector3 centre, Vector3 size, Vector3 euler = {},
                      Color32 tint = MeshBuilder::kWhite);
  // Round along its own y axis: diameter across, length along.
  PartBuilder& Cylinder(int slot, Vector3 centre, float diameter, float length, Vector3 euler = {},
                        Color32 tint = MeshBuilder::kWhite);
  PartBuilder& Capsule(int slot, Vector3 centre, float diameter, float length, Vector3 euler = {},
                       Color32 tint = MeshBuilder::kWhite);
  // Apex towards its own +y.
  PartBuilder& Cone(int slot, Vector3 centre, float diameter, float length, Vector3 euler = {},
                    Color32 tint = MeshBuilder::kWhite);
  // Ridge along its own x, slopes facing +z and -z.
  PartBuilder& Wedge(int slot, Vector3 centre, Vector3 size, Vector3 euler = {},
                     Color32 tint = MeshBuilder::kWhite);
  // Any mesh, scaled, turned and moved.
  PartBuilder& Shape(int slot, const Mesh& mesh, Vector3 centre, Vector3 scale, Vector3 euler = {},
                     Color32 tint = MeshBuilder::kWhite);

  std::shared_ptr<Mesh> Build(std::string name) const {
    return mesh_.Build(std::move(name), slots_);
  }

 private:
  MeshBuilder mesh_;
  int slots_;
};

// A child of parent (or a root when parent is null) drawing mesh with the given slots.
GameObject* AddPart(Transform* parent, std::string name, std::shared_ptr<Mesh> mesh,
                    const Renderer::MaterialList& materials, Vector3 localPosition = {},
                    Vector3 localEuler = {});
// Puts a mesh and its slots on an existing object.
void SetMesh(GameObject* go, std::shared_ptr<Mesh> mesh, const Renderer::MaterialList& materials);
// A vertex tint a little darker or lighter than white (stones, bags), from a seed.
Color32 Shade(int seed, float spread);

}  // namespace engine
