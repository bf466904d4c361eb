// RenderSettings: the look of the whole scene: ambient light, fog and the sky gradient that
// cameras clearing to the skybox draw. Global, as game code sets them; scene builders set what
// they need and Reset() brings back the defaults. Leans on Color.
#pragma once

#include "engine/core/color.h"
#include "engine/core/vector3.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  RenderSettings() = delete;

  static inline Color ambientLight{0.42f, 0.45f, 0.50f, 1.0f};
  static inline float ambientIntensity = 1.0f;

  static inline bool fog = false;
  static inline Color fogColor{0.73f, 0.78f, 0.84f, 1.0f};
  static inline FogMode fogMode = FogMode::ExponentialSquared;
  static inline float fogDensity = 0.01f;
  static inline float fogStartDistance = 0.0f;  // linear fog
  static inline float fogEndDistance = 300.0f;

  // Sky: from the ground colour below the horizon, through the horizon colour, to the top.
  static inline Color skyTopColor{0.23f, 0.45f, 0.80f, 1.0f};
  static inline Color skyHorizonColor{0.72f, 0.80f, 0.90f, 1.0f};
  static inline Color skyGroundColor{0.42f, 0.40f, 0.37f, 1.0f};
  static inline bool sunDisc = true;  // a glow towards the main directional light

  static void Reset();
  // Fog amount (0 none, 1 only fog colour) at a distance from the camera, as drawn.
  static float FogFactor(float distance);
};

}  // namespace engine
