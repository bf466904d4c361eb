// Menu: the consumables shop, health kit and grenade packs bought with coins.
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/frontend/menu.h"
#include "game/frontend/menu_internal.h"
#include "game/progress/progress_keys.h"

namespace outpost {

using engine::Prefs;

namespace {

struct Pack {
  int price;
  int quantity;
  const char* message;
};

constexpr Pack kHealthKitPacks[3] = {
    {200, 1, "ADDED 1 KITS"}, {600, 8, "ADDED 8 KITS"}, {1000, 20, "ADDED 20 KITS"}};
constexpr Pack kGernadePacks[3] = {
    {150, 2, "ADDED 2 GERNADE"}, {500, 5, "ADDED 5 GERNADE"}, {900, 15, "ADDED 15 GERNADE"}};
constexpr const char* kRefusal = "NO MONEY";

}  // namespace

// A notice already up counts its time again from this message.
void Menu::ShowPackMessage(const std::string& message) {
  menu_detail::ShowNotice(NoMoney1, message);
}

namespace {
// Takes the price and adds the pack in one go; false when refused or not saved.
bool BuyPack(const Pack& pack, std::string_view itemKey) {
  if (Prefs::GetInt(progress::kTotalCoins) < pack.price) return false;
  Prefs::Transaction purchase;
  Prefs::SetInt(progress::kTotalCoins, Prefs::GetInt(progress::kTotalCoins) - pack.price);
  Prefs::SetInt(itemKey, Prefs::GetInt(itemKey) + pack.quantity);
  if (purchase.Commit()) return true;
  engine::Log::Error("shop: the purchase could not be saved; nothing was bought");
  return false;
}
}  // namespace

void Menu::Add_HealthKit(int a) {
  if (a < 1 || a > 3 || !BuyPack(kHealthKitPacks[a - 1], progress::kHealCount)) {
    ShowPackMessage(kRefusal);
    return;
  }
  ShowPackMessage(kHealthKitPacks[a - 1].message);
  Update_CoinText();
}

void Menu::Add_Gernade(int a) {
  if (a < 1 || a > 3 || !BuyPack(kGernadePacks[a - 1], progress::kGernade)) {
    ShowPackMessage(kRefusal);
    return;
  }
  ShowPackMessage(kGernadePacks[a - 1].message);
  Update_CoinText();
}

}  // namespace outpost
