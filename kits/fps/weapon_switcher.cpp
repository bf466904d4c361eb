/*
 * Keeps track of which gun is in hand and shows only that one. Guns live in weaponOrder by slot,
 * and some slots may be empty, so lookups go through WeaponAt, which answers null for anything
 * unusable. Start lets a running mission tune and select a gun from the saved prefs first, then
 * falls back to firstWeapon and finally to the next gun held. After that, Update cycles guns and
 * throws grenades on the player's input. Every change of weapon ends in SelectWeapon.
 */
#include "kits/fps/weapon_switcher.h"

#include <string>

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "kits/fps/fps_input.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_weapon.h"
#include "kits/fps/grenade.h"
#include "kits/fps/player_mission.h"

namespace kits::fps {

using engine::Prefs;

namespace {
// Store indices count from 0 but the saved keys from 1, so index 1, the M4, reads the key ending
// in 2. Any value other than 1 counts as not owned.
bool Owned(int weaponIndex) {
  return Prefs::GetInt(keys::kOwnedPrefix + std::to_string(weaponIndex + 1)) == 1;
}
}  // namespace

// Null covers a slot out of range, an empty slot and an object without FPSWeapon, so callers can
// pass unchecked values such as -1.
FPSWeapon* WeaponSwitcher::WeaponAt(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(weaponOrder.size())) return nullptr;
  engine::GameObject* g = weaponOrder[static_cast<size_t>(slot)].get();
  return g ? g->GetComponent<FPSWeapon>() : nullptr;
}

FPSWeapon* WeaponSwitcher::CurrentWeaponComponent() const { return WeaponAt(currentWeapon); }

void WeaponSwitcher::SelectWeapon(int slot) {
  // Checked before anything is hidden, so a bad slot leaves the current gun in hand.
  if (!WeaponAt(slot)) return;
  for (size_t k = 0; k < weaponOrder.size(); ++k)
    if (engine::GameObject* g = weaponOrder[k].get()) g->SetActive(static_cast<int>(k) == slot);
  // Compared before currentWeapon changes, so selecting the gun already in hand does not restart
  // the switch time.
  if (slot != currentWeapon) switchTime = engine::Time::timeSinceLevelLoad();
  currentWeapon = slot;
}

// Walks the slots upwards from the current one, wrapping round, to the first gun that is held.
// With eight slots and all guns carried, slot 7 goes on to 0, which is empty, and then to 1. If no
// other gun is held, nothing changes.
void WeaponSwitcher::NextWeapon() {
  const int n = static_cast<int>(weaponOrder.size());
  for (int step = 1; step < n; ++step) {
    // Adding n keeps the remainder from going negative while currentWeapon is still -1.
    const int slot = (currentWeapon + step + n) % n;
    if (FPSWeapon* w = WeaponAt(slot); w && w->haveWeapon) {
      SelectWeapon(slot);
      return;
    }
  }
}

void WeaponSwitcher::ArmFromMission() {
  PlayerMission* mission = PlayerMission::Current();
  if (!mission) return;
  const WeaponTuning t = mission->Weapons();
  // Magazines; a weapon whose condition fails keeps its own.
  if (FPSWeapon* w = WeaponAt(slots::kMP5)) w->SetMagazine(t.clipMP5);
  if (FPSWeapon* w = WeaponAt(slots::kM4); w && Owned(1)) w->SetMagazine(t.clipM4);
  if (FPSWeapon* w = WeaponAt(slots::kAk47); w && Owned(2)) w->SetMagazine(t.clipAk47);
  const int selected = Prefs::GetInt(keys::kWeapon);
  // These three store indices share one sniper slot, so the selected index decides the magazine: 4
  // takes clipSniper2.
  for (int index : {3, 4, 5}) {
    if (!Owned(index)) continue;
    FPSWeapon* sniper = WeaponAt(slots::kSniper);
    if (!sniper) break;
    if (selected == 3) sniper->SetMagazine(t.clipSniper);
    if (selected == 4) sniper->SetMagazine(t.clipSniper2);
    if (selected == 5) sniper->SetMagazine(t.clipSniper3);
  }
  // Damage and selection follow the magazines, and this also sets firstWeapon.
  ArmSelected();
  if (GrenadeWeapon* g = grenade.get(); g && !g->countKey.empty())
    g->SetCount(Prefs::GetInt(g->countKey), false);
}

