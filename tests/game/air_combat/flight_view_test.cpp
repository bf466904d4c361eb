// The flight camera: its list of views and the switching, the never-all-off rule, finding the
// player and following it with a distance-proportional lag.
#include "game/air_combat/flight_view.h"

#include <gtest/gtest.h>

#include "air_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "game/air_combat/indicator.h"
#include "game/air_combat/player_manager.h"

namespace outpost::SkyraidKit::test {
namespace {

// Camera and player are built by separate helpers, so a test can leave the player out or place the
// camera anywhere before the first frame.
class ViewTest : public AirTest {
 protected:
  // The camera object carries a Camera and an AudioListener because On() dereferences both without
  // a null check.
  FlightView* Chase(Vector3 at = {0, 0, 0}) {
    GameObject* cam = GameObject::Create("FollowCamera");
    cam->transform()->SetPosition(at);
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<engine::AudioListener>();
    return cam->AddComponent<FlightView>();
  }
  // The player's aircraft with one cockpit camera (off) under it.
  GameObject* PlayerWithCockpit() {
    GameObject* player = GameObject::Create("Player");
    GameObject* cockpit = GameObject::Create("Cockpit", player->transform());
    // Camera and listener both start off, so the chase view is the one that is on when a test
    // begins.
    cockpit->AddComponent<engine::Camera>()->SetEnabled(false);
    cockpit->AddComponent<engine::AudioListener>()->SetEnabled(false);
    player->AddComponent<Indicator>();
    player->AddComponent<PlayerManager>();
    return player;
  }
  // A view counts as on when both its camera and its listener are enabled, so a false result may
  // mean that just one of them is off.
  static bool On(const engine::Ref<GameObject>& g) {
    return g->GetComponent<engine::Camera>()->enabled() &&
           g->GetComponent<engine::AudioListener>()->enabled();
  }
};

TEST_F(ViewTest, TheChaseViewComesFirstAndTheCockpitViewsFollow) {
  FlightView* view = Chase();
  GameObject* player = PlayerWithCockpit();
  // The view list and the target are read after a frame has run, because the helpers above only
  // create the objects.
  Frames(1);
  ASSERT_EQ(view->Cameras.size(), 2u);
  EXPECT_EQ(view->Cameras[0].get(), view->gameObject());
  EXPECT_EQ(view->Cameras[1]->name, "Cockpit");
  EXPECT_EQ(view->Target.get(), player) << "the aircraft with the player marker";
  view->SwitchCameras();
  EXPECT_EQ(view->indexCamera, 1);
  EXPECT_FALSE(On(view->Cameras[0]));
  EXPECT_TRUE(On(view->Cameras[1]));
  // With two views the second switch goes from index 1 back to 0, which checks the wrap-around.
  view->SwitchCameras();
  EXPECT_EQ(view->indexCamera, 0);
  EXPECT_TRUE(On(view->Cameras[0]));
  EXPECT_FALSE(On(view->Cameras[1]));
}

TEST_F(ViewTest, WithOnlyTheChaseViewSwitchingKeepsIt) {
  FlightView* view = Chase();
  Frames(1);
  view->SwitchCameras();
  EXPECT_EQ(view->indexCamera, 0);
  EXPECT_TRUE(On(view->Cameras[0]));
}

TEST_F(ViewTest, EveryViewOffBringsTheChaseCameraBackNextFrame) {
  FlightView* view = Chase();
  PlayerWithCockpit();
  Frames(1);
  // Only the Camera components are turned off here. The listeners and indexCamera are left alone,
  // so the recovery has to come from looking at the cameras.
  for (auto& c : view->Cameras) c->GetComponent<engine::Camera>()->SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(view->GetComponent<engine::Camera>()->enabled());
  EXPECT_FALSE(view->Cameras[1]->GetComponent<engine::Camera>()->enabled());
}

TEST_F(ViewTest, FollowsFastWhenFarAndSettlesBehindAndAbove) {
  FlightView* view = Chase({0, 0, -1000});
  GameObject* player = PlayerWithCockpit();
  player->transform()->SetPosition({0, 100, 0});
  // The huge start value lets the first distance comparison in the loop pass.
  float last = 1e9f;
  float firstStep = 0, laterStep = 0;
  for (int i = 0; i < 400; ++i) {
    const Vector3 before = view->transform()->position();
    Frames(1);
    const float moved = Vector3::Distance(before, view->transform()->position());
    if (i == 0) firstStep = moved;
    if (i == 100) laterStep = moved;
    // The resting point is the player's (0, 100, 0) plus 5 up and 10 back along its +z nose, which
    // gives (0, 105, -10).
    const float d = Vector3::Distance(view->transform()->position(), {0, 105, -10});
    // The distance may not grow from one frame to the next beyond rounding, so a follow that
    // overshoots and swings back fails here.
    EXPECT_LE(d, last + 1e-3f);
    last = d;
  }
  // The start is about 995.6 from the resting point (990 back, 105 down), so a step above 900
  // covers over nine tenths of it.
  EXPECT_GT(firstStep, 900) << "a thousand units off, it catches up in one step";
  EXPECT_LT(laterStep, 0.5f);
  // The pull fades with the distance, so the last stretch takes a while.
  EXPECT_TRUE(Vector3::Approximately(view->transform()->position(), {0, 105, -10}, 0.5f));
  // From (0, 105, -10) the direction (0, -5, 20) leads to (0, 100, 10), ten units in front of the
  // aircraft. A dot product of 0.999 allows an error of about 2.6 degrees.
  EXPECT_GT(Vector3::Dot(view->transform()->forward(), Vector3(0, -5, 20).normalized()), 0.999f)
      << "looks at a point ahead of the nose";
}

TEST_F(ViewTest, WithNoPlayerTheCameraStaysPut) {
  FlightView* view = Chase({5, 6, 7});
  // The comparison below is exact, so even a small drift over these twenty frames would show.
  Frames(20);
  EXPECT_EQ(view->transform()->position(), Vector3(5, 6, 7));
}

}  // namespace
}  // namespace outpost::SkyraidKit::test
