// SoldierTarget: what a soldier's collider tells those who aim at it (the player's auto-fire,
// hit markers): whether the soldier it belongs to is already killed. A soldier's hit-boxes
// carry a component that implements it. Leans on nothing.
#pragma once

namespace kits {

class SoldierTarget {
 public:
  virtual ~SoldierTarget() = default;
  virtual bool SoldierKilled() const = 0;
};

}  // namespace kits
