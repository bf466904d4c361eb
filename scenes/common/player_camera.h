// The camera rig of the player on foot, as the training ground and the missions wire it: the
// first- and third-person rig on the kit's camera, clipped by what the player collides with,
// its third-person pivot over the right shoulder and the body it shows there.
#pragma once

#include "game/camera/camera_control.h"
#include "kits/fps/player_rig.h"

namespace outpost {

CameraControl* AddPlayerCamera(const kits::fps::PlayerRig& rig);

}  // namespace outpost
