// The proving ground ("proving_ground"): the engine's world parts together — a desert terrain
// with obstacles and a baked navigation mesh, soldiers walking and animating, crates falling,
// a ray-cast line, a moving camera.
#pragma once

namespace outpost {

void BuildProvingGround();

}  // namespace outpost
