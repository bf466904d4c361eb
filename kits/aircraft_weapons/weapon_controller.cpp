/*
 * Holds a list of launchers and an index into it, and passes fire requests to the launcher at that
 * index. Awake fills the list if the scene left it empty and hands down the shared tags. When the
 * launch and switch methods change the index they call MarkActive, so the launchers' OnActive
 * flags agree with CurrentWeapon.
 */
#include "kits/aircraft_weapons/weapon_controller.h"

#include "engine/core/gameobject.h"

namespace kits {

OUTPOST_REGISTER(WeaponController);

void WeaponController::Reflect(engine::Reflector<WeaponController>& r) {
  r.Field("WeaponLists", &WeaponController::WeaponLists)
      .Field("CurrentWeapon", &WeaponController::CurrentWeapon)
      .Field("TargetTag", &WeaponController::TargetTag);
  r.Op("LaunchWeapon", static_cast<void (WeaponController::*)()>(&WeaponController::LaunchWeapon));
  r.Op("LaunchWeaponNumber",
       static_cast<void (WeaponController::*)(int)>(&WeaponController::LaunchWeapon));
  r.Op("SwitchWeapon", &WeaponController::SwitchWeapon);
}

void WeaponController::Awake() {
  if (WeaponLists.empty())
    for (WeaponLauncher* l : gameObject()->GetComponentsInChildren<WeaponLauncher>(true))
      WeaponLists.emplace_back(l);
  for (auto& l : WeaponLists)
    if (l && !TargetTag.empty()) l->TargetTag = TargetTag;
  MarkActive();
}

WeaponLauncher* WeaponController::GetCurrentWeapon() const {
  if (CurrentWeapon < 0 || CurrentWeapon >= WeaponCount()) return nullptr;
  return WeaponLists[static_cast<size_t>(CurrentWeapon)].get();
}

void WeaponController::LaunchWeapon() {
  if (WeaponLauncher* l = GetCurrentWeapon()) l->Shoot();
}

// An index outside the list is stored too: GetCurrentWeapon then gives null, nothing fires and no
// launcher is marked active.
void WeaponController::LaunchWeapon(int index) {
  if (index != CurrentWeapon) {
    CurrentWeapon = index;
    MarkActive();
  }
  LaunchWeapon();
}

void WeaponController::SwitchWeapon() {
  if (WeaponLists.empty()) return;
  ++CurrentWeapon;
  // With three launchers the index goes 0, 1, 2, and then 3 becomes 0.
  if (CurrentWeapon >= WeaponCount()) CurrentWeapon = 0;
  MarkActive();
}

void WeaponController::MarkActive() {
  for (int i = 0; i < WeaponCount(); ++i)
    if (WeaponLauncher* l = WeaponLists[static_cast<size_t>(i)].get())
      l->OnActive = i == CurrentWeapon;
}

}  // namespace kits
