// A small front end to test against: the ad manager's boot scene at position 0, an empty
// splash at 1, a marked mission scene at 2 and at 3 a "Menu" with every object the controller
// needs (pages, buttons with their lock and marker children, previews, labels, typers, the
// volume slider and both level lists). The world steps at 1/60 s with the simulated ads.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/frontend/auto_type.h"
#include "game/frontend/level_list.h"
#include "game/frontend/menu.h"
#include "game/frontend/ui_behaviours.h"
#include "game/monetisation/ads_script.h"
#include "kits/ads/ad_service.h"
#include "kits/ads/simulated_networks.h"

namespace outpost::test {

using engine::GameObject;

// Builds a complete menu in code and runs it, so front end tests need no scene files.
// BuildTestMenu makes the object tree from the small helpers and wires it into Menu's fields;
// MenuRun puts it in the build list as the loader of the "Menu" scene, so it is built when that
// scene loads. A test creates a MenuRun, stores the progress it wants, calls StartMenu and then
// works on menu while Run or Frames move time on. The order matters, because creating a MenuRun
// resets the prefs.
inline GameObject* UiObject(const std::string& name, GameObject* parent) {
  // A null parent makes a root object, as for the canvas.
  return GameObject::CreateWith<engine::RectTransform>(name,
                                                       parent ? parent->transform() : nullptr);
}

// One white pixel is enough, since tests tell sprites apart by name.
inline std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
  return engine::Sprite::Create(engine::Texture::FromRgba(1, 1, {255, 255, 255, 255}, name), name);
}

// A level button as the menu scene has it: image and button, then the caption, the lock and
// the frontier marker (child index 2). Locked unless open.
inline GameObject* LevelButton(GameObject* parent, int j, bool open) {
  // Names and captions count from 1 while j counts from 0: j = 0 gives "Level1" with the caption
  // "1".
  GameObject* g = UiObject("Level" + std::to_string(j + 1), parent);
  g->AddComponent<engine::Image>()->sprite = NamedSprite("Sel_Pic2");
  g->AddComponent<engine::Button>()->interactable = open;
  UiObject("Text", g)->AddComponent<engine::Text>()->text = std::to_string(j + 1);
  UiObject("Lock", g)->SetActive(!open);
  UiObject("Next", g)->SetActive(open);
  return g;
}

// Gives every line a text of its own, so a test can read off which list, typer and level was
// typed: with tag "t", message[3] is "Dt3" and message1[3] is "St3".
inline AutoType* Typer(GameObject* parent, const std::string& name, const std::string& tag) {
  GameObject* g = UiObject(name, parent);
  g->AddComponent<engine::Text>();
  auto* t = g->AddComponent<AutoType>();
  // Three frames at 1/60 s.
  t->letterPause = 0.05f;
  for (int k = 0; k < 15; ++k) {
    t->message.push_back("D" + tag + std::to_string(k));
    t->message1.push_back("S" + tag + std::to_string(k));
  }
  return t;
}

// Returns the page and hands back the controller and the list through the last two parameters,
// which the caller needs for wiring the menu and the scene object.
inline GameObject* ListPanel(const std::string& name, GameObject* canvas, bool team, Menu* m,
                             kits::ScrollPositionController*& controller,
                             Example02ScrollView*& list) {
  GameObject* page = UiObject(name, canvas);
  // The page starts hidden by a zero scale and stays active, unlike the other pages, which are
  // switched off.
  page->transform()->SetLocalScale(engine::Vector3::zero);
  GameObject* viewport = UiObject("Viewport", page);
  // The solo controller sits on the same object as its list, and LevelListTest relies on that when
  // it gets the list from Menu's ScrollPosition. The squad controller sits on the page above, so
  // that list is searched for among the children.
  controller = (team ? page : viewport)->AddComponent<kits::ScrollPositionController>();
  list = viewport->AddComponent<Example02ScrollView>();
  list->Team = team;
  list->scrollController = controller;
  GameObject* cell = UiObject("CellTemplate", viewport);
  auto* c = cell->AddComponent<Example02ScrollViewCell>();
  GameObject* content = UiObject("Content", cell);
  c->image = content->AddComponent<engine::Image>();
  c->button = content->AddComponent<engine::Button>();
  c->message = UiObject("Number", content)->AddComponent<engine::Text>();
  c->Lock = UiObject("Lock", content)->AddComponent<engine::Image>();
  // The level list tests compare these two names to see which cell looks selected.
  c->Selected = NamedSprite("cellSelected");
  c->UnSelected = NamedSprite("cellUnselected");
  c->TeamMode = team;
  list->cellTemplate = cell;
  (void)m;
  return page;
}

