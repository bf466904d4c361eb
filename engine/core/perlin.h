// Perlin noise: smooth 2D gradient noise for camera wander and other organic motion.
// Leans on stb_perlin.
#pragma once

namespace engine {

// Value in [0, 1], continuous in x and y, repeating every 256 units on each axis; 0.5 at
// integer lattice points. Non-finite inputs are read as 0.
float PerlinNoise(float x, float y);

}  // namespace engine
