// The weapons kit: switching launchers, fire rate, ammunition and reload, rounds from the pool
// that hit what is in the way but never their own aircraft, homing missiles, and blasts.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "kits/aircraft_weapons/damage_manager.h"
#include "kits/aircraft_weapons/explosion.h"
#include "kits/aircraft_weapons/object_pool.h"
#include "kits/aircraft_weapons/projectile.h"
#include "kits/aircraft_weapons/weapon_controller.h"

namespace kits {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class WeaponsTest : public ::testing::Test {
 protected:
  WeaponsTest() {
    templates = GameObject::Create("Templates");
    // The parent is switched off before it gets children, so the template round and blast are
    // inactive in the hierarchy and do not fly or run out themselves. The objects seen in play are
    // copies of them.
    templates->SetActive(false);
    blast = GameObject::Create("Blast", templates->transform());
    blast->AddComponent<Explosion>()->LifeTime = 0.5f;
    round = GameObject::Create("Round", templates->transform());
    // At 500 units a second for one second a round reaches 500 units, well past the targets placed
    // 200 units ahead.
    auto* p = round->AddComponent<Projectile>();
    p->Damage = 30;
    p->Speed = 500;
    p->LifeTime = 1;
    p->HitEffect = blast;
  }
  void Frames(int n) {
    // Each frame is 0.02 s, so 50 frames make one second. The frame counts in the tests are chosen
    // from that.
    for (int i = 0; i < n; ++i) world.Step(0.02f);
  }
  // A target with hit points and a 10-unit box.
  static DamageManager* Target(const std::string& name, Vector3 at, int hp = 100) {
    GameObject* g = GameObject::Create(name);
    g->tag = "Enemy";
    g->transform()->SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->SetSize({10, 10, 10});
    auto* d = g->AddComponent<DamageManager>();
    d->HP = hp;
    return d;
  }
  // An aircraft of its own (collider included) carrying launchers.
  GameObject* Shooter(int launchers) {
    GameObject* a = GameObject::Create("Shooter");
    // The launchers sit at the middle of this box, so each round starts inside its own aircraft's
    // collider and must ignore it to get out.
    a->AddComponent<engine::BoxCollider>()->SetSize({8, 2, 10});
    for (int i = 0; i < launchers; ++i) {
      auto* l = GameObject::Create("Launcher" + std::to_string(i), a->transform())
                    ->AddComponent<WeaponLauncher>();
      l->Missile = round;
      l->FireRate = 0.1f;
      l->Ammo = l->AmmoMax = 3;
      l->ReloadTime = 1;
    }
    // Added last, when the launchers are already children. Tests ask for the current weapon
    // straight after this, before a frame has run.
    a->AddComponent<WeaponController>();
    return a;
  }

