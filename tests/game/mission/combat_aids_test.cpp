// Auto-fire (fires only at a living soldier tagged "enemy" within range, with the first active
// weapon in its order, and stops the frame auto-fire is switched off), the uniforms by mode
// and the rifle's finish by the selected weapon.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "game/mission/appearance.h"
#include "game/mission/auto_fire.h"
#include "game/mission/gameplay.h"
#include "kits/soldier/soldier_target.h"

namespace outpost {

// A weapon's fire operation, counted.
class CountingWeapon : public engine::Component {
  OUTPOST_COMPONENT(CountingWeapon, engine::Component)
 public:
  int fired = 0;
  void Fire() { ++fired; }
  // The code under test cannot know this type, which exists only here, so the operation is
  // registered under the name "Fire" to be reachable through the weapon's game object.
  static void Reflect(engine::Reflector<CountingWeapon>& r) { r.Op("Fire", &CountingWeapon::Fire); }
};

// Stands in for a soldier through the SoldierTarget interface, so a test can kill or revive it by
// setting a flag.
class TargetSoldier : public engine::Component, public kits::SoldierTarget {
  OUTPOST_COMPONENT(TargetSoldier, engine::Component)
 public:
  bool killed = false;
  bool SoldierKilled() const override { return killed; }
};

namespace {

using engine::GameObject;
using engine::Prefs;
using engine::Vector3;

// Builds a mission scene around whatever objects a test adds. Its own store keeps "mode" and
// "weapon" from carrying over between tests.
class MissionSceneTest : public ::testing::Test {
 protected:
  MissionSceneTest() {
    engine::Log::SetEcho(false);
    Prefs::Use(std::make_unique<engine::MemoryPrefs>());
  }
  ~MissionSceneTest() override { Prefs::Use(nullptr); }
  void Load(std::function<void()> build) {
    // The builder is captured by value because the scene list keeps it after this call returns.
    // The mission object is created before the test's own objects.
    engine::SceneManager::SetBuildList({{"GamePlay", [build] {
                                           GameObject::Create("Mission")->AddComponent<Gameplay>();
                                           build();
                                         }}});
    engine::SceneManager::LoadNow(0);
    // Starts run here, so a test can check their results without stepping a frame.
    world.RunStartsNow();
  }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) world.Step(1.0 / 60);
  }
  engine::World world;
};

class AutoFireTest : public MissionSceneTest {
 protected:
  // Sets up a case in which every condition for firing holds; each test then takes conditions
  // away.
  void SetUp() override {
    Load([this] {
      GameObject* eye = GameObject::Create("Eye");
      aim = eye->AddComponent<AutoFire>();
      // The order of this list gives the indexes for Fired: 0 is MP5, 1 Ak47, 2 Sniper and 3 M4.
      for (const char* n : {"MP5", "Ak47", "Sniper", "M4"}) {
        GameObject* w = GameObject::Create(n);
        weapons.push_back(w->AddComponent<CountingWeapon>());
      }
      aim->MP5 = weapons[0]->gameObject();
      aim->Ak47 = weapons[1]->gameObject();
      aim->Sniper = weapons[2]->gameObject();
      aim->M4 = weapons[3]->gameObject();
      GameObject* s = GameObject::Create("Soldier");
      s->tag = "enemy";
      // The eye stays at the origin, so the soldier is about 20 units ahead of it, well within
      // range. The collider gives the aim something to hit.
      s->transform()->SetPosition({0, 0, 20});
      s->AddComponent<engine::BoxCollider>();
      soldier = s->AddComponent<TargetSoldier>();
    });
    // The switch belongs to the mission object, so it can only be set once Load has created that
    // object.
    Gameplay::ins->AutoFire = true;
  }
  int Fired(int k) const { return weapons[static_cast<size_t>(k)]->fired; }
  AutoFire* aim = nullptr;
  std::vector<CountingWeapon*> weapons;
  TargetSoldier* soldier = nullptr;
};

TEST_F(AutoFireTest, FiresTheFirstActiveWeaponAtALivingEnemy) {
  // One frame gives one shot, and only from the first weapon in the order although all four are
  // active.
  Frames(1);
  EXPECT_EQ(Fired(0), 1);
  EXPECT_EQ(Fired(3), 0);
  weapons[0]->gameObject()->SetActive(false);
  weapons[1]->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(Fired(2), 1) << "the sniper rifle comes before the M4";
  for (auto* w : weapons) w->gameObject()->SetActive(false);
  Frames(1);
  // One shot came from the MP5 and one from the sniper rifle; the third frame added none.
  EXPECT_EQ(aim->shots, 2) << "no weapon active: nothing fired";
}

// One condition is broken at a time and restored before the next. The shot at the end shows that
// the scene could fire all along, so each zero comes from the broken condition.
TEST_F(AutoFireTest, HoldsAtAKilledSoldierAnUntaggedOneOrOneOutOfRange) {
  soldier->killed = true;
  Frames(1);
  EXPECT_EQ(aim->shots, 0);
  soldier->killed = false;
  soldier->gameObject()->tag = "Untagged";
  Frames(1);
  EXPECT_EQ(aim->shots, 0);
  soldier->gameObject()->tag = "enemy";
  soldier->transform()->SetPosition({0, 0, 60});
  Frames(1);
  EXPECT_EQ(aim->shots, 0) << "beyond the 50 m of weaponRange";
  soldier->transform()->SetPosition({0, 0, 20});
  Frames(1);
  EXPECT_EQ(aim->shots, 1);
}

