// Menu: registration, start-up, coin labels, volume and the main, mode, settings and exit pages.
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"
#include "game/frontend/menu.h"
#include "game/frontend/menu_internal.h"
#include "game/frontend/weapon_row.h"
#include "game/progress/first_run.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost {

OUTPOST_REGISTER(Menu);

using engine::Prefs;
using menu_detail::Ads;
using menu_detail::Show;

// These statics outlive a Menu object, so a selection from an earlier visit would still be here.
// Start resets selnum and selnum1 together with LevelNo and LevelNo1, which belong to the object.
int Menu::selnum = 0;
int Menu::selnum1 = 0;
int Menu::LevelNo2 = 0;
// The current menu, set at the top of Start. ChosenLevel and LiveMenu read it and must cope with
// it being empty.
engine::Ref<Menu> Menu::i;

namespace {
// Gives a sprite's name for reading back, or None when no sprite is set, so an unset field can be
// told from a named one.
engine::Value SpriteName(const std::shared_ptr<engine::Sprite>& s) {
  return s ? engine::Value::Text(s->name) : engine::Value::None();
}

// Reads Menu::i at the time of the call, so whoever uses the finder gets the current menu, or null
// if there is none, and not the one that registered it.
CoinDisplays* LiveMenu() { return Menu::i.get(); }
}  // namespace

// The strings are the names the scene uses to reach fields and operations, so their spelling is
// part of the contract: changing "MainPannel" here without changing the scene would break the
// link. The sprite entries are computed from a const Menu and only read.
void Menu::Reflect(engine::Reflector<Menu>& r) {
  r.Field("MainPannel", &Menu::MainPannel)
      .Field("WeaponPannel", &Menu::WeaponPannel)
      .Field("NoMoney", &Menu::NoMoney)
      .Field("NoMoney1", &Menu::NoMoney1)
      .Field("Sel_WeaponButton", &Menu::Sel_WeaponButton)
      .Field("ExitPanenl", &Menu::ExitPanenl)
      .Field("SettingPannel", &Menu::SettingPannel)
      .Field("StorePannel", &Menu::StorePannel)
      .Field("ModePannel", &Menu::ModePannel)
      .Field("ScrollPannel", &Menu::ScrollPannel)
      .Field("ScrollPannelTeamMode", &Menu::ScrollPannelTeamMode)
      .Field("LoadingPannel", &Menu::LoadingPannel)
      .Field("Weapons", &Menu::Weapons)
      .Field("BuyWeapon_Button", &Menu::BuyWeapon_Button)
      .Field("WeaponInfo", &Menu::WeaponInfo)
      .Field("Level_Button", &Menu::Level_Button)
      .Field("PannelS", &Menu::PannelS)
      .Field("SP_Button", &Menu::SP_Button)
      .Field("PannelA", &Menu::PannelA)
      .Field("A_Button", &Menu::A_Button)
      .Field("Level_Button1", &Menu::Level_Button1)
      .Field("LevelPannel", &Menu::LevelPannel)
      .Field("TotalCoinsText", &Menu::TotalCoinsText)
      .Field("Weapon_Text", &Menu::Weapon_Text)
      .Field("MisionText", &Menu::MisionText)
      // Sprites read back as their names.
      .Computed("Sel_Pic", [](const Menu& m) { return SpriteName(m.Sel_Pic); })
      .Computed("S_P", [](const Menu& m) { return SpriteName(m.S_P); })
      .Computed("S_D", [](const Menu& m) { return SpriteName(m.S_D); })
      .Computed("A_P", [](const Menu& m) { return SpriteName(m.A_P); })
      .Computed("A_D", [](const Menu& m) { return SpriteName(m.A_D); })
      .Computed("Sel_Pic2", [](const Menu& m) { return SpriteName(m.Sel_Pic2); })
      .Field("rateus", &Menu::rateus)
      .Field("moregame", &Menu::moregame)
      .Field("Privacy", &Menu::Privacy)
      .Field("num", &Menu::num)
      .Field("LevelNo", &Menu::LevelNo)
      .Field("LevelNo1", &Menu::LevelNo1)
      .Field("MissionTextString", &Menu::MissionTextString)
      .Field("Check1", &Menu::Check1)
      .Field("Check2", &Menu::Check2)
      .Field("Check3", &Menu::Check3)
      .Field("Check4", &Menu::Check4)
      .Field("Volume", &Menu::Volume)
      .Static("selnum", &Menu::selnum)
      .Static("selnum1", &Menu::selnum1)
      .Static("LevelNo2", &Menu::LevelNo2)
      .Field("ScrollPosition", &Menu::ScrollPosition)
      .Static("i", &Menu::i)
      .Field("CoinGain", &Menu::CoinGain)
      .Field("PurchaseNotice", &Menu::PurchaseNotice);

  // Operations that buttons call by name. Update_CoinText is among them, so the coin labels can
  // also be refreshed from the scene.
  r.Op("Update_CoinText", &Menu::Update_CoinText)
      .Op("Sound", &Menu::Sound)
      .Op("OpenMianPannel", &Menu::OpenMianPannel)
      .Op("OpenModePannel", &Menu::OpenModePannel)
      .Op("OpenExitPannel", &Menu::OpenExitPannel)
      .Op("Quit", &Menu::Quit)
      .Op("CancelQuit", &Menu::CancelQuit)
      .Op("OpenSettingPannel", &Menu::OpenSettingPannel)
      .Op("CloseSetting", &Menu::CloseSetting)
      .Op("RateUs", &Menu::RateUs)
      .Op("MoreGames", &Menu::MoreGames)
      .Op("PrivacyPolicy", &Menu::PrivacyPolicy)
      .Op("ShowInterAd", &Menu::ShowInterAd);
  // "LoadGame" is bound to StartLoadGame, not to the member of the same name, because that one is
  // a coroutine and needs StartCoroutine to run it.
  r.Op("OpenLevelPannel", &Menu::OpenLevelPannel)
      .Op("CloseLevelPannel", &Menu::CloseLevelPannel)
      .Op("CloseScrollPannel", &Menu::CloseScrollPannel)
      .Op("CloseScrollTeamPannel", &Menu::CloseScrollTeamPannel)
      .Op("SelectLevel", &Menu::SelectLevel)
      .Op("SetLevel", &Menu::SetLevel)
      .Op("SelectLevel1", &Menu::SelectLevel1)
      .Op("SelectLevel2", &Menu::SelectLevel2)
      .Op("PlayLevel", &Menu::PlayLevel)
      .Op("PlayLevel2", &Menu::PlayLevel2)
      .Op("PlayScroll", &Menu::PlayScroll)
      .Op("PlayTeamScroll", &Menu::PlayTeamScroll)
      .Op("LoadGame", &Menu::StartLoadGame);
  r.Op("OpenStorePannel", &Menu::OpenStorePannel)
      .Op("OpenS_P", &Menu::OpenS_P)
      .Op("CloseStore", &Menu::CloseStore)
      .Op("OpenWeaponPannel", &Menu::OpenWeaponPannel)
      .Op("CloseWeaponPannel", &Menu::CloseWeaponPannel)
      .Op("A_Weapon", &Menu::A_Weapon)
      .Op("Buy_Weapon", &Menu::Buy_Weapon)
      .Op("WeaponSelect", &Menu::WeaponSelect)
      .Op("WeaponText", &Menu::WeaponText)
      .Op("PreviousWeapon", &Menu::PreviousWeapon)
      .Op("PreviewWeapon", &Menu::PreviewWeapon);
  r.Op("Add_HealthKit", &Menu::Add_HealthKit).Op("Add_Gernade", &Menu::Add_Gernade);
  r.Op("Back", &Menu::Back);
}

