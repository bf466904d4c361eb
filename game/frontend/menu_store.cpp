// Menu: the weapon store page (two group tabs, previews, cards, labels, buying and selecting)
// and the opening and closing of the three-page shop panel.
#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "game/frontend/menu.h"
#include "game/frontend/menu_internal.h"
#include "game/progress/progress_keys.h"

namespace outpost {

using engine::Prefs;
using menu_detail::Element;
using menu_detail::SetSprite;
using menu_detail::Show;
using menu_detail::ShowAgain;

namespace {

// Weapons are grouped by index: 0 to 2 belong to the first tab, and indices from 3 up to the
// second.
constexpr int kGroupSize = 3;

// An index for which Element gives no object is skipped, so callers can pass one without checking
// that the scene has an entry for it.
void ShowAt(std::vector<engine::Ref<engine::GameObject>>& v, int index, bool on) {
  if (engine::GameObject* o = Element(v, index)) o->SetActive(on);
}

void ShowAll(std::vector<engine::Ref<engine::GameObject>>& v, bool on) {
  for (auto& o : v) Show(o, on);
}

void Colour(std::vector<engine::Ref<engine::Text>>& labels, int index, engine::Color c) {
  if (engine::Text* t = Element(labels, index)) t->color = c;
}

int SelectedWeapon() { return Prefs::GetInt(progress::kWeapon); }

}  // namespace

void Menu::OpenStorePannel() {
  // The page is drawn anew at each opening. OpenS_P then turns on that page and turns off the
  // other two, whichever was left open before.
  const int page = engine::Random::Range(0, 3);
  Show(MainPannel, false);
  Show(StorePannel, true);
  OpenS_P(page);
}

void Menu::OpenS_P(int a) {
  // An index outside the three pages changes nothing, so the page already open stays.
  if (a < 0 || a > 2) return;
  for (int k = 0; k < 3; ++k) {
    ShowAt(PannelS, k, k == a);
    if (engine::GameObject* tab = Element(SP_Button, k)) SetSprite(tab, k == a ? S_P : S_D);
  }
}

void Menu::CloseStore() {
  Show(MainPannel, true);
  Show(StorePannel, false);
}

void Menu::OpenWeaponPannel() {
  Show(MainPannel, false);
  Show(WeaponPannel, true);
  const int s = SelectedWeapon();
  // With weapon 4 selected, 4 < 3 fails and group is 1: page 1 is shown and page 1 - 1 = 0 hidden,
  // so the panel opens on the tab holding the weapon in use.
  const int group = s < kGroupSize ? 0 : 1;
  ShowAt(PannelA, group, true);
  ShowAt(PannelA, 1 - group, false);
  if (engine::GameObject* tab = Element(A_Button, group)) SetSprite(tab, A_P);
  if (engine::GameObject* tab = Element(A_Button, 1 - group)) SetSprite(tab, A_D);
  SetWeaponPreview(s);
  Colour(Weapon_Text, s, engine::Color::green);
}

void Menu::CloseWeaponPannel() {
  Show(WeaponPannel, false);
  Show(MainPannel, true);
}

void Menu::A_Weapon(int a) {
  if (a != 0 && a != 1) return;
  ShowAt(PannelA, a, true);
  ShowAt(PannelA, 1 - a, false);
  if (engine::GameObject* tab = Element(A_Button, a)) SetSprite(tab, A_P);
  if (engine::GameObject* tab = Element(A_Button, 1 - a)) SetSprite(tab, A_D);
  // The preview on show may belong to the other tab, so all are cleared before one is chosen
  // below.
  ShowAll(Weapons, false);
  ShowAll(WeaponInfo, false);
  const int s = SelectedWeapon();
  const bool inGroup = a == 1 ? s >= kGroupSize : s <= kGroupSize - 1;
  // The tab previews the selected weapon if it holds it, else its own first weapon. With weapon 1
  // selected, tab 1 shows weapon 1 * 3 = 3, and no label is turned green.
  if (inGroup) {
    ShowAt(Weapons, s, true);
    ShowAt(WeaponInfo, s, true);
    Colour(Weapon_Text, s, engine::Color::green);
  } else {
    const int first = a * kGroupSize;
    ShowAt(Weapons, first, true);
    ShowAt(WeaponInfo, first, true);
  }
}

void Menu::Buy_Weapon(int a) {
  if (a < 0 || a >= progress::kWeaponCount) {
    ShowAgain(NoMoney);
    return;
  }
  // Preview: a's group shows a alone; the other group is left as it is.
  const int first = (a / kGroupSize) * kGroupSize;
  // For a = 4, first is 4 / 3 * 3 = 3, so the loop covers 3 to 5 and leaves only 4 on. This runs
  // before the price check, so a player short of coins still sees the weapon.
  for (int k = first; k < first + kGroupSize; ++k) {
    ShowAt(Weapons, k, k == a);
    ShowAt(WeaponInfo, k, k == a);
  }
  const int price = kWeaponPrices[a];
  // A balance equal to the price is enough and leaves zero coins.
  if (Prefs::GetInt(progress::kTotalCoins) < price) {
    ShowAgain(NoMoney);
    return;
  }
  // Flag, balance and selection land together or not at all.
  {
    Prefs::Transaction purchase;
    Prefs::SetInt(progress::WeaponOwnedKey(a), 1);
    Prefs::SetInt(progress::kTotalCoins, Prefs::GetInt(progress::kTotalCoins) - price);
    Prefs::SetInt(progress::kWeapon, a);
    // On failure the method returns before the buy button, coin text and label colours change, so
    // these keep showing the state before the purchase.
    if (!purchase.Commit()) {
      engine::Log::Error("store: the purchase of weapon " + std::to_string(a) +
                         " could not be saved; nothing was bought");
      return;
    }
  }
  ShowAt(BuyWeapon_Button, a, false);
  Update_CoinText();
  // The green of the earlier selection is cleared first, since its index is not known here.
  for (int k = 0; k < static_cast<int>(Weapon_Text.size()); ++k)
    Colour(Weapon_Text, k, engine::Color::white);
  Colour(Weapon_Text, a, engine::Color::green);
  ShowPurchaseNotice(a);
}

void Menu::ShowPurchaseNotice(int a) {
  // A weapon without a label is announced as "WEAPON BOUGHT".
  const engine::Text* label = Element(Weapon_Text, a);
  menu_detail::ShowNotice(PurchaseNotice,
                          (label ? label->text : "WEAPON") + " BOUGHT\nAND EQUIPPED");
}

// Stores the choice and moves the preview to it; label colours are left to WeaponText.
void Menu::WeaponSelect(int a) {
  Prefs::SetInt(progress::kWeapon, a);
  SetWeaponPreview(a);
}

// Everything goes off before one entry goes on, so at most one model and one info panel show,
// whichever was visible before.
void Menu::SetWeaponPreview(int shown) {
  ShowAll(Weapons, false);
  ShowAt(Weapons, shown, true);
  ShowAll(WeaponInfo, false);
  ShowAt(WeaponInfo, shown, true);
}

// Only looks: unlike WeaponSelect, the stored selection is not touched.
void Menu::PreviewWeapon(int a) {
  if (a < 0 || a >= progress::kWeaponCount) return;
  SetWeaponPreview(a);
}

void Menu::WeaponText(int a) {
  for (int k = 0; k < static_cast<int>(Weapon_Text.size()); ++k)
    Colour(Weapon_Text, k, engine::Color::white);
  Colour(Weapon_Text, a, engine::Color::green);
}

void Menu::PreviousWeapon() {
  // Stepping back stops at weapon 0 and does not wrap round.
  if (num - 1 < 0) return;
  ShowAt(Weapons, num, false);
  --num;
  ShowAt(Weapons, num, true);
  if (num == 1 || num == 2) {
    // The flag of the weapon now shown, keyed as everywhere else in the store.
    const bool owned = Prefs::GetInt(progress::WeaponOwnedKey(num)) == 1;
    if (owned) {
      ShowAt(BuyWeapon_Button, num, false);
      Show(Sel_WeaponButton, true);
    } else {
      ShowAt(BuyWeapon_Button, num, true);
      ShowAt(BuyWeapon_Button, num + 1, false);
      Show(Sel_WeaponButton, false);
    }
    ShowAt(WeaponInfo, num, true);
    // num was already lowered, so num + 1 is the weapon just left: going from 2 to 1 shows panel 1
    // and hides panel 2.
    ShowAt(WeaponInfo, num + 1, false);
  } else if (num == 0) {
    // Weapon 0 is offered for selection without reading a flag, so the buy buttons of 1 and 2 are
    // both hidden.
    ShowAt(BuyWeapon_Button, 2, false);
    ShowAt(BuyWeapon_Button, 1, false);
    Show(Sel_WeaponButton, true);
    ShowAt(WeaponInfo, 0, true);
    ShowAt(WeaponInfo, 1, false);
    ShowAt(WeaponInfo, 2, false);
  }
}

}  // namespace outpost