TEST_F(AutoFireTest, StopsInTheFrameTheMissionIsWon) {
  Frames(1);
  EXPECT_EQ(aim->shots, 1);
  // With a total of one, a single kill completes the mission. The target itself is still alive,
  // tagged and in range, so only the win can have stopped the firing.
  Gameplay::ins->TotalEnemy = 1;
  Gameplay::ins->Kill_Enemy();
  EXPECT_TRUE(Gameplay::ins->CompleteFlag);
  Frames(1);
  EXPECT_EQ(aim->shots, 1);
}

// [SECTION] Looks

struct Looks {
  engine::Renderer* torso = nullptr;
  engine::Renderer* arm = nullptr;
  engine::Renderer* rifle = nullptr;
};

// The name is what the tests compare, through Slot, to tell which material a renderer ended up
// with.
std::shared_ptr<engine::Material> Mat(const char* name) {
  return engine::Material::Create(engine::Color::white, name);
}

class LooksTest : public MissionSceneTest {
 protected:
  // Two soldiers with costumes, and a rifle with the three finishes.
  void Build(int mode, int weapon) {
    // Both choices are stored before the scene loads, because the costumes and the rifle's finish
    // are already applied when Load returns.
    Prefs::SetInt("mode", mode);
    Prefs::SetInt("weapon", weapon);
    Load([this] {
      for (int s = 0; s < 2; ++s) {
        GameObject* body = GameObject::Create("Soldier");
        auto uniform = Mat("scene uniform");
        // Slot 0 is the uniform, slot 1 the gear and slot 2 the skin. Both parts of a body start
        // with the same list, so any difference between them later comes from the costume.
        const engine::Renderer::MaterialList slots{uniform, Mat("gear"), Mat("skin")};
        Looks l;
        for (const char* part : {"Torso", "Arm"}) {
          GameObject* p = GameObject::Create(part, body->transform());
          auto* r = p->AddComponent<engine::Renderer>();
          r->SetSharedMaterials(slots);
          (std::string(part) == "Torso" ? l.torso : l.arm) = r;
        }
        auto* c = body->AddComponent<CostumeSet1>();
        for (int k = 0; k < 6; ++k) {
          // The digit in a name is its index in the list, so "u1" with "g1" shows that the second
          // entry was taken from each list.
          c->theNewMaterial.push_back(Mat(("u" + std::to_string(k)).c_str()));
          c->theNewMaterial2.push_back(Mat(("g" + std::to_string(k)).c_str()));
        }
        soldiers.push_back(l);
      }
      GameObject* rifle = GameObject::Create("Rifle");
      rifleRenderer = rifle->AddComponent<engine::Renderer>();
      rifleRenderer->SetSharedMaterials({Mat("scene finish"), Mat("metal")});
      auto* finish = rifle->AddComponent<ChangeMaterial>();
      // The names start at 3, so weapon 5 is expected to wear the last of the three finishes.
      finish->theNewMaterial = {Mat("finish3"), Mat("finish4"), Mat("finish5")};
    });
  }
  static std::string Slot(engine::Renderer* r, int k) {
    return r->sharedMaterials()[static_cast<size_t>(k)]->name;
  }
  std::vector<Looks> soldiers;
  engine::Renderer* rifleRenderer = nullptr;
};

TEST_F(LooksTest, TheSquadModesWearTheSecondUniformWholeBody) {
  Build(3, 0);
  for (const Looks& l : soldiers) {
    EXPECT_EQ(Slot(l.torso, 0), "u1");
    EXPECT_EQ(Slot(l.torso, 1), "g1");
    EXPECT_EQ(Slot(l.arm, 0), "u1") << "every part of the body";
    EXPECT_EQ(Slot(l.torso, 2), "skin") << "other slots keep theirs";
  }
  EXPECT_EQ(Slot(rifleRenderer, 0), "scene finish") << "weapon 0 keeps the rifle's own finish";
}

TEST_F(LooksTest, OtherModesDrawUniformsAndTheRifleShowsItsModel) {
  Build(2, 5);
  EXPECT_EQ(Slot(rifleRenderer, 0), "finish5");
  EXPECT_EQ(Slot(rifleRenderer, 1), "metal");
  // The draw is random, so the test checks what holds for any draw: the scene's uniform is gone
  // and the torso and arm match.
  EXPECT_NE(Slot(soldiers[0].torso, 0), "scene uniform");
  EXPECT_EQ(Slot(soldiers[0].torso, 0), Slot(soldiers[0].arm, 0));
  // Over several builds the draws differ from soldier to soldier at least once.
  bool differ = Slot(soldiers[0].torso, 0) != Slot(soldiers[1].torso, 0);
  // Two soldiers may draw alike by chance. If six uniforms were equally likely, a match in the
  // first build and all eight repeats would happen about once in ten million runs.
  for (int k = 0; k < 8 && !differ; ++k) {
    // Build appends to this list, so without clearing it the first two entries would still be the
    // renderers of the earlier scene.
    soldiers.clear();
    Build(2, 5);
    differ = Slot(soldiers[0].torso, 0) != Slot(soldiers[1].torso, 0);
  }
  EXPECT_TRUE(differ);
}

}  // namespace
}  // namespace outpost