// Start ignores the result: the check is there to put the error in the log early, while
// MissionBuildIndex makes the actual fallback when a mission loads.
bool CheckMissionBuildPosition() {
  const std::string atTwo = engine::SceneManager::GetSceneNameByBuildIndex(2);
  if (atTwo == "GamePlay") return true;
  engine::Log::Error("build list: position 2 is '" + atTwo +
                     "', not \"GamePlay\"; the mission loading sequence would start the wrong "
                     "scene, so it loads \"GamePlay\" by name instead");
  return false;
}

void Menu::Start() {
  // Set before the finder is registered, so a lookup made through it from then on already has a
  // menu to return.
  i = this;
  CoinDisplays::SetLiveFinder(&LiveMenu);
  // Solo is the stored mode until OpenLevelPannel writes another.
  Prefs::SetInt(progress::kMode, progress::kSoloList);
  // The time scale is global, so a value left by an earlier scene would otherwise carry over into
  // the menu.
  engine::Time::SetTimeScale(1);
  // The snow selection is static and its level number is a member; resetting both keeps the
  // highlighted button and the level to play in step.
  selnum1 = 0;
  LevelNo1 = 0;
  // The desert panel starts from its first level too, so its selection and LevelNo agree.
  selnum = 0;
  LevelNo = 0;

  CheckMissionBuildPosition();

  const int soloCounter = Prefs::GetInt(progress::CompletionCounterKey(progress::kSoloList));
  engine::Log::Write("level_complete_mode3 = " + std::to_string(soloCounter));

  // The menu works without an ad manager, for example when its scene is started on its own; the
  // log line then explains the absent banners.
  if (AdsScript* ads = Ads()) {
    ads->ShowTopRighttBanner();
    ads->ShowTopLeftBanner();
  } else {
    engine::Log::Write("menu: no ad placement manager in this run; banners stay off");
  }

  // The level grid: everything up to the counter opens, the frontier keeps its marker.
  const int gridSize = static_cast<int>(Level_Button1.size());
  // Opens buttons and clears their markers using the solo counter; buttons past the counter are
  // left as the scene has them. When the snow panel opens, ApplyCampaignLocks sets these same
  // buttons again from the snow counter.
  for (int j = 0; j < gridSize && j <= soloCounter; ++j) {
    engine::GameObject* button = Level_Button1[static_cast<size_t>(j)].get();
    if (!button) continue;
    if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(true);
    if (engine::Transform* marker = button->transform()->GetChild(2))
      marker->gameObject()->SetActive(false);
  }
  // Puts the marker back on the frontier button alone. When the counter has reached the grid size,
  // such as 15 with 15 buttons, no frontier is left and no marker is shown.
  if (soloCounter >= 0 && soloCounter < gridSize) {
    if (engine::GameObject* button = Level_Button1[static_cast<size_t>(soloCounter)].get())
      if (engine::Transform* marker = button->transform()->GetChild(2))
        marker->gameObject()->SetActive(true);
  }

  // Owned weapons cannot be bought again; the starter weapon is carried from the first run.
  for (int k = 0; k < progress::kWeaponCount; ++k)
    if (WeaponOwned(k) && k < static_cast<int>(BuyWeapon_Button.size()))
      Show(BuyWeapon_Button[static_cast<size_t>(k)], false);

  // On later runs the stored volume goes to both the listener and the slider, so what is heard and
  // what is shown agree.
  if (progress::FirstRunDone()) {
    const float v = Prefs::GetFloat(progress::kVolume);
    engine::AudioListener::SetVolume(v);
    if (Volume) Volume->SetValue(v);
  } else {
    // On a first run the listener starts at full volume without reading the stored value. The
    // slider is set only when the seeding calls back, and takes its value from the key at that
    // point.
    engine::AudioListener::SetVolume(1.0f);
    progress::SeedFirstRunDefaults([this] {
      if (Volume) Volume->SetValue(Prefs::GetFloat(progress::kVolume));
    });
  }

  // Comes after the first-run branch, so a coin total already written there is the one shown.
  Update_CoinText();
}

