// Models: ready-made objects the engine knows how to make without any game art: the ground
// from a height grid, and a single primitive shape in one colour. Each call creates a new
// object in the scene being built (or the active one); meshes are shared. Game models
// (soldiers, aircraft, buildings, props) are built the same way, with model_parts.h, outside
// the engine. Leans on model_parts.h, terrain.h and textures.h.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/gameobject.h"
#include "engine/render/primitives.h"
#include "engine/render/terrain.h"

namespace engine {
namespace Models {

// The ground: a grid's mesh in the style's palette with a tiled detail texture.
GameObject* Terrain(const HeightGrid& grid, TerrainStyle style);
// A single shape in one colour (what scene code reaches for to block things out).
GameObject* Primitive(PrimitiveType type, Color colour, std::string name = {});

}  // namespace Models
}  // namespace engine
