/*
 * Restores the default look of the scene and turns a distance into a fog amount. Reset() repeats
 * the header's initialisers, so a default has to change in both places.
 */
#include "engine/render/render_settings.h"

#include <cmath>

#include "engine/core/mathf.h"

namespace engine {

void RenderSettings::Reset() {
  ambientLight = {0.42f, 0.45f, 0.50f, 1.0f};
  ambientIntensity = 1.0f;
  fog = false;
  fogColor = {0.73f, 0.78f, 0.84f, 1.0f};
  fogMode = FogMode::ExponentialSquared;
  fogDensity = 0.01f;
  fogStartDistance = 0.0f;
  fogEndDistance = 300.0f;
  skyTopColor = {0.23f, 0.45f, 0.80f, 1.0f};
  skyHorizonColor = {0.72f, 0.80f, 0.90f, 1.0f};
  skyGroundColor = {0.42f, 0.40f, 0.37f, 1.0f};
  sunDisc = true;
}

float RenderSettings::FogFactor(float distance) {
  if (!fog) return 0.0f;
  switch (fogMode) {
    case FogMode::Linear: {
      const float span = fogEndDistance - fogStartDistance;
      // With no room for a ramp the fog is a step at the end distance, which also avoids dividing
      // by zero.
      if (span <= 0) return distance >= fogEndDistance ? 1.0f : 0.0f;
      return Mathf::Clamp01((distance - fogStartDistance) / span);
    }
    case FogMode::Exponential:
      return 1.0f - std::exp(-fogDensity * distance);
    case FogMode::ExponentialSquared: {
      // At density 0.01 and distance 100, d is 1 and the fog is 1 - 1/e, about 0.63.
      const float d = fogDensity * distance;
      return 1.0f - std::exp(-d * d);
    }
  }
  return 0.0f;
}

}  // namespace engine
