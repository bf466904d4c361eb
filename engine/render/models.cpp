// The ground and single primitives as ready-made objects.
#include "engine/render/models.h"

#include "engine/render/material.h"
#include "engine/render/model_parts.h"
#include "engine/render/textures.h"

namespace engine {
namespace Models {

GameObject* Terrain(const HeightGrid& grid, TerrainStyle style) {
  // A new material on each call, so changing one terrain's look leaves others alone.
  auto ground = Material::Create(Color::white, "Ground");
  ground->mainTexture = Textures::GroundDetail(style, 256, 1);
  ground->smoothness = style == TerrainStyle::Snow ? 0.3f : 0.05f;
  GameObject* go = GameObject::Create("Terrain");
  SetMesh(go, engine::Terrain::BuildMesh(grid, TerrainPalette::For(style), 6.0f), {ground});
  go->layer = 0;
  return go;
}

GameObject* Primitive(PrimitiveType type, Color colour, std::string name) {
  // Indexed by the enum's numeric value, so the order here must follow PrimitiveType.
  static const char* kNames[] = {"Sphere", "Capsule", "Cylinder", "Cube",
                                 "Plane",  "Quad",    "Cone",     "Wedge"};
  if (name.empty()) name = kNames[static_cast<int>(type)];
  GameObject* go = GameObject::Create(std::move(name));
  // The mesh is the cached one shared by objects of this type, so editing it changes them all; the
  // material belongs to this call, so recolouring affects this object only.
  SetMesh(go, Primitives::Get(type), {Material::Create(colour)});
  return go;
}

}  // namespace Models
}  // namespace engine
