// WeaponRow: one weapon's row in the store says where the player stands with it: its price
// while it is for sale (in the short colour when the balance does not cover it), OWNED once
// bought, EQUIPPED for the weapon in use. The select button shows only for an owned weapon not
// in use. The starter weapon (index 0, carried from the first run) counts as owned. Reads the
// progress keys every frame it is shown, so every way of buying or choosing is reflected.
// Leans on engine/ui and the progress keys.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace outpost {

inline constexpr int kStarterWeapon = 0;

enum class WeaponStatus { ForSale, Owned, Equipped };

// Owned: its flag reads 1, or it is the starter weapon.
bool WeaponOwned(int weaponIndex);
// From the stored flags and the selected index ("weapon").
WeaponStatus WeaponStatusOf(int weaponIndex);
// What the row says: the price for sale, else OWNED or EQUIPPED.
std::string WeaponStatusText(WeaponStatus status, int price);

class WeaponRow : public engine::Component {
  OUTPOST_COMPONENT(WeaponRow, engine::Component)

 public:
  int weapon = 0;
  int price = 0;
  engine::Ref<engine::Text> priceLabel;  // shown for sale, with the coin beside it
  engine::Ref<engine::GameObject> coin;
  engine::Ref<engine::Text> stateLabel;    // OWNED or EQUIPPED, in the price's place
  engine::Ref<engine::GameObject> select;  // the select button
  engine::Color priceColor = engine::Color::yellow;
  engine::Color shortColor = engine::Color::red;  // a price above the balance
  engine::Color ownedColor = engine::Color::white;
  engine::Color equippedColor = engine::Color::green;

  void Update() override;
  static void Reflect(engine::Reflector<WeaponRow>& r);
};

}  // namespace outpost
