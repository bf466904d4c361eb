// Light: a light source on an object. A directional light shines along its object's forward
// axis from infinitely far (the sun); a point light falls off to nothing at its range.
// Enabled lights in the active hierarchy are listed for the render system. Leans on
// component.h and Color.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
  OUTPOST_COMPONENT(Light, Component)

 public:
  Light() = default;
  Light(const Light& other) = default;
  ~Light() override;

  LightType type = LightType::Directional;
  Color color = Color::white;
  float intensity = 1.0f;
  float range = 10.0f;  // point lights
  LightShadows shadows = LightShadows::None;
  int cullingMask = -1;

  static const std::vector<Light*>& allLights();

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<Light>& r);
};

}  // namespace engine
