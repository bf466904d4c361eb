// Generated textures: tileable noise for ground detail (sand grain and ripples, snow crust,
// plain grain), and small patterns (planks) for props. Values stay near white so they shade the
// material and vertex colours they multiply rather than replace them. Deterministic per
// seed. Leans on engine/core's Texture.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/texture.h"
#include "engine/render/terrain.h"

namespace engine {
namespace Textures {

// Fractal value noise in [0, 1] at (u, v) in 0..1, repeating across the unit square: octaves
// of a lattice cells wide, each twice as fine as the last. The base of every texture here.
float TiledFractal(float u, float v, int cells, int octaves, int seed);
// Seamless noise between dark and light, features about size / cells texels across.
std::shared_ptr<Texture> Noise(int size, int cells, Color dark, Color light, int seed);
// Detail for a terrain style: sand with wind ripples, snow crust, grass blades.
std::shared_ptr<Texture> GroundDetail(TerrainStyle style, int size = 256, int seed = 1);
// Horizontal planks with darker gaps (crates, doors).
std::shared_ptr<Texture> Planks(int size = 64, int planks = 4);

}  // namespace Textures
}  // namespace engine
