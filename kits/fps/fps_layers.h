// The scene layers the first-person kit puts the player on and the masks its casts use. Scenes
// name the layers with NameLayers() before building. The soldiers' sight ray looks at layers
// 0, 10, 11, 13 and 20: level geometry, the player's body and lean collider, soldiers.
#pragma once

namespace kits::fps {

inline constexpr int kWorldLayer = 0;          // "Default": ground, walls, props
inline constexpr int kViewModelLayer = 8;      // the weapon in view, drawn by its own camera
inline constexpr int kPlayerLayer = 11;        // the player's capsule and third-person body
inline constexpr int kNpcLayer = 13;           // soldiers' hit boxes
inline constexpr int kLeanLayer = 20;          // the lean collider at the player's head
inline constexpr int kIgnoreRaycastLayer = 2;  // triggers and effects

inline constexpr int Bit(int layer) { return 1 << layer; }
// What the player's body stands on and bumps into: not soldiers, whom the player passes through.
inline constexpr int kMovementMask = ~(Bit(kPlayerLayer) | Bit(kLeanLayer) | Bit(kViewModelLayer) |
                                       Bit(kIgnoreRaycastLayer) | Bit(5) /* UI */ | Bit(kNpcLayer));
// What the player's shots and use ray hit: soldiers too.
inline constexpr int kShotMask = kMovementMask | Bit(kNpcLayer);

// Names the kit's layers in the engine's layer table.
void NameLayers();

}  // namespace kits::fps
