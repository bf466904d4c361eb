/*
 * Registers names for four of the kit's layers by their header constants; layers 0 and 2 get none
 * here.
 */
#include "kits/fps/fps_layers.h"

#include "engine/physics/layer_mask.h"

namespace kits::fps {

void NameLayers() {
  engine::LayerMask::SetLayerName(kViewModelLayer, "ViewModel");
  engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
  engine::LayerMask::SetLayerName(kNpcLayer, "NPC");
  engine::LayerMask::SetLayerName(kLeanLayer, "PlayerLean");
}

}  // namespace kits::fps