// The root must be called "Menu", because FindMenu looks it up by that name.
inline void BuildTestMenu() {
  GameObject* root = GameObject::Create("Menu");
  Menu* m = root->AddComponent<Menu>();
  GameObject* canvas = UiObject("Canvas", nullptr);
  // Makes a named object under the canvas; on is its active state at the start.
  auto page = [&](const char* name, bool on) {
    GameObject* g = UiObject(name, canvas);
    g->SetActive(on);
    return g;
  };
  m->MainPannel = page("MainPannel", true);
  m->WeaponPannel = page("WeaponPannel", false);
  m->NoMoney = page("NoMoney", false);
  GameObject* notice = page("NoMoney1", false);
  // This notice has a text child, so its wording can be set and read.
  UiObject("Text", notice)->AddComponent<engine::Text>();
  m->NoMoney1 = notice;
  m->Sel_WeaponButton = page("Sel_WeaponButton", false);
  m->ExitPanenl = page("ExitPanenl", false);
  m->SettingPannel = page("SettingPannel", false);
  m->StorePannel = page("StorePannel", false);
  m->ModePannel = page("ModePannel", false);
  kits::ScrollPositionController* soloController = nullptr;
  kits::ScrollPositionController* squadController = nullptr;
  Example02ScrollView* solo = nullptr;
  Example02ScrollView* squad = nullptr;
  m->ScrollPannel = ListPanel("SoloList", canvas, false, m, soloController, solo);
  m->ScrollPannelTeamMode = ListPanel("SquadList", canvas, true, m, squadController, squad);
  m->LoadingPannel = page("LoadingPannel", false);
  // Six weapons, of which only number 0 and its info show at first; all the buy buttons are on.
  for (int k = 0; k < 6; ++k) {
    m->Weapons.push_back(page(("Weapon" + std::to_string(k)).c_str(), k == 0));
    m->BuyWeapon_Button.push_back(page(("Buy" + std::to_string(k)).c_str(), true));
    m->WeaponInfo.push_back(page(("Info" + std::to_string(k)).c_str(), k == 0));
    m->Weapon_Text.push_back(
        UiObject("Label" + std::to_string(k), canvas)->AddComponent<engine::Text>());
  }
  GameObject* desert = page("DesertPannel", false);
  GameObject* snow = page("SnowPannel", false);
  // Only the first level of each campaign is open, as with no stored progress. Level_Button
  // belongs to the desert page and Level_Button1 to the snow page.
  for (int j = 0; j < 15; ++j) {
    m->Level_Button.push_back(LevelButton(desert, j, j == 0));
    m->Level_Button1.push_back(LevelButton(snow, j, j == 0));
  }
  // Same order as the campaigns: index 0 is desert, index 1 is snow.
  m->LevelPannel = {desert, snow};
  for (int k = 0; k < 3; ++k) {
    m->PannelS.push_back(page(("ShopPage" + std::to_string(k)).c_str(), k == 0));
    GameObject* tab = page(("ShopTab" + std::to_string(k)).c_str(), true);
    // A tab needs an Image, or SpriteOf would give an empty name for it.
    tab->AddComponent<engine::Image>();
    m->SP_Button.push_back(tab);
  }
  for (int g = 0; g < 2; ++g) {
    m->PannelA.push_back(page(("Group" + std::to_string(g)).c_str(), g == 0));
    GameObject* tab = page(("GroupTab" + std::to_string(g)).c_str(), true);
    tab->AddComponent<engine::Image>();
    m->A_Button.push_back(tab);
  }
  m->TotalCoinsText = {UiObject("Coins", canvas)->AddComponent<engine::Text>(),
                       UiObject("StoreCoins", canvas)->AddComponent<engine::Text>()};
  m->Sel_Pic = NamedSprite("Sel_Pic");
  m->Sel_Pic2 = NamedSprite("Sel_Pic2");
  m->S_P = NamedSprite("S_P");
  m->S_D = NamedSprite("S_D");
  m->A_P = NamedSprite("A_P");
  m->A_D = NamedSprite("A_D");
  m->rateus = "https://example.test/rate";
  m->moregame = "https://example.test/more";
  m->Privacy = "https://example.test/privacy";
  m->Check1 = Typer(desert, "Check1", "t");
  m->Check2 = Typer(desert, "Check2", "b");
  m->Check3 = Typer(snow, "Check3", "t");
  m->Check4 = Typer(snow, "Check4", "b");
  GameObject* slider = UiObject("Volume", m->SettingPannel.get());
  auto* s = slider->AddComponent<engine::Slider>();
  // The slider finds the method by its name as text, so the compiler will not notice if Sound is
  // renamed.
  s->onValueChanged.AddDynamicCall(m, "Sound");
  m->Volume = s;
  m->ScrollPosition = soloController;
  // Comes after both ListPanel calls, since they fill in solo and squad.
  auto* scene = root->AddComponent<Example02Scene>();
  scene->scrollView = solo;
  scene->scrollView2 = squad;
}

