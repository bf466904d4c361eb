/*
 * Derives a weapon's standing from stored progress and redraws its row from it every frame.
 * WeaponOwned feeds WeaponStatusOf, whose result decides which label, colour and button the row
 * shows. The store is only read here.
 */
#include "game/frontend/weapon_row.h"

#include "engine/prefs/prefs.h"
#include "game/progress/progress_keys.h"

namespace outpost {

OUTPOST_REGISTER(WeaponRow);

using engine::Prefs;

bool WeaponOwned(int weaponIndex) {
  // Answered before any read, so the starter weapon counts as owned even when no flag was stored
  // for it.
  if (weaponIndex == kStarterWeapon) return true;
  if (weaponIndex < 0 || weaponIndex >= progress::kWeaponCount) return false;
  return Prefs::GetInt(progress::WeaponOwnedKey(weaponIndex)) == 1;
}

WeaponStatus WeaponStatusOf(int weaponIndex) {
  // Ownership comes first: a selected weapon whose flag is not 1 still shows as for sale.
  if (!WeaponOwned(weaponIndex)) return WeaponStatus::ForSale;
  return Prefs::GetInt(progress::kWeapon) == weaponIndex ? WeaponStatus::Equipped
                                                         : WeaponStatus::Owned;
}

std::string WeaponStatusText(WeaponStatus status, int price) {
  switch (status) {
    case WeaponStatus::ForSale:
      return std::to_string(price);
    case WeaponStatus::Owned:
      return "OWNED";
    case WeaponStatus::Equipped:
      return "EQUIPPED";
  }
  return {};
}

void WeaponRow::Reflect(engine::Reflector<WeaponRow>& r) {
  r.Field("weapon", &WeaponRow::weapon)
      .Field("price", &WeaponRow::price)
      .Field("priceLabel", &WeaponRow::priceLabel)
      .Field("coin", &WeaponRow::coin)
      .Field("stateLabel", &WeaponRow::stateLabel)
      .Field("select", &WeaponRow::select);
}

void WeaponRow::Update() {
  const WeaponStatus s = WeaponStatusOf(weapon);
  const bool forSale = s == WeaponStatus::ForSale;
  if (priceLabel) {
    priceLabel->gameObject()->SetActive(forSale);
    priceLabel->text = WeaponStatusText(WeaponStatus::ForSale, price);
    // At a price of 300, a balance of 300 keeps priceColor and 299 turns it to shortColor.
    priceLabel->color = Prefs::GetInt(progress::kTotalCoins) < price ? shortColor : priceColor;
  }
  if (coin) coin->SetActive(forSale);
  if (stateLabel) {
    stateLabel->gameObject()->SetActive(!forSale);
    if (!forSale) {
      stateLabel->text = WeaponStatusText(s, price);
      stateLabel->color = s == WeaponStatus::Equipped ? equippedColor : ownedColor;
    }
  }
  if (select) select->SetActive(s == WeaponStatus::Owned);
}

}  // namespace outpost
