// ColourChanger, OnOff, RisingText, StoredCount and the splash hand-off.
#include <gtest/gtest.h>

#include "engine/core/color.h"
#include "engine/ui/ui_system.h"
#include "frontend_fixture.h"
#include "game/frontend/load_game.h"

namespace outpost::test {
namespace {

class BehavioursTest : public ::testing::Test {
 protected:
  BehavioursTest() {
    engine::Log::SetEcho(false);
    engine::SceneManager::SetBuildList({{"Here", [] {}}});
    engine::SceneManager::LoadNow(0);
  }
  // Time passes in whole frames of 1/60 s. Rounding keeps a product such as 1.9 * 60, which may
  // fall just under 114 in floating point, from losing a frame.
  void Run(double seconds) {
    for (long k = 0; k < std::lround(seconds * 60); ++k) world.Step(1.0 / 60);
  }
  engine::World world;
};

TEST_F(BehavioursTest, ColourChangerMarksTheSelectedControlsLabel) {
  // The system has to be in the world before Current() is asked for it below.
  world.AddSystem(std::make_unique<engine::UiSystem>());
  GameObject* yes = UiObject("Yes", nullptr);
  yes->AddComponent<engine::Button>();
  // One label sits on a child and the other on the button's own object, so both places where the
  // component can find its text are covered.
  engine::Text* label = UiObject("Text", yes)->AddComponent<engine::Text>();
  yes->AddComponent<ColourChanger>();
  GameObject* no = UiObject("No", nullptr);
  no->AddComponent<engine::Button>();
  engine::Text* own = no->AddComponent<engine::Text>();
  no->AddComponent<ColourChanger>();
  world.RunStartsNow();
  auto* ui = engine::UiSystem::Current();
  ui->SetSelectedGameObject(yes);
  EXPECT_EQ(label->color, engine::Color::red);
  // Selecting one control deselects the other, so a single call must turn one label black and the
  // other red. No frame runs in between.
  ui->SetSelectedGameObject(no);
  EXPECT_EQ(label->color, engine::Color::black);
  EXPECT_EQ(own->color, engine::Color::red) << "a text on the object itself comes first";
}

TEST_F(BehavioursTest, OnOffHidesItsObjectEachTimeItIsShown) {
  GameObject* notice = GameObject::Create("Notice");
  // The object is off while the component is added, so obj and time are filled in before the first
  // show starts the count.
  notice->SetActive(false);
  auto* off = notice->AddComponent<OnOff>();
  off->obj = notice;
  off->time = 2.0f;
  notice->SetActive(true);
  // 114 frames are 1.9 s, short of the 2 s; the 12 after them bring it to 2.1 s, past it.
  Run(1.9);
  EXPECT_TRUE(notice->activeSelf());
  Run(0.2);
  EXPECT_FALSE(notice->activeSelf());
  notice->SetActive(true);
  Run(1.9);
  EXPECT_TRUE(notice->activeSelf()) << "a new show waits its full time again";
  Run(0.2);
  EXPECT_FALSE(notice->activeSelf());
}

// A notice shown again while it is up (as the menu does with ShowAgain, or by switching the
// component off and on) stays its full time from the latest show.
TEST_F(BehavioursTest, OnOffCountsFromTheLatestShow) {
  GameObject* notice = GameObject::Create("Notice");
  auto* off = notice->AddComponent<OnOff>();
  off->obj = notice;
  off->time = 2.0f;
  Run(1.5);
  notice->SetActive(false);
  notice->SetActive(true);
  // The shows fall at 0, 1.5 and 3.0 s, so the notice must still be up at 4.9 s and gone by 5.1 s.
  // A count left over from the first show would hide it at 2.0 s, one from the second at 3.5 s.
  Run(1.5);
  off->SetEnabled(false);
  off->SetEnabled(true);
  Run(1.9);
  EXPECT_TRUE(notice->activeSelf());
  Run(0.2);
  EXPECT_FALSE(notice->activeSelf());
}

TEST_F(BehavioursTest, RisingTextFloatsUpFadesAndStartsOverOnEachShow) {
  GameObject* gain = UiObject("Gain", nullptr);
  auto* rt = gain->GetComponent<engine::RectTransform>();
  rt->SetAnchoredPosition({10, -100});
  engine::Text* t = gain->AddComponent<engine::Text>();
  // The rest position and text are set up while the object is off, so the first show starts from
  // (10, -100) with the chosen rise and duration.
  gain->SetActive(false);
  auto* rising = gain->AddComponent<RisingText>();
  rising->rise = 100;
  rising->duration = 1.0f;
  gain->SetActive(true);
  // Half the duration gives half the rise: -100 + 50 = -50. One frame moves the text about 1.7, so
  // the tolerance of 3 allows for a frame either way. The fade has not visibly begun yet.
  Run(0.5);
  EXPECT_NEAR(rt->anchoredPosition().y, -50, 3);
  EXPECT_NEAR(t->color.a, 1, 0.05);
  Run(0.25);
  EXPECT_LT(t->color.a, 0.6f);
  // Hidden in mid-flight, at three quarters of the rise, so the next show has both a moved
  // position and a faded colour to put back.
  gain->SetActive(false);
  gain->SetActive(true);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -100) << "back at rest for a new show";
  EXPECT_FLOAT_EQ(t->color.a, 1);
  // 63 frames pass the full second, after which the text switches its own object off. Only y was
  // animated, so x is still 10.
  Run(1.05);
  EXPECT_FALSE(gain->activeSelf());
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 10);
}