struct MenuRun {
  explicit MenuRun(std::vector<engine::SceneEntry> list = {}) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    // Wipes stored values, so a test must write its progress after this constructor and before
    // StartMenu.
    engine::Prefs::Use(nullptr);
    engine::Screen::SetSize(1920, 1080);
    service = &ads::AdService::Install(world, {});
    // An empty list stands for the default one, so passing {} is the same as passing nothing.
    if (list.empty()) list = DefaultList();
    engine::SceneManager::SetBuildList(std::move(list));
  }
  ~MenuRun() { engine::Prefs::Use(nullptr); }

  static std::vector<engine::SceneEntry> DefaultList() {
    return {
        {"Boot",
         [] {
           auto* a = GameObject::Create("AdsManager")->AddComponent<AdsScript>();
           a->isTest = true;
         }},
        {"Splash", [] { GameObject::Create("SplashThing"); }},
        {"GamePlay", [] { GameObject::Create("MissionMarker"); }},
        {"Menu", BuildTestMenu},
    };
  }

  // The ad manager starts and hands over; then the menu loads and starts.
  void StartMenu() {
    // A failed ASSERT leaves only this method; the calling test goes on, with menu still null if
    // it was not found.
    ASSERT_TRUE(engine::SceneManager::LoadNow(0));
    // 96 frames, for the ad manager to start and hand over.
    Run(1.6);
    // Looked up by name, so a test's own list may put the menu at another position.
    ASSERT_TRUE(engine::SceneManager::LoadNow(engine::SceneManager::BuildIndexOf("Menu")));
    Frames(1);
    menu = FindMenu();
    ASSERT_NE(menu, nullptr);
  }
  // Rounds instead of cutting off, so a product just below a whole number does not lose a frame;
  // 1.2 s gives 72.
  void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) world.Step(1.0 / 60);
  }
  // Gives null when there is no active scene, no such root or no Menu on it.
  static Menu* FindMenu() {
    engine::Scene* s = engine::World::Current()->activeScene();
    if (!s) return nullptr;
    GameObject* root = s->FindRoot("Menu");
    return root ? root->GetComponent<Menu>() : nullptr;
  }
  ads::SimulatedNetworks& net() { return service->networks(); }
  // Gives -1 for a counter that does not exist, which keeps it apart from one that stands at 0.
  int Count(const char* name) { return net().Counter(name).value_or(-1); }
  std::string Scene() const { return engine::SceneManager::GetActiveScene().name; }

  engine::World world;
  ads::AdService* service = nullptr;
  // Set by StartMenu only; after loading another scene, ask FindMenu again.
  Menu* menu = nullptr;
};

// A missing object, image or sprite gives an empty name, so a comparison fails instead of
// crashing.
inline std::string SpriteOf(const engine::Ref<GameObject>& o) {
  auto* img = o ? o->GetComponent<engine::Image>() : nullptr;
  return img && img->sprite ? img->sprite->name : "";
}

inline bool Active(const engine::Ref<GameObject>& o) { return o && o->activeSelf(); }

}  // namespace outpost::test
