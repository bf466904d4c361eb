// WeaponSwitcher: on the weapon object, the player's weapons in ordered slots (slot 4 the MP5,
// 5 the Ak47, 6 the M4, 7 the sniper rifle), the current one, when it was last switched, and the
// off-hand grenade throw in progress. At start it arms the player from the mission and the
// progress keys: magazines by weapon, the selected weapon carried and switched on, grenades from
// "gernade". "Switch Weapon" goes to the next carried slot; "Grenade" throws one off-hand.
// Without a mission it starts with firstWeapon. Leans on FPSWeapon, GrenadeWeapon, FPSPlayer,
// engine/prefs and PlayerMission.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"

namespace kits::fps {

class FPSPlayer;
class FPSWeapon;
class GrenadeWeapon;

// The slots the store's weapons go in.
namespace slots {
inline constexpr int kMP5 = 4, kAk47 = 5, kM4 = 6, kSniper = 7;
}

class WeaponSwitcher : public engine::Component {
  OUTPOST_COMPONENT(WeaponSwitcher, engine::Component)

 public:
  // [SECTION] Scene-set
  std::vector<engine::Ref<engine::GameObject>> weaponOrder;  // slot objects (absent: empty)
  engine::Ref<FPSPlayer> player;
  engine::Ref<GrenadeWeapon> grenade;
  int firstWeapon = slots::kMP5;
  float switchTime = 0;  // runtime: when the current weapon was switched in

  // [SECTION] Runtime
  int currentWeapon = -1;  // slot; -1 none
  bool offhandThrowActive = false;

  FPSWeapon* CurrentWeaponComponent() const;
  FPSWeapon* WeaponAt(int slot) const;
  void SelectWeapon(int slot);  // switches it on and the others off; ignores empty slots
  void NextWeapon();            // the next carried slot after the current one
  // The arming rules; ArmSelected alone is the mission's weapon-choice operation.
  void ArmFromMission();
  void ArmSelected();

  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<WeaponSwitcher>& r);
};

}  // namespace kits::fps
