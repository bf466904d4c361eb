// A world with input and physics, a floor, the player rig and a mission that records what the
// player reports; frames step at 1/60 s. Input is pressed by name, as scenarios do.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kits/fps/death_fade.h"
#include "kits/fps/fps_input.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_walker.h"
#include "kits/fps/fps_weapon.h"
#include "kits/fps/grenade.h"
#include "kits/fps/interactions.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/player_mission.h"
#include "kits/fps/player_rig.h"
#include "kits/fps/weapon_switcher.h"
#include "kits/touch/touch_button.h"
#include "kits/touch/touch_joystick.h"

namespace kits::fps::test {

// The mission's side of the contract, recording the reports.
class RecordingMission : public engine::Component, public PlayerMission {
  OUTPOST_COMPONENT(RecordingMission, engine::Component)

 public:
  float health = 300, heal = 225;
  WeaponTuning tuning;
  int mode = 2;
  // A test assigns these after Build if it needs them. The getters below pass on whatever is held
  // at that moment, so a change takes effect at the next call.
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::Text> healText, grenadeText;
  engine::Ref<engine::Transform> newPos;
  engine::Ref<TouchJoystick> stick;
  engine::Ref<TouchButton> toggle;
  bool sprint = false, paused = false;
  // The first three count calls. teamDeaths is different: it is a plain value that the caller
  // reads, changes and writes back through the setter.
  int crouchDisables = 0, gameOvers = 0, levelFails = 0, teamDeaths = 0, winCount = 3;

  void Awake() override { PlayerMission::Register(this); }
  float PlayerHealth() const override { return health; }
  float HealValue() const override { return heal; }
  WeaponTuning Weapons() const override { return tuning; }
  int Mode() const override { return mode; }
  engine::Slider* HealthSlider() const override { return slider.get(); }
  engine::Image* HealthFill() const override { return fill.get(); }
  engine::Text* HealText() const override { return healText.get(); }
  engine::Text* GrenadeText() const override { return grenadeText.get(); }
  TouchJoystick* MoveStick() const override { return stick.get(); }
  TouchButton* ToggleButton() const override { return toggle.get(); }
  void SetSprintFlags(bool on) override { sprint = on; }
  bool SprintFlags() const override { return sprint; }
  bool Paused() const override { return paused; }
  // Only sets the flag that Paused returns. The world and its clock go on, so a test can keep
  // stepping while paused.
  void Pause() override { paused = true; }
  void Resume() override { paused = false; }
  void CrouchDisable() override { ++crouchDisables; }
  void GameOver() override { ++gameOvers; }
  void LevelFail() override { ++levelFails; }
  int TeamDeathCounter() const override { return teamDeaths; }
  void SetTeamDeathCounter(int n) override { teamDeaths = n; }
  int WinCount() const override { return winCount; }
  engine::Transform* NewPos() const override { return newPos.get(); }
};

// Takes hits and remembers them.
class Target : public engine::Component, public IDamageable {
  OUTPOST_COMPONENT(Target, engine::Component)

 public:
  // Damage adds up over all hits. The kind starts as Bullet, so it says something only once hits
  // is above zero.
  float taken = 0;
  int hits = 0;
  DamageKind lastKind = DamageKind::Bullet;
  bool TakeDamage(const DamageInfo& hit) override {
    taken += hit.amount;
    ++hits;
    lastKind = hit.kind;
    // Each hit is accepted, whatever its amount. There is no health to run out, so a target stays
    // in place for the whole test.
    return true;
  }
};

class FpsWorld : public ::testing::Test {
 protected:
  // The input feed, the preferences and the screen size are static, so they are set here to a
  // known state. Otherwise a button held or a setting saved by an earlier test could leak into
  // this one.
  FpsWorld() {
    engine::Log::SetEcho(false);
    engine::InputFeed::Reset();
    engine::Prefs::Use(std::make_unique<engine::MemoryPrefs>());
    engine::Screen::SetSize(1280, 720);
    world.AddSystem(std::make_unique<engine::InputSystem>());
    auto* floor = engine::GameObject::Create("Floor")->AddComponent<engine::BoxCollider>();
    floor->SetSize({200, 1, 200});
    // The box is one unit thick and its centre is half a unit down, which puts the top of the
    // floor at y = 0.
    floor->SetCenter({0, -0.5f, 0});
  }
  // This body runs before the members are destroyed, so the feed is cleared and the in-memory
  // store let go while the world still exists.
  ~FpsWorld() override {
    engine::InputFeed::Reset();
    engine::Prefs::Use(nullptr);
  }

  // The mission first (it registers when it wakes), then the player on the floor.
  void Build(PlayerRigOptions o = {}) {
    mission = engine::GameObject::Create("Mission")->AddComponent<RecordingMission>();
    // Set on the fixture's own copy of the options, overriding whatever the caller passed for it.
    o.carryAll = true;
    rig = PlayerRig::Build(o);
    Step(30);  // settles on the floor
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
  }
  // Rounds to the nearest whole frame: 0.33 s is 19.8 frames and becomes 20.
  void StepSeconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  // The button stays down until it is set to false. Step the world after a change so that the
  // components get to see it.
  static void Hold(const std::string& name, bool down) { engine::InputFeed::SetButton(name, down); }
  // Presses and lets go over two frames.
  void Tap(const std::string& name) {
    Hold(name, true);
    // This frame lets the game see the button down before it is released. The step after the
    // release does the same for the button going up, so a second Tap counts as a new press.
    Step();
    Hold(name, false);
    Step();
  }
  engine::Vector3 Feet() const { return rig.playerObj->transform()->position(); }
  // Call Build first. Until then the rig is only default-made and has no switcher to ask.
  FPSWeapon* Gun() const { return rig.switcher->CurrentWeaponComponent(); }
  static Target* Wall(const std::string& name, engine::Vector3 at, engine::Vector3 size) {
    engine::GameObject* g = engine::GameObject::Create(name);
    // The position is the centre of the box, so a wall standing on the floor needs a y of half its
    // height.
    g->transform()->SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->SetSize(size);
    return g->AddComponent<Target>();
  }

  engine::World world;
  // Null until Build. This pointer and those in rig refer to objects living in the world above, so
  // they must not be used beyond it.
  RecordingMission* mission = nullptr;
  PlayerRig rig;
};

}  // namespace kits::fps::test
