// The damage indicator: an arc on the side a hit came from, turning with the view, brighter
// for heavier hits against the mission's health, gone after its fade.
#include "kits/damage_hud/damage_indicator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"

namespace kits {

// Registers itself when it wakes, so the indicator can ask for the health without being given a
// pointer to this object.
class HealthOf500 : public engine::Component, public DamageHudMission {
  OUTPOST_COMPONENT(HealthOf500, engine::Component)
 public:
  void Awake() override { DamageHudMission::Register(this); }
  float PlayerHealth() const override { return 500; }
};

namespace {

class DamageIndicatorTest : public ::testing::Test {
 protected:
  // Builds the scene through the scene manager, with the mission created before the indicator.
  // RunStartsNow then runs the start step without moving time, so each test begins with the health
  // already read.
  DamageIndicatorTest() {
    engine::Log::SetEcho(false);
    engine::SceneManager::SetBuildList(
        {{"Here", [this] {
            engine::GameObject::Create("Mission")->AddComponent<HealthOf500>();
            view = engine::GameObject::Create("View")->transform();
            auto* g = engine::GameObject::CreateWith<engine::RectTransform>("Indicator");
            hud = g->AddComponent<DamageIndicator>();
            hud->viewer = view;
            hud->Build();
          }}});
    engine::SceneManager::LoadNow(0);
    world.RunStartsNow();
  }
  // Adding a half rounds to the nearest frame instead of cutting off, so 0.05 s is 3 frames even
  // if the product falls just under 3.
  void Seconds(float s) {
    for (int k = 0; k < static_cast<int>(s * 60 + 0.5f); ++k) world.Step(1.0 / 60);
  }
  engine::Vector2 ArcAt(int k) const {
    auto* r = static_cast<engine::RectTransform*>(hud->arcs[static_cast<size_t>(k)]->transform());
    return r->anchoredPosition();
  }
  engine::World world;
  engine::Transform* view = nullptr;
  DamageIndicator* hud = nullptr;
};

TEST_F(DamageIndicatorTest, TakesTheMissionsHealthAtStart) { EXPECT_FLOAT_EQ(hud->health, 500); }

TEST_F(DamageIndicatorTest, PointsAtTheShooterAndTurnsWithTheView) {
  hud->ShowHit({10, 0, 0}, 20);  // to the right of a view looking along +z
  ASSERT_EQ(hud->activeArcs(), 1);
  EXPECT_NEAR(ArcAt(0).x, hud->radius, 1e-3);
  EXPECT_NEAR(ArcAt(0).y, 0, 1e-3);
  // The hit stays at +x in the world while the view turns to face it, so the arc moves from the
  // right, at radius and 0, to the top, at 0 and radius. The arc is checked after a few frames
  // have run.
  view->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // now facing the shooter
  Seconds(0.1f);
  EXPECT_NEAR(ArcAt(0).x, 0, 1e-2);
  EXPECT_NEAR(ArcAt(0).y, hud->radius, 1e-2) << "ahead: above the crosshair";
}

TEST_F(DamageIndicatorTest, HeavierHitsShowBrighterAndEveryArcFades) {
  // Against a health of 500 these hits are 1 and 50 percent, which is why the second arc must be
  // more opaque.
  hud->ShowHit({0, 0, -10}, 5);
  hud->ShowHit({-10, 0, 0}, 250);
  EXPECT_EQ(hud->activeArcs(), 2);
  EXPECT_LT(hud->arcs[0]->color.a, hud->arcs[1]->color.a);
  Seconds(hud->fadeSeconds * 0.5f);
  EXPECT_EQ(hud->activeArcs(), 2);
  // Together with the first wait this makes 1.1 times the fade, so both arcs are gone. The shown
  // count still says 2, as fading does not lower it.
  Seconds(hud->fadeSeconds * 0.6f);
  EXPECT_EQ(hud->activeArcs(), 0);
  EXPECT_EQ(hud->shown, 2);
}

TEST_F(DamageIndicatorTest, MoreHitsThanArcsReuseTheOldest) {
  // Three hits more than there are arcs. The count at the end holds only while kArcs steps of 0.05
  // s are shorter than the fade, otherwise the oldest arcs would run out before they are needed
  // again.
  for (int k = 0; k < DamageIndicator::kArcs + 3; ++k) {
    hud->ShowHitFromBearing(static_cast<float>(k) * 30);
    Seconds(0.05f);
  }
  EXPECT_EQ(hud->activeArcs(), DamageIndicator::kArcs);
}

}  // namespace
}  // namespace kits
