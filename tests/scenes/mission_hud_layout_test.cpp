// The mission's HUD and panels laid out on screens from 4:3 to 21:9, big and small: every
// control, counter and plate on the screen, none over another, none over the middle of the view
// or under the banners of the top corners; and the result, reward and pause panels clear of
// all three banner slots the mission shows ads in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/mouse_drag_behaviour.h"
#include "game/mission/gameplay.h"
#include "game/monetisation/banner_clearance.h"
#include "game/progress/first_run.h"
#include "scenes/build_list.h"

namespace {

using engine::GameObject;
using engine::Rect;

std::string PathOf(const GameObject* g) {
  std::string path;
  for (const engine::Transform* t = g->transform(); t; t = t->parent())
    path = "/" + t->gameObject()->name + path;
  return path;
}

Rect ScreenRect(const GameObject* g) {
  const auto c = static_cast<const engine::RectTransform*>(g->transform())->GetWorldCorners();
  return Rect::MinMax({c[0].x, c[0].y}, {c[2].x, c[2].y});
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
         b.yMin() < a.yMax() - 0.5f;
}

struct ScreenCase {
  int width, height;
};

class MissionLayout : public ::testing::TestWithParam<ScreenCase> {
 protected:
  MissionLayout() {
    engine::Log::SetEcho(false);
    engine::InputFeed::Reset();
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    world.AddSystem(std::make_unique<engine::InputSystem>());
    world.AddSystem(std::make_unique<engine::AudioSystem>(nullptr));
    world.AddSystem(std::make_unique<engine::UiSystem>());
    engine::SceneManager::SetBuildList(outpost::BuildList());
  }
  // A fresh install's mission of that mode: every control at its designed place.
  void Load(int mode) {
    engine::Random::InitState(3);
    engine::Prefs::Use(nullptr);
    outpost::progress::SeedFirstRunDefaults();
    engine::Prefs::SetInt("mode", mode);
    engine::SceneManager::LoadNow(engine::SceneManager::BuildIndexOf("GamePlay"));
    for (int i = 0; i < 3; ++i) world.Step(1.0 / 60);
  }
  ~MissionLayout() override { engine::Screen::SetSize(1280, 720); }

  // What the HUD shows in play: the movable controls, pause, the counters that are on, the
  // health bar, the mission's title and the magazine's plate.
  std::vector<GameObject*> HudParts() {
    std::vector<GameObject*> parts;
    for (const auto& root : world.activeScene()->roots())
      for (auto* m : root->GetComponentsInChildren<outpost::MouseDragBehaviour>())
        if (PathOf(m->gameObject()).starts_with("/Canvas/HUD/")) parts.push_back(m->gameObject());
    for (const char* path :
         {"/Canvas/HUD/PauseButton", "/Canvas/HUD/Health", "/Canvas/HUD/Player_T",
          "/Canvas/HUD/Target_T", "/Canvas/HUD/Enemy_T", "/Canvas/HUD/Level_T",
          "/Canvas/HUD/Allies", "/Canvas/Mission", "/PlayerHudCanvas/PlayerHud/AmmoPlate"})
      if (GameObject* g = GameObject::Find(path); g && g->activeInHierarchy()) parts.push_back(g);
    return parts;
  }

