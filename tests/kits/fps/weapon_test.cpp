// Weapons: the fire rate held over a second, the magazine running dry into a reload, rounds per
// reload, semi-automatic pulls, the ready time after a switch, hits and the hit marker, the
// spread opening and closing, melee, and the arming rules by the progress keys.
#include "fps_fixture.h"

namespace kits::fps::test {
namespace {

using engine::Prefs;
using engine::Vector3;
using Weapons = FpsWorld;

TEST_F(Weapons, HoldingTheTriggerKeepsTheFireRateAndEmptiesTheMagazineIntoAReload) {
  Build();
  rig.switcher->SelectWeapon(slots::kM4);
  StepSeconds(1);  // ready after the switch
  FPSWeapon* gun = Gun();
  // The numbers are set here so that the timing below can be worked out: 30 rounds at 0.1 s last
  // about 3 s, and the reload takes 1.5 s more.
  gun->fireRate = 0.1f;
  gun->SetMagazine(30);
  gun->reloadTime = 1.5f;
  Hold("Fire1", true);
  StepSeconds(1);
  EXPECT_NEAR(gun->shotsFired, 10, 1) << "ten a second at 0.1 s";
  EXPECT_EQ(gun->bulletsLeft, 30 - gun->shotsFired);
  // At 3.5 s in all, the magazine ran dry about half a second ago and the reload the held trigger
  // began is still under way, so the rounds have not come in yet.
  StepSeconds(2.5f);
  EXPECT_EQ(gun->shotsFired, 30);
  EXPECT_TRUE(gun->reloading) << "pulling on an empty magazine reloads it";
  EXPECT_EQ(gun->bulletsLeft, 0);
  // The trigger is let go before the reload ends, or the gun would fire from the new magazine and
  // the count of 30 would not hold. 1.6 s covers a whole reload, whenever it began.
  Hold("Fire1", false);
  StepSeconds(1.6f);
  EXPECT_FALSE(gun->reloading);
  EXPECT_EQ(gun->bulletsLeft, 30);
}

TEST_F(Weapons, AReloadLoadsItsRoundsWithinTheMagazineAndNotWhileFull) {
  Build();
  rig.switcher->SelectWeapon(slots::kSniper);
  StepSeconds(1);
  FPSWeapon* gun = Gun();
  // The values make both outcomes show: the first reload goes from 2 to 4, the second would reach
  // 6 and is cut to 5.
  gun->bulletsPerClip = 5;
  gun->bulletsToReload = 2;
  gun->bulletsLeft = 2;
  Tap("Reload");
  EXPECT_TRUE(gun->reloading);
  StepSeconds(gun->reloadTime + 0.1f);
  EXPECT_EQ(gun->bulletsLeft, 4);
  Tap("Reload");
  StepSeconds(gun->reloadTime + 0.1f);
  EXPECT_EQ(gun->bulletsLeft, 5) << "never past the magazine";
  Tap("Reload");
  EXPECT_FALSE(gun->reloading) << "a full magazine is not reloaded";
}

TEST_F(Weapons, SemiAutomaticFiresOncePerPullAndASwitchWaitsForTheReadyTime) {
  Build();
  rig.switcher->SelectWeapon(1);  // the pistol
  FPSWeapon* pistol = Gun();
  ASSERT_TRUE(pistol->semiAuto);
  // This pull falls within the ready time and is released before it is over, so it must not be
  // stored up and fired later.
  Hold("Fire1", true);
  StepSeconds(0.2f);
  EXPECT_EQ(pistol->shotsFired, 0) << "not ready yet after the switch";
  Hold("Fire1", false);
  StepSeconds(0.5f);
  // Held for a full second, the trigger still gives one shot; the three taps that follow are fresh
  // pulls and bring the total to 4.
  Hold("Fire1", true);
  StepSeconds(1);
  EXPECT_EQ(pistol->shotsFired, 1);
  Hold("Fire1", false);
  for (int i = 0; i < 3; ++i) {
    StepSeconds(0.2f);
    Tap("Fire1");
  }
  EXPECT_EQ(pistol->shotsFired, 4);
  Tap("Switch Weapon");
  EXPECT_NE(rig.switcher->currentWeapon, 1);
  EXPECT_NE(Gun(), pistol);
}

TEST_F(Weapons, ShotsStrikeWhatIsAimedAtAndMarkTheHit) {
  Build();
  // Centred at eye height and 3 m square, the target leaves about 1.5 m around the line of aim for
  // the spread, so each shot from the hip should land on it.
  Target* wall = Wall("Target", Feet() + Vector3{0, 1.6f, 10}, {3, 3, 0.5f});
  rig.switcher->SelectWeapon(slots::kM4);
  StepSeconds(1);
  Gun()->damage = 17;
  Hold("Fire1", true);
  StepSeconds(0.5f);
  Hold("Fire1", false);
  Step();
  // An assertion, since with no shots fired the equal counts below would pass without proving
  // anything.
  ASSERT_GT(Gun()->shotsFired, 2);
  EXPECT_EQ(wall->hits, Gun()->shotsFired) << "a wall three metres wide at ten metres";
  EXPECT_FLOAT_EQ(wall->taken, 17.0f * wall->hits);
  EXPECT_EQ(Gun()->hits, wall->hits);
  EXPECT_GT(rig.player->lastHitMarkTime, 0);
  EXPECT_GT(Gun()->shootStartTime, 0) << "soldiers hear the shot from here";
}

TEST_F(Weapons, TheSpreadOpensWithEveryShotAndClosesAtRest) {
  Build();
  rig.switcher->SelectWeapon(slots::kAk47);
  StepSeconds(1);
  FPSWeapon* gun = Gun();
  const float rest = gun->spread;
  EXPECT_NEAR(rest, gun->spreadHip, 1e-3f);
  Hold("Fire1", true);
  StepSeconds(0.5f);
  Hold("Fire1", false);
  Step();
  // Half a second of fire must open the spread clearly, yet never beyond spreadMax; left alone, it
  // settles back to the value it rested at.
  EXPECT_GT(gun->spread, rest + 2);
  EXPECT_LE(gun->spread, gun->spreadMax);
  StepSeconds(1.5f);
  EXPECT_NEAR(gun->spread, rest, 1e-3f);
  Hold("Fire2", true);
  StepSeconds(1);
  EXPECT_TRUE(rig.player->zoomed);
  EXPECT_NEAR(gun->spread, gun->spreadAim, 1e-3f) << "tight down the sights";
}

TEST_F(Weapons, AMeleeSwingStrikesOnceAndHoldsTheZoom) {
  Build();
  // The near face is 1 m ahead at eye height, within reach of the swing.
  Target* crate = Wall("Crate", Feet() + Vector3{0, 1.6f, 1.2f}, {1, 1, 0.4f});
  rig.switcher->SelectWeapon(slots::kMP5);
  StepSeconds(1);
  Tap("Melee");
  EXPECT_GT(Gun()->meleeSwingDelay, 0);
  EXPECT_FALSE(Gun()->CanZoom());
  // The swing lasts many frames but may strike only once; by now its delay has run down to zero.
  StepSeconds(1);
  EXPECT_EQ(crate->hits, 1);
  EXPECT_EQ(crate->lastKind, DamageKind::Melee);
  EXPECT_FLOAT_EQ(Gun()->meleeSwingDelay, 0);
}

// One selection in the saved keys and what the player should end up carrying. The magazines may
// name slots that are not carried, to show that tuning one weapon leaves the others alone: the Mp5
// case expects the M4 still at 30.
struct ArmingCase {
  const char* name;
  int weapon;              // "weapon"
  std::vector<int> owned;  // weapon indices owned
  int slot;                // carried
  int damage;
  std::vector<std::pair<int, int>> magazines;  // slot, rounds
};

class Arming : public FpsWorld, public ::testing::WithParamInterface<ArmingCase> {};

TEST_P(Arming, TheSelectedWeaponIsCarriedWithTheMissionsTuning) {
  const ArmingCase& c = GetParam();
  Prefs::SetInt("weapon", c.weapon);
  // Owned indices count from zero and the keys from one: index 1 sets "weapon2". The bare "weapon"
  // key holds the selection.
  for (int i : c.owned) Prefs::SetInt("weapon" + std::to_string(i + 1), 1);
  Prefs::SetInt("gernade", 6);
  mission = engine::GameObject::Create("Mission")->AddComponent<RecordingMission>();
  // Every value differs, so a mix-up shows in the result. The cases read the first four as damage
  // for the MP5, M4, AK-47 and sniper, and the rest as rounds: 21, 22 and 23 for the first three,
  // 2 for selection 3 and 7 for selection 5. Keys and mission are in place before the rig is
  // built.
  mission->tuning = {15, 17, 20, 500, 21, 22, 23, 2, 4, 7};
  rig = PlayerRig::Build({});
  Step(2);
  EXPECT_EQ(rig.switcher->currentWeapon, c.slot);
  EXPECT_EQ(rig.switcher->firstWeapon, c.slot);
  if (c.slot >= 0) {
    EXPECT_FLOAT_EQ(Gun()->damage, static_cast<float>(c.damage));
  }
  for (auto [slot, rounds] : c.magazines) {
    FPSWeapon* w = rig.switcher->WeaponAt(slot);
    SCOPED_TRACE(slot);
    EXPECT_EQ(w->bulletsPerClip, rounds);
    EXPECT_EQ(w->bulletsLeft, rounds);
    EXPECT_EQ(w->bulletsToReload, rounds);
  }
  EXPECT_EQ(rig.grenades->count, 6);
}

// Selections 3 and 5 share the sniper slot and differ in rounds; owning index 3 is enough for
// selection 5 to get its 7. Without ownership the M4 still takes the mission's damage of 17 but
// keeps 30 rounds. The unknown selection 9 falls back to slot 1 with damage 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, Arming,
    ::testing::Values(
        ArmingCase{"Mp5", 0, {}, slots::kMP5, 15, {{slots::kMP5, 21}, {slots::kM4, 30}}},
        ArmingCase{"M4Owned", 1, {1}, slots::kM4, 17, {{slots::kM4, 22}, {slots::kAk47, 30}}},
        ArmingCase{"Ak47", 2, {2}, slots::kAk47, 20, {{slots::kAk47, 23}}},
        ArmingCase{"SniperThree", 3, {3}, slots::kSniper, 500, {{slots::kSniper, 2}}},
        ArmingCase{"SniperFiveOwnedByAnother", 5, {3}, slots::kSniper, 500, {{slots::kSniper, 7}}},
        // Selected but not owned: carried, its magazine the kit's own.
        ArmingCase{"M4NotOwned", 1, {}, slots::kM4, 17, {{slots::kM4, 30}}},
        ArmingCase{"Unknown", 9, {}, 1, 25, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kits::fps::test