// Shows the stored total and takes no amount, so a caller must save the new total first, as the
// shop does by committing a purchase before calling this. Empty label slots are skipped.
void Menu::Update_CoinText() {
  const std::string coins = std::to_string(Prefs::GetInt(progress::kTotalCoins));
  for (auto& t : TotalCoinsText)
    if (t) t->text = coins;
}

// Display only: 300 shows as "+300", but the coin total is not changed here.
void Menu::ShowCoinGain(int coins) {
  if (!CoinGain) return;
  // The true argument includes inactive children, which matters because the object may still be
  // hidden at this point.
  if (auto* t = CoinGain->GetComponentInChildren<engine::Text>(true)) {
    t->text = "+";
    t->text += std::to_string(coins);  // not "+" + to_string(): GCC 12 warns falsely on that
  }
  // Shown after the text is set, so the old amount does not appear first.
  menu_detail::ShowAgain(CoinGain);
}

// Applies the volume at once and stores it for the next Start to restore. Inside this method i is
// the volume and hides the static Menu::i.
void Menu::Sound(float i) {
  Prefs::SetFloat(progress::kVolume, i);
  engine::AudioListener::SetVolume(i);
}

// Also the step Back takes from the mode page, which is why it hides ModePannel as well as showing
// the main page.
void Menu::OpenMianPannel() {
  if (AdsScript* ads = Ads()) ads->ShowTopRighttBanner();
  Show(MainPannel, true);
  Show(ModePannel, false);
}

// The main and mode pages replace each other, so showing one goes with hiding the other. Back
// relies on this: it treats an active ModePannel as the page to leave.
void Menu::OpenModePannel() {
  Show(MainPannel, false);
  Show(ModePannel, true);
}

void Menu::OpenExitPannel() { engine::Application::Quit(); }
void Menu::Quit() { engine::Application::Quit(); }

// Back opens the exit question over a main page that stays active, so showing MainPannel again
// changes nothing in that case; it matters only if the page was hidden.
void Menu::CancelQuit() {
  Show(MainPannel, true);
  Show(ExitPanenl, false);
}

// Settings open over the current page, which stays active underneath, so closing them has no page
// to bring back.
void Menu::OpenSettingPannel() { Show(SettingPannel, true); }
void Menu::CloseSetting() { Show(SettingPannel, false); }

// The addresses for these three come from fields set in the scene, so they can change without
// touching the code.
void Menu::RateUs() { engine::Application::OpenURL(rateus); }
void Menu::MoreGames() { engine::Application::OpenURL(moregame); }
void Menu::PrivacyPolicy() { engine::Application::OpenURL(Privacy); }

void Menu::ShowInterAd() {
  // Without an ad manager the press does nothing.
  if (AdsScript* ads = Ads()) ads->ShowInterstitial();
}

}  // namespace outpost
