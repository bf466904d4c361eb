/*
 * Each frame the position is rebuilt from the spot recorded at start plus two noise offsets, so
 * the shake never accumulates. Start must run before Update, which does nothing until the streams
 * exist.
 */
#include "game/camera/camera_shake.h"

namespace outpost {

// The transform and start position are left out, as Start takes them from the copy's own object.
CameraShake::CameraShake(const CameraShake& o)
    : Component(o),
      bigRadius(o.bigRadius),
      bigSpeed(o.bigSpeed),
      smallRadius(o.smallRadius),
      smallSpeed(o.smallSpeed) {}

void CameraShake::Start() {
  myTransform = transform();
  initPos = transform()->position();
  noiseBigX.emplace(bigSpeed);
  noiseBigY.emplace(bigSpeed);
  noiseSmallX.emplace(smallSpeed);
  noiseSmallY.emplace(smallSpeed);
}

void CameraShake::Update() {
  // Start fills the four streams together, so testing one covers them all.
  if (!myTransform || !noiseBigX) return;
  const float bx = noiseBigX->Update(), by = noiseBigY->Update();
  const float sx = noiseSmallX->Update(), sy = noiseSmallY->Update();
  // With the default radii, bx = 1 and sx = -1 give an x offset of 3 - 0.5 = 2.5.
  myTransform->SetPosition(initPos + engine::Vector3(bx * bigRadius + sx * smallRadius,
                                                     by * bigRadius + sy * smallRadius, 0));
}

void CameraShake::Reflect(engine::Reflector<CameraShake>& r) {
  r.Field("myTransform", &CameraShake::myTransform)
      .Field("bigRadius", &CameraShake::bigRadius)
      .Field("bigSpeed", &CameraShake::bigSpeed)
      .Field("smallRadius", &CameraShake::smallRadius)
      .Field("smallSpeed", &CameraShake::smallSpeed)
      .Computed("initX", [](const CameraShake& c) { return engine::Value::Float(c.initPos.x); })
      .Computed("initY", [](const CameraShake& c) { return engine::Value::Float(c.initPos.y); });
}

}  // namespace outpost