TEST_F(BehavioursTest, StoredCountFollowsItsKey) {
  engine::Prefs::Use(nullptr);
  GameObject* card = UiObject("Card", nullptr);
  auto* count = card->AddComponent<StoredCount>();
  count->key = "HealCount";
  count->prefix = "YOU HAVE ";
  count->text = card->AddComponent<engine::Text>();
  Run(1.0 / 60);
  EXPECT_EQ(count->text->text, "YOU HAVE 0");
  engine::Prefs::SetInt("HealCount", 12);
  // The count is read again while running, so a change to the key reaches the text within one
  // frame, with no call to the component.
  Run(1.0 / 60);
  EXPECT_EQ(count->text->text, "YOU HAVE 12");
}

TEST_F(BehavioursTest, OnOffCanHideAnotherObject) {
  GameObject* target = GameObject::Create("Target");
  GameObject* timer = GameObject::Create("Timer");
  timer->SetActive(false);
  auto* off = timer->AddComponent<OnOff>();
  off->obj = target;
  off->time = 0.5f;
  timer->SetActive(true);
  // The timer stays on after its time is up, because only the object named in obj is hidden.
  Run(0.6);
  EXPECT_FALSE(target->activeSelf());
  EXPECT_TRUE(timer->activeSelf());
}

TEST(SplashTest, SixSecondsLaterTheBannersShowAndTheMenuLoads) {
  MenuRun run;
  ASSERT_TRUE(engine::SceneManager::LoadNow(0));
  run.Frames(1);
  std::vector<engine::SceneEntry> list = MenuRun::DefaultList();
  // Position 1 is where the first scene hands over after 1.5 s, so the splash is put there in
  // place of the default entry. The list is changed after the first scene has loaded and before
  // that hand-over.
  list[1] = {"Splash", [] { GameObject::Create("Splash")->AddComponent<LoadGame>(); }};
  engine::SceneManager::SetBuildList(list);
  run.Run(1.5);
  ASSERT_EQ(run.Scene(), "Splash");
  // Both banners are hidden first, so finding them shown at the end proves that the splash showed
  // them.
  AdsScript::instance->HideTopLeftBanner();
  AdsScript::instance->HideTopRightBanner();
  // 5.95 s is just short of the six seconds and the next 0.1 s crosses them, so the banners and
  // the scene load are pinned to the same moment.
  run.Run(5.95);
  EXPECT_EQ(run.Scene(), "Splash");
  EXPECT_EQ(AdsScript::instance->BannerSlotState("TopLeftBanner"), "hidden");
  run.Run(0.1);
  EXPECT_EQ(run.Scene(), "Menu");
  EXPECT_EQ(AdsScript::instance->BannerSlotState("TopLeftBanner"), "shown");
  EXPECT_EQ(AdsScript::instance->BannerSlotState("TopRightBanner"), "shown");
}

}  // namespace
}  // namespace outpost::test
