// WorldRecenter: what a component that shifts the whole world back round the player (to keep
// far travel precise) tells the camera rig: when it last did. The kit's scenes are small and
// carry none; a scene that needs one puts a component deriving this on the player's root.
#pragma once

namespace kits::fps {

class WorldRecenter {
 public:
  virtual ~WorldRecenter() = default;
  virtual float recenterTime() const = 0;  // scene time of the last shift
};

}  // namespace kits::fps