  engine::World world;
};

TEST_P(MissionLayout, TheHudKeepsClearOfItselfTheMiddleAndTheTopBanners) {
  const int w = GetParam().width, h = GetParam().height;
  for (int mode : {2, 3, 4}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    Load(mode);
    const auto parts = HudParts();
    ASSERT_GT(parts.size(), 20u);
    const auto slots = outpost::BannerClearance::Slots(w, h);
    const float unit = std::min(w / 1920.0f, h / 1080.0f);
    const Rect middle = Rect::MinMax({w * 0.5f - 240 * unit, h * 0.5f - 160 * unit},
                                     {w * 0.5f + 240 * unit, h * 0.5f + 160 * unit});
    for (size_t i = 0; i < parts.size(); ++i) {
      const Rect r = ScreenRect(parts[i]);
      const std::string name = PathOf(parts[i]);
      EXPECT_GE(r.xMin(), -0.5f) << name;
      EXPECT_GE(r.yMin(), -0.5f) << name;
      EXPECT_LE(r.xMax(), w + 0.5f) << name;
      EXPECT_LE(r.yMax(), h + 0.5f) << name;
      EXPECT_FALSE(Overlap(r, middle)) << name << " over the middle of the view";
      EXPECT_FALSE(Overlap(r, slots[0])) << name << " under the top-left banner";
      EXPECT_FALSE(Overlap(r, slots[1])) << name << " under the top-right banner";
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(Overlap(r, ScreenRect(parts[j]))) << name << " over " << PathOf(parts[j]);
    }
  }
}

TEST_P(MissionLayout, PanelsKeepClearOfTheBannerSlots) {
  const int w = GetParam().width, h = GetParam().height;
  Load(3);
  const auto slots = outpost::BannerClearance::Slots(w, h);
  GameObject* canvas = GameObject::Find("/Canvas");
  ASSERT_NE(canvas, nullptr);
  for (const char* page : {"CompletePannel", "FailPannel", "PausePannel", "RewardPannel"}) {
    engine::Transform* t = canvas->transform()->Find(page);
    ASSERT_NE(t, nullptr) << page;
    GameObject* p = t->gameObject();
    p->SetActive(true);
    world.Step(1.0 / 60);
    GameObject* box = GameObject::Find(std::string("/Canvas/") + page + "/Box");
    ASSERT_NE(box, nullptr);
    std::vector<GameObject*> parts{box};
    for (auto* b : box->GetComponentsInChildren<engine::Button>()) parts.push_back(b->gameObject());
    for (GameObject* g : parts) {
      const Rect r = ScreenRect(g);
      for (const Rect& slot : slots)
        EXPECT_FALSE(Overlap(r, slot)) << PathOf(g) << " under a banner";
      EXPECT_GE(r.xMin(), -0.5f) << PathOf(g);
      EXPECT_GE(r.yMin(), -0.5f) << PathOf(g);
      EXPECT_LE(r.xMax(), w + 0.5f) << PathOf(g);
      EXPECT_LE(r.yMax(), h + 0.5f) << PathOf(g);
    }
    p->SetActive(false);
  }
}

// The won panel's box fits the rows it shows: without the squad's row (solo) the buttons sit as
// close under the coins as with it (the squad's win), in row pitches.
class MissionWonPanel : public MissionLayout {};

TEST_P(MissionWonPanel, TheBoxFitsTheRowsShown) {
  float gaps[2] = {0, 0};
  const int modes[2] = {2, 3};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE("mode " + std::to_string(modes[k]));
    Load(modes[k]);
    GameObject* canvas = GameObject::Find("/Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::Transform* page = canvas->transform()->Find("CompletePannel");
    ASSERT_NE(page, nullptr);
    engine::Transform* squadRow = page->Find("Box/TeamKills");
    ASSERT_NE(squadRow, nullptr);
    squadRow->gameObject()->SetActive(k == 1);  // as the squad's win shows it
    world.Step(1.0 / 60);
    page->gameObject()->SetActive(true);
    world.Step(1.0 / 60);
    auto row = [&](const char* name) {
      engine::Transform* t = page->Find(std::string("Box/") + name);
      return t ? ScreenRect(t->gameObject()) : Rect{};
    };
    const float pitch = row("Headshots").yMin() - row("MyKills").yMin();
    ASSERT_GT(pitch, 1);
    gaps[k] = (row("Coins").yMin() - row("Bonus").yMax()) / pitch;
    EXPECT_GT(gaps[k], 0) << "the coins above the buttons";
  }
  EXPECT_NEAR(gaps[0], gaps[1], 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Screen, MissionWonPanel, ::testing::Values(ScreenCase{1280, 720}));

// While the layout editor is open its copies stand alone where the controls are: the HUD's own
// controls and the pause button stay hidden, frame after frame, and come back on CLOSE.
class MissionEditor : public MissionLayout {};

TEST_P(MissionEditor, TheCopiesStandAloneWhileTheEditorIsOpen) {
  Load(2);
  auto* mission = outpost::Gameplay::ins.get();
  ASSERT_NE(mission, nullptr);
  mission->ControlSettingOn();
  for (int i = 0; i < 5; ++i) world.Step(1.0 / 60);
  EXPECT_NE(GameObject::Find("/Canvas/ControlSet/Layout/Fire"), nullptr);
  EXPECT_EQ(GameObject::Find("/Canvas/HUD/Controls"), nullptr) << "the HUD's controls under it";
  EXPECT_EQ(GameObject::Find("/Canvas/HUD/PauseButton"), nullptr);
  if (auto* close = GameObject::Find("/Canvas/ControlSet/Close"))
    close->GetComponent<engine::Button>()->Press();
  for (int i = 0; i < 2; ++i) world.Step(1.0 / 60);
  EXPECT_NE(GameObject::Find("/Canvas/HUD/Controls"), nullptr);
  EXPECT_NE(GameObject::Find("/Canvas/HUD/PauseButton"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screen, MissionEditor, ::testing::Values(ScreenCase{1280, 720}));

INSTANTIATE_TEST_SUITE_P(Screens, MissionLayout,
                         ::testing::Values(ScreenCase{1280, 720}, ScreenCase{1024, 768},
                                           ScreenCase{1680, 720}, ScreenCase{2400, 1080},
                                           ScreenCase{800, 600}, ScreenCase{960, 540}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