  // Create takes no world argument, so a world must exist first. As a member it is built before
  // the constructor's body makes the templates.
  engine::World world;
  GameObject* templates = nullptr;
  GameObject* blast = nullptr;
  GameObject* round = nullptr;
};

TEST_F(WeaponsTest, SwitchingWrapsAndMarksOnlyTheCurrentLauncher) {
  WeaponController* w = Shooter(3)->GetComponent<WeaponController>();
  Frames(1);
  ASSERT_EQ(w->WeaponCount(), 3);
  EXPECT_TRUE(w->WeaponLists[0]->OnActive);
  // With three launchers the index goes 0, 1, 2 and back to 0.
  w->SwitchWeapon();
  w->SwitchWeapon();
  EXPECT_EQ(w->CurrentWeapon, 2);
  w->SwitchWeapon();
  EXPECT_EQ(w->CurrentWeapon, 0);
  EXPECT_TRUE(w->WeaponLists[0]->OnActive);
  EXPECT_FALSE(w->WeaponLists[2]->OnActive);
  w->LaunchWeapon(1);
  EXPECT_EQ(w->CurrentWeapon, 1);
  EXPECT_EQ(w->WeaponLists[1]->Ammo, 2) << "made current, then fired";
  w->LaunchWeapon(7);
  EXPECT_EQ(w->GetCurrentWeapon(), nullptr) << "past the list: nothing to fire";
  // A controller without launchers must accept both calls, and its index stays at 0 because there
  // is nothing to wrap around.
  WeaponController* none = GameObject::Create("Bare")->AddComponent<WeaponController>();
  none->LaunchWeapon();
  none->SwitchWeapon();
  EXPECT_EQ(none->CurrentWeapon, 0);
}

TEST_F(WeaponsTest, FireRateAmmunitionAndReload) {
  WeaponLauncher* l = Shooter(1)->GetComponent<WeaponController>()->GetCurrentWeapon();
  Frames(1);
  l->Shoot();
  l->Shoot();  // within the fire rate
  EXPECT_EQ(l->Ammo, 2);
  // Six frames are 0.12 s, just past the fire rate of 0.1 s, so each of the next shots counts. The
  // third one empties the launcher and starts the reload.
  Frames(6);
  l->Shoot();
  Frames(6);
  l->Shoot();
  EXPECT_EQ(l->Ammo, 0);
  EXPECT_TRUE(l->Reloading());
  // Five frames are 0.1 s of the one-second reload, hence the 0.1 read below: the value is the
  // part already done. The 46 frames that follow bring the total to 1.02 s, which fills the
  // launcher and returns the value to 0.
  Frames(5);
  l->Shoot();
  EXPECT_EQ(l->Ammo, 0) << "nothing while reloading";
  EXPECT_NEAR(l->ReloadingProcess(), 0.1f, 1e-3f);
  Frames(46);
  EXPECT_EQ(l->Ammo, 3);
  EXPECT_FLOAT_EQ(l->ReloadingProcess(), 0);
  l->InfinityAmmo = true;
  for (int i = 0; i < 10; ++i) {
    l->Shoot();
    Frames(6);
  }
  EXPECT_EQ(l->Ammo, 3);
}

TEST_F(WeaponsTest, RoundsHitWhatIsAheadForTheirOwnerAndNeverTheShooter) {
  GameObject* shooter = Shooter(1);
  DamageManager* target = Target("Target", {0, 0, 200});
  Frames(1);
  shooter->GetComponent<WeaponController>()->LaunchWeapon();
  // A round covers 10 units a frame and the near face of the target is at 195, so it arrives after
  // about 20 of the 30 frames and takes 30 of the 100 points. A free count of 1 after the second
  // shot as well means that no second copy was made.
  Frames(30);
  EXPECT_EQ(target->HP, 70);
  EXPECT_EQ(target->LatestHit.get(), shooter);
  EXPECT_EQ(ObjectPool::FreeCount(round), 1) << "the round went back to the pool";
  shooter->GetComponent<WeaponController>()->LaunchWeapon();
  Frames(30);
  EXPECT_EQ(target->HP, 40);
  EXPECT_EQ(ObjectPool::FreeCount(round), 1) << "and was used again";
}

TEST_F(WeaponsTest, ARoundThatMissesGoesBackAtTheEndOfItsLife) {
  GameObject* shooter = Shooter(1);
  // Turned right round, the aircraft fires away from the target. After 40 frames, or 0.8 s, the
  // round is still in flight. After 60, or 1.2 s, its one-second life is over and it is back in
  // the pool.
  shooter->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
  DamageManager* target = Target("Target", {0, 0, 200});
  Frames(1);
  shooter->GetComponent<WeaponController>()->LaunchWeapon();
  Frames(40);
  EXPECT_EQ(ObjectPool::FreeCount(round), 0);
  Frames(20);
  EXPECT_EQ(ObjectPool::FreeCount(round), 1);
  EXPECT_EQ(target->HP, 100);
}

TEST_F(WeaponsTest, HomingMissilesTurnOntoTheLockedTarget) {
  // Changes the template itself before anything is fired, so the round copied from it flies with
  // these values.
  auto* p = round->GetComponent<Projectile>();
  p->TurnRate = 90;
  p->Speed = 150;
  p->Proximity = 4;
  p->LifeTime = 4;
  GameObject* shooter = Shooter(1);
  WeaponLauncher* l = shooter->GetComponent<WeaponController>()->GetCurrentWeapon();
  l->Seeker = true;
  l->AimDirection = 0.5f;
  DamageManager* target = Target("Target", {150, 0, 300});  // 26.6 degrees to the right
  // At 100 units this one is much nearer than the other, about 335 away, yet it must not be chosen
  // because it lies behind the launcher.
  Target("Behind", {0, 0, -100});
  Frames(1);
  l->Shoot();
  EXPECT_EQ(l->Target.get(), target->gameObject());
  // The straight way takes about 2.2 s at 150 units a second. Three seconds leave room for the
  // turn and stay within the round's life of four.
  Frames(150);
  EXPECT_EQ(target->HP, 70);
}

TEST_F(WeaponsTest, DeathLeavesOneBlastSendsOnDeadAndRemovesTheObject) {
  DamageManager* d = Target("Wreck", {0, 50, 0}, 10);
  d->Effect = blast;
  auto* body = d->gameObject()->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  Frames(1);
  body->SetVelocity({0, 0, 40});
  d->ApplyDamage(10, nullptr);
  // The first call already used up all 10 points. This second one in the same frame must not set
  // off another blast, which the final free count of 1 confirms, since two copies would leave 2.
  d->ApplyDamage(10, nullptr);
  Frames(1);
  EXPECT_EQ(GameObject::Find("Wreck"), nullptr);
  auto* fx = GameObject::Find("Blast(Clone)");
  ASSERT_NE(fx, nullptr);
  EXPECT_GT(fx->GetComponent<Explosion>()->velocity.z, 30) << "drifts on with the wreck";
  // Thirty frames are 0.6 s, a little more than the blast's life of 0.5 s.
  Frames(30);
  EXPECT_EQ(GameObject::Find("Blast(Clone)"), nullptr) << "gone after its life";
  EXPECT_EQ(ObjectPool::FreeCount(blast), 1);
}

}  // namespace
}  // namespace kits
