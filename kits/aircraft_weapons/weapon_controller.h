// WeaponController: the weapons of one aircraft (or turret): a list of launchers, one of them
// current. Pilots and AI launch the current weapon or a given one and switch to the next; the
// HUD reads the current launcher's icon, ammunition and reload. Leans on weapon_launcher.h.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kits/aircraft_weapons/weapon_launcher.h"

namespace kits {

class WeaponController : public engine::Component {
  OUTPOST_COMPONENT(WeaponController, engine::Component)

 public:
  WeaponController() = default;
  WeaponController(const WeaponController&) = default;

  // Scene setting; when empty, the launchers on this object and below, in hierarchy order.
  std::vector<engine::Ref<WeaponLauncher>> WeaponLists;
  int CurrentWeapon = 0;
  // When set, every launcher aims its seekers at these tags instead of its own.
  std::vector<std::string> TargetTag;

  // Fires the current launcher (its fire rate and ammunition decide whether a shot leaves).
  void LaunchWeapon();
  // Makes index current, then fires it if that launcher exists.
  void LaunchWeapon(int index);
  // The next launcher becomes current (wrapping to the first); only it is marked active.
  void SwitchWeapon();
  // The current launcher, or null (no launchers, or an index past the list).
  WeaponLauncher* GetCurrentWeapon() const;
  int WeaponCount() const { return static_cast<int>(WeaponLists.size()); }

  void Awake() override;
  static void Reflect(engine::Reflector<WeaponController>& r);

 private:
  void MarkActive();
};

}  // namespace kits
