// The menu laid out on screens of other shapes than 16:9: every control a player can press
// must stay on the screen, from a 4:3 tablet to a 21:9 phone. List cells are left out: they
// scroll past the list's edges on purpose.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/monetisation/banner_clearance.h"
#include "kits/ads/ad_service.h"
#include "scenes/build_list.h"

namespace {

using engine::GameObject;

bool InScrollingList(const GameObject* g) {
  for (const engine::Transform* t = g->transform(); t; t = t->parent())
    if (t->gameObject()->name == "Viewport") return true;
  return false;
}

std::string PathOf(const GameObject* g) {
  std::string path;
  for (const engine::Transform* t = g->transform(); t; t = t->parent())
    path = "/" + t->gameObject()->name + path;
  return path;
}

struct ScreenCase {
  int width, height;
};

class MenuLayout : public ::testing::TestWithParam<ScreenCase> {};

// The menu scene laid out on a screen of w x h; calls check for every button outside the
// scrolling lists and returns how many there were.
int ForEachMenuButton(int w, int h,
                      const std::function<void(GameObject*, engine::RectTransform&)>& check) {
  engine::Log::SetEcho(false);
  engine::Prefs::Use(nullptr);
  engine::Screen::SetSize(w, h);
  engine::World world;
  outpost::ads::AdService::Install(world, {});
  world.AddSystem(std::make_unique<engine::UiSystem>());
  engine::SceneManager::SetBuildList(outpost::BuildList());
  engine::SceneManager::LoadNow(engine::SceneManager::BuildIndexOf("Menu"));
  world.Step(1.0 / 60);
  int checked = 0;
  for (const auto& root : world.activeScene()->roots())
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(true)) {
      GameObject* g = b->gameObject();
      auto* rect = g->GetComponent<engine::RectTransform>();
      if (!rect || InScrollingList(g)) continue;
      ++checked;
      check(g, *rect);
    }
  return checked;
}

TEST_P(MenuLayout, EveryButtonIsOnTheScreen) {
  const int w = GetParam().width, h = GetParam().height;
  const int checked = ForEachMenuButton(w, h, [w, h](GameObject* g, engine::RectTransform& rect) {
    for (const engine::Vector3& c : rect.GetWorldCorners()) {
      EXPECT_GE(c.x, -0.5f) << PathOf(g) << " sticks out on the left";
      EXPECT_LE(c.x, w + 0.5f) << PathOf(g) << " sticks out on the right";
      EXPECT_GE(c.y, -0.5f) << PathOf(g) << " sticks out below";
      EXPECT_LE(c.y, h + 0.5f) << PathOf(g) << " sticks out above";
    }
  });
  EXPECT_GT(checked, 50);  // the pages were there to check
}

// The menu shows a banner in each top corner on every page, so no dialog may reach under one.
TEST_P(MenuLayout, DialogsKeepClearOfTheTopBanners) {
  const int w = GetParam().width, h = GetParam().height;
  const auto slots = outpost::BannerClearance::Slots(w, h);
  int boxes = 0;
  ForEachMenuButton(w, h, [&](GameObject* g, engine::RectTransform&) {
    engine::Transform* parent = g->transform()->parent();
    if (!parent || parent->gameObject()->name != "Box") return;
    ++boxes;
    const auto c =
        static_cast<engine::RectTransform*>(parent)->GetWorldCorners();  // the dialog's box
    for (int s = 0; s < 2; ++s)
      EXPECT_FALSE(c[0].x < slots[s].xMax() && slots[s].xMin() < c[2].x &&
                   c[0].y < slots[s].yMax() && slots[s].yMin() < c[2].y)
          << PathOf(parent->gameObject()) << " reaches under a top banner";
  });
  EXPECT_GE(boxes, 3);  // the dialogs' buttons were there to check
}

// A thumb needs about 9 mm: 90 of the 1080 reference lines on a 6-inch phone. Level list cells
// are 128 (92 where the list shrinks them at its ends).
TEST(MenuTouchTargets, EveryButtonIsAtLeastNinetyHigh) {
  const int checked = ForEachMenuButton(1920, 1080, [](GameObject* g, engine::RectTransform& rect) {
    EXPECT_GE(rect.rect().height, 90.0f) << PathOf(g);
    EXPECT_GE(rect.rect().width, 90.0f) << PathOf(g);
  });
  EXPECT_GT(checked, 50);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout,
                         ::testing::Values(ScreenCase{1280, 720}, ScreenCase{800, 600},
                                           ScreenCase{1024, 768}, ScreenCase{2560, 1080},
                                           ScreenCase{720, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
