// CameraShake: wanders the object it is on around where it started, in the world's x-y plane:
// a large slow layer and a small fast one, each a pair of Noise streams. Radii are read every
// frame, speeds at start. It runs by itself; nothing calls it. Leans on Noise.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/vector3.h"
#include "game/camera/noise.h"

namespace outpost {

class CameraShake : public engine::Component {
  OUTPOST_COMPONENT(CameraShake, engine::Component)

 public:
  CameraShake() = default;
  CameraShake(const CameraShake& other);  // settings only; the streams start anew

  engine::Ref<engine::Transform> myTransform;
  engine::Vector3 initPos;
  float bigRadius = 3;
  float bigSpeed = 0.5f;
  float smallRadius = 0.5f;
  float smallSpeed = 2;
  std::optional<Noise> noiseBigX, noiseBigY, noiseSmallX, noiseSmallY;

  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<CameraShake>& r);
};

}  // namespace outpost