// Maps the saved store index to a slot, whose numbers run in a different order: 0 is the MP5, 1
// the M4, 2 the AK-47, and 3 to 5 the sniper. The gun gets the mission's damage, is marked as held
// and comes into hand. It can be called again later, as Reflect also offers it as an operation.
void WeaponSwitcher::ArmSelected() {
  PlayerMission* mission = PlayerMission::Current();
  if (!mission) return;
  const WeaponTuning t = mission->Weapons();
  const int selected = Prefs::GetInt(keys::kWeapon);
  int slot = -1, damage = 0;
  if (selected >= 3 && selected <= 5) slot = slots::kSniper, damage = t.damageSniper;
  if (selected == 2) slot = slots::kAk47, damage = t.damageAk47;
  if (selected == 1) slot = slots::kM4, damage = t.damageM4;
  if (selected == 0) slot = slots::kMP5, damage = t.damageMP5;
  FPSWeapon* w = WeaponAt(slot);
  if (!w) return;  // any other value selects nothing
  w->damage = static_cast<float>(damage);
  w->haveWeapon = true;
  firstWeapon = slot;
  SelectWeapon(slot);
}

void WeaponSwitcher::Start() {
  if (PlayerMission::Current()) ArmFromMission();
  // Still negative means that no mission ran or that its selection matched no gun.
  if (currentWeapon < 0) {
    if (WeaponAt(firstWeapon))
      SelectWeapon(firstWeapon);
    else
      NextWeapon();
  }
}

void WeaponSwitcher::Update() {
  FPSPlayer* p = player.get();
  FPSInput* in = p ? p->GetComponent<FPSInput>() : nullptr;
  // A dead player, or one without FPSInput, can neither switch nor throw.
  if (!in || p->dead) return;
  in->Poll();
  // An offhand throw in progress blocks the switch, so the gun in hand stays the same until it
  // ends.
  if (in->switchWeaponPress && !offhandThrowActive) NextWeapon();
  if (in->grenadePress)
    if (GrenadeWeapon* g = grenade.get()) g->Throw();
}

void WeaponSwitcher::Reflect(engine::Reflector<WeaponSwitcher>& r) {
  r.Field("weaponOrder", &WeaponSwitcher::weaponOrder)
      .Field("player", &WeaponSwitcher::player)
      .Field("grenade", &WeaponSwitcher::grenade)
      .Field("firstWeapon", &WeaponSwitcher::firstWeapon)
      .Field("currentWeapon", &WeaponSwitcher::currentWeapon)
      .Field("switchTime", &WeaponSwitcher::switchTime)
      .Field("offhandThrowActive", &WeaponSwitcher::offhandThrowActive)
      .Computed("currentName",
                [](const WeaponSwitcher& s) {
                  // With no weapon in hand these computed values fall back to an empty name, zero
                  // or false, so readers need no check of their own.
                  const FPSWeapon* w = s.CurrentWeaponComponent();
                  return engine::Value::Text(w ? w->weaponName : "");
                })
      // The current weapon's state, for scripts that follow whichever is in hand.
      .Computed("currentBullets",
                [](const WeaponSwitcher& s) {
                  const FPSWeapon* w = s.CurrentWeaponComponent();
                  return engine::Value::Int(w ? w->bulletsLeft : 0);
                })
      .Computed("currentShots",
                [](const WeaponSwitcher& s) {
                  const FPSWeapon* w = s.CurrentWeaponComponent();
                  return engine::Value::Int(w ? w->shotsFired : 0);
                })
      .Computed("currentReloading",
                [](const WeaponSwitcher& s) {
                  const FPSWeapon* w = s.CurrentWeaponComponent();
                  return engine::Value::Bool(w && w->reloading);
                })
      .Computed("currentSpread", [](const WeaponSwitcher& s) {
        const FPSWeapon* w = s.CurrentWeaponComponent();
        return engine::Value::Float(w ? w->spread : 0);
      });
  r.Op("SelectWeapon", &WeaponSwitcher::SelectWeapon);
  r.Op("NextWeapon", &WeaponSwitcher::NextWeapon);
  r.Op("ArmSelected", &WeaponSwitcher::ArmSelected);
}

}  // namespace kits::fps
