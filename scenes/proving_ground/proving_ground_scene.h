// The proving ground ("proving_ground"): the engine's world parts together — a desert terrain
// with obstacles and a baked navigation mesh, soldiers walking and animating, crates falling,
// a ray-cast line, a moving camera.
#pragma once

namespace outpost {

// How many soldiers the next build of the proving ground walks (6 unless set; --soldiers N).
struct ProvingGroundOptions {
  static constexpr int kDefaultSoldiers = 6;
  static constexpr int kMaxSoldiers = 250;  // the crowd holds 256 agents
  static int soldiers;
};

void BuildProvingGround();

}  // namespace outpost
