// Generated textures: tileable noise for ground detail (sand grain and ripples, snow crust,
// plain grain), and small patterns for props. Values stay near white so they shade the
// material and vertex colours they multiply rather than replace them. Deterministic per
// seed. Leans on the UI's in-memory Texture.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/render/terrain.h"
#include "engine/ui/draw_list.h"

namespace engine {
namespace Textures {

// Seamless noise between dark and light, features about size / cells texels across.
std::shared_ptr<Texture> Noise(int size, int cells, Color dark, Color light, int seed);
// Detail for a terrain style: sand with wind ripples, snow crust, grass blades.
std::shared_ptr<Texture> GroundDetail(TerrainStyle style, int size = 256, int seed = 1);
// Horizontal planks with darker gaps (crates, doors).
std::shared_ptr<Texture> Planks(int size = 64, int planks = 4);
// Three-tone blotches around white, darker and darkest, to multiply a uniform's colour.
std::shared_ptr<Texture> Camo(int size = 128, int seed = 3);

}  // namespace Textures
}  // namespace engine
