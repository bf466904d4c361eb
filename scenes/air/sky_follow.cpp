/*
 * Copies a camera's position to its own object in LateUpdate, trying current, then main, then the
 * first listed; with none, it stays put.
 */
#include "scenes/air/sky_follow.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace outpost::air {

OUTPOST_REGISTER(SkyFollow);

void SkyFollow::LateUpdate() {
  engine::Camera* cam = engine::Camera::current();
  if (!cam) cam = engine::Camera::main();
  if (!cam && !engine::Camera::allCameras().empty()) cam = engine::Camera::allCameras().front();
  if (cam) transform()->SetPosition(cam->transform()->position());
}

}  // namespace outpost::air
