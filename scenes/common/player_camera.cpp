#include "scenes/common/player_camera.h"

#include "engine/core/gameobject.h"
#include "kits/fps/fps_layers.h"
#include "kits/fps/player_body.h"

namespace outpost {

CameraControl* AddPlayerCamera(const kits::fps::PlayerRig& rig) {
  auto* cam = rig.camera->AddComponent<CameraControl>();
  cam->playerObj = rig.playerObj;
  cam->clipMask = kits::fps::kMovementMask;
  // Without it the third-person pivot is the player's feet, and the camera looks up the legs.
  cam->offset = {-0.55f, 1.55f};
  cam->BodyComponent = rig.body;
  return cam;
}

}  // namespace outpost
