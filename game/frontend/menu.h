// Menu: the main-menu controller of the "Menu" scene. Start-up (mode reset, first-run defaults,
// volume, coin labels, banners), the main, mode, settings and exit pages, mode and level
// choice with the mission loading sequence, the weapon store and the consumables shop. Its
// operations are bound by name to the scene's buttons. The implementation is split by concern:
// menu_startup.cpp, menu_levels.cpp, menu_store.cpp, menu_shop.cpp, menu_back.cpp.
// Leans on the progress keys, the ad placement manager, the typewriter and the UI kit's
// scroll-position controller.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/frontend/auto_type.h"
#include "game/monetisation/coin_displays.h"
#include "kits/ui_extensions/scroll_position_controller.h"

namespace outpost {

class Menu : public engine::Component, public CoinDisplays {
  OUTPOST_COMPONENT(Menu, engine::Component)

 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using SpriteRef = std::shared_ptr<engine::Sprite>;

  // [SECTION] Scene-set fields, in declaration order
  ObjectRef MainPannel;
  ObjectRef WeaponPannel;
  ObjectRef NoMoney;
  ObjectRef NoMoney1;
  ObjectRef Sel_WeaponButton;
  ObjectRef ExitPanenl;
  ObjectRef SettingPannel;
  ObjectRef StorePannel;
  ObjectRef ModePannel;
  ObjectRef ScrollPannel;
  ObjectRef ScrollPannelTeamMode;
  ObjectRef LoadingPannel;
  std::vector<ObjectRef> Weapons;
  std::vector<ObjectRef> BuyWeapon_Button;
  std::vector<ObjectRef> WeaponInfo;
  std::vector<ObjectRef> Level_Button;
  std::vector<ObjectRef> PannelS;
  std::vector<ObjectRef> SP_Button;
  std::vector<ObjectRef> PannelA;
  std::vector<ObjectRef> A_Button;
  std::vector<ObjectRef> Level_Button1;
  std::vector<ObjectRef> LevelPannel;
  std::vector<engine::Ref<engine::Text>> TotalCoinsText;
  std::vector<engine::Ref<engine::Text>> Weapon_Text;
  engine::Ref<engine::Text> MisionText;
  SpriteRef Sel_Pic;
  SpriteRef S_P;
  SpriteRef S_D;
  SpriteRef A_P;
  SpriteRef A_D;
  SpriteRef Sel_Pic2;
  std::string rateus;
  std::string moregame;
  std::string Privacy;
  int num = 0;
  int LevelNo = 0;
  int LevelNo1 = 0;
  std::vector<std::string> MissionTextString;
  engine::Ref<AutoType> Check1;
  engine::Ref<AutoType> Check2;
  engine::Ref<AutoType> Check3;
  engine::Ref<AutoType> Check4;
  engine::Ref<engine::Slider> Volume;
  static int selnum;
  static int selnum1;
  static int LevelNo2;
  engine::Ref<kits::ScrollPositionController> ScrollPosition;
  static engine::Ref<Menu> i;

  // [SECTION] Scene-set fields of this game's own, after the declared ones
  ObjectRef CoinGain;        // the "+300" that rises from the coin bar after a coin video
  ObjectRef PurchaseNotice;  // the weapon store's notice of a purchase, with a text widget

  // [SECTION] Start-up and panels (menu_startup.cpp)
  void Start() override;
  void Update_CoinText() override;
  void ShowCoinGain(int coins) override;
  void Sound(float i);
  void OpenMianPannel();
  void OpenModePannel();
  void OpenExitPannel();
  void Quit();
  void CancelQuit();
  void OpenSettingPannel();
  void CloseSetting();
  void RateUs();
  void MoreGames();
  void PrivacyPolicy();
  void ShowInterAd();

  // [SECTION] Modes, levels and the loading sequence (menu_levels.cpp)
  void OpenLevelPannel(int a);
  void CloseLevelPannel();
  void CloseScrollPannel();
  void CloseScrollTeamPannel();
  void SelectLevel(int a);
  void SetLevel(int a);
  // Chooses level a on the desert campaign panel, as SelectLevel2 does on the snow one.
  void SelectLevel1(int a);
  void SelectLevel2(int a);
  void PlayLevel();
  void PlayLevel2();
  void PlayScroll();
  void PlayTeamScroll();
  // The loading sequence: loading page, large banner, interstitial, then the mission scene
  // read in the background and activated.
  engine::Coroutine LoadGame();

  // [SECTION] Weapon store (menu_store.cpp)
  void OpenStorePannel();
  void OpenS_P(int a);
  void CloseStore();
  void OpenWeaponPannel();
  void CloseWeaponPannel();
  void A_Weapon(int a);
  void Buy_Weapon(int a);
  void WeaponSelect(int a);
  void WeaponText(int a);
  void PreviousWeapon();
  // Shows weapon a's preview and card alone; buys and selects nothing (a tap on its row).
  void PreviewWeapon(int a);

  // [SECTION] Consumables shop (menu_shop.cpp)
  void Add_HealthKit(int a);
  void Add_Gernade(int a);

  // [SECTION] The back key (menu_back.cpp)
  // Closes the open dialog or page and returns to the one before; on the main page it opens
  // the exit question. Does nothing while a mission loads.
  void Back();

  static void Reflect(engine::Reflector<Menu>& r);

 private:
  // Bound under the name "LoadGame": starts the loading sequence on this controller.
  void StartLoadGame();
  // Marks the chosen button of a campaign panel and types its briefing.
  void SelectCampaignLevel(std::vector<ObjectRef>& buttons, int& selected, int& levelNo, int a,
                           AutoType* first, AutoType* second);
  void SetWeaponPreview(int shown);
  void ShowPackMessage(const std::string& message);
  void ShowPurchaseNotice(int a);
};

// The weapon catalogue of the store: price in coins by weapon index.
inline constexpr int kWeaponPrices[6] = {1000, 1000, 1500, 2000, 2500, 3000};

// Checks, at every menu start, that build position 2 is the mission scene the loading
// sequence needs; logs a clear error when it is not. True when the build list is right.
bool CheckMissionBuildPosition();

}  // namespace outpost
