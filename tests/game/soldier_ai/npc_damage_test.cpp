// The NPC damage component: the retaliation rule below 0.65 of the hit points and its
// exceptions, and death (the event, the lists, the body).
#include "kits/fps/npc_spawner.h"
#include "soldier_fixture.h"

namespace outpost::test {
namespace {

using kits::fps::DamageInfo;
using kits::fps::DamageKind;

// Counts the death events it is told of.
class DeathCounter : public engine::Component {
  OUTPOST_COMPONENT(DeathCounter, engine::Component)

 public:
  int deaths = 0;
  void Died() { ++deaths; }
  // Makes Died callable by name. The string has to match the one given to AddCall in the death
  // test, or the event would not find the method.
  static void Reflect(engine::Reflector<DeathCounter>& r) { r.Op("Died", &DeathCounter::Died); }
};

// Puts the rival and the friend 40 m to either side of the victim and the player 40 m behind it.
// Hits are handed straight to the damage component, so nobody has to aim or fire and each test
// picks the attacker itself.
class Damage : public SoldierWorld {
 protected:
  void SetUp() override {
    Ground({0, 0, -40});
    victim = Soldier("Victim", 1, {0, 0, 0});
    rival = Soldier("Rival", 2, {40, 0, 0});
    friendly = Soldier("Friend", 1, {-40, 0, 0});
    StepSeconds(1.2f);  // past the first second, when nothing is looked at
  }
  // A hit of amount from attacker, with the victim's hit points set to before first.
  void Hit(float before, engine::GameObject* attacker, float amount = 5,
           DamageKind kind = DamageKind::Bullet) {
    // The rule looks at the hit points before the hit. With 65 of 100 and a hit of 5, the victim
    // ends at 60, below 0.65, and still must not turn on the attacker, while starting from 64 it
    // does.
    victim->DamageComponent->hitPoints = before;
    DamageInfo hit;
    hit.amount = amount;
    hit.kind = kind;
    hit.attacker = attacker;
    hit.point = victim->transform()->position() + engine::Vector3::up;
    victim->DamageComponent->TakeDamage(hit);
  }
  AI *victim, *rival, *friendly;
};

// Two rows at the threshold, 65 and 64, fix the limit. The rows from the blast on start at 40,
// well below it, and each has one reason not to turn: the kind of damage, the attacker or a single
// flag.
TEST_F(Damage, BelowTwoThirdsItTurnsOnWhoeverHurtsIt) {
  engine::GameObject* player = rig.playerObj;
  struct Case {
    const char* what;
    float before;
    engine::GameObject* attacker;
    DamageKind kind;
    bool hunting, alreadyDamaged, ignoreFriendlyFire;
    AI* targetAI;  // the soldier it turns on, if any
    bool turnsOnPlayer;
  } cases[] = {
      {"at full health", 100, player, DamageKind::Bullet, false, false, false, nullptr, false},
      {"at exactly 0.65", 65, player, DamageKind::Bullet, false, false, false, nullptr, false},
      {"below 0.65, the player", 64, player, DamageKind::Bullet, false, false, false, nullptr,
       true},
      {"below 0.65, a rival", 64, nullptr, DamageKind::Bullet, false, false, false, nullptr, false},
      {"a blast", 40, player, DamageKind::Explosion, false, false, false, nullptr, false},
      {"nobody known", 40, nullptr, DamageKind::Bullet, false, false, false, nullptr, false},
      {"hunting", 40, player, DamageKind::Bullet, true, false, false, nullptr, false},
      {"already damaged", 40, player, DamageKind::Bullet, false, true, false, nullptr, false},
      {"ignoring friendly fire", 40, player, DamageKind::Bullet, false, false, true, nullptr,
       false},
      {"a soldier of its own side", 40, nullptr, DamageKind::Bullet, false, false, false, nullptr,
       false},
  };
  // Rows 3 and 9 get their soldiers by index, counted from 0, so a row added or moved above them
  // has to shift these numbers too.
  cases[3].attacker = rival->gameObject();
  cases[3].targetAI = rival;
  cases[9].attacker = friendly->gameObject();
  for (const Case& c : cases) {
    // The victim is shared by all the cases, so what the last hit left must go. Above all, damaged
    // left set would keep the next case from turning at all.
    victim->target = nullptr;
    victim->TargetAIComponent = nullptr;
    victim->playerAttacked = false;
    victim->damaged = c.alreadyDamaged;
    victim->huntPlayer = c.hunting;
    victim->ignoreFriendlyFire = c.ignoreFriendlyFire;
    // Set far in the past, so that a hit that failed to note its time would show in the check
    // below.
    victim->attackedTime = -16;
    Hit(c.before, c.attacker, 5, c.kind);
    EXPECT_FLOAT_EQ(victim->attackedTime, Now()) << c.what << ": every hit is noted";
    const bool turned = c.turnsOnPlayer || c.targetAI;
    // A victim that was already damaged keeps the flag though it does not turn, so the flag alone
    // does not prove that this hit caused a reaction.
    EXPECT_EQ(victim->damaged, turned || c.alreadyDamaged) << c.what;
    EXPECT_EQ(victim->playerAttacked, c.turnsOnPlayer) << c.what;
    if (c.turnsOnPlayer) {
      EXPECT_TRUE(victim->target == player->transform()) << c.what;
      EXPECT_FLOAT_EQ(victim->targetEyeHeight, 1.8f * 0.25f) << c.what;
    }
    if (c.targetAI) {
      EXPECT_TRUE(victim->TargetAIComponent == c.targetAI) << c.what;
      EXPECT_TRUE(victim->target == c.targetAI->transform()) << c.what;
      // A soldier is aimed at by its own eye height, where the player gets the fixed 0.45 checked
      // above.
      EXPECT_FLOAT_EQ(victim->targetEyeHeight, c.targetAI->eyeHeight) << c.what;
    }
    if (!turned) {
      EXPECT_FALSE(victim->target) << c.what;
    }
  }
}

// Everything up to the wait for the body is checked without a single Step after the hit, so death
// has to do all of it inside TakeDamage: raise the event, leave both lists, and switch off the
// soldier, its agent, its attack and its colliders.
TEST_F(Damage, DeathEndsTheSoldierAndLeavesTheListsAndTheBodyGoesLater) {
  auto* counter = engine::GameObject::Create("Listener")->AddComponent<DeathCounter>();
  kits::fps::NPCDamage* health = victim->DamageComponent.get();
  health->deathEvent.AddCall(counter, "Died");
  health->removeBodyAfter = 3;
  auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<kits::fps::NPCSpawner>();
  // The link is made by hand in both directions. The victim needs its spawner to be taken off that
  // list when it dies.
  victim->SpawnerComponent = spawner;
  spawner->spawnedNpcs.emplace_back(victim);
  ASSERT_TRUE(registry->Contains(victim));
  // More damage than the 10 hit points left, so the death must also work when the hit overshoots
  // zero.
  Hit(10, rival->gameObject(), 25);
  EXPECT_TRUE(health->dead);
  EXPECT_EQ(counter->deaths, 1);
  EXPECT_FALSE(registry->Contains(victim));
  EXPECT_TRUE(spawner->spawnedNpcs.empty());
  EXPECT_FALSE(victim->enabled());
  EXPECT_FALSE(victim->agent->enabled());
  EXPECT_FALSE(victim->AttackComponent->enabled());
  // Passing true takes in inactive children too, so a collider on a hidden part is also checked.
  for (auto* c : victim->gameObject()->GetComponentsInChildren<engine::Collider>(true))
    EXPECT_FALSE(c->enabled()) << "shots pass over the body";
  EXPECT_TRUE(victim->AnimatorComponent->GetBool("Dead"));
  EXPECT_TRUE(engine::Log::Contains("npc: Victim died (hit by Rival)"));
  // A second hit on the body counts for nothing.
  EXPECT_FALSE(health->TakeDamage(DamageInfo{5}));
  EXPECT_EQ(counter->deaths, 1);
  // A soldier that had it as its target drops it at its next look.
  rival->SetTarget(victim->transform(), victim, victim->eyeHeight);
  rival->CanSeeTarget();
  EXPECT_FALSE(rival->target);
  // Held as a Ref because it is read after the body is destroyed, when it must test false.
  engine::Ref<engine::GameObject> body = victim->gameObject();
  // With removeBodyAfter at 3, the body is still there after 2.5 s and gone after 3.5 s, so the
  // delay is pinned from both sides.
  StepSeconds(2.5f);
  EXPECT_TRUE(body);
  StepSeconds(1);
  EXPECT_FALSE(body);
}

}  // namespace
}  // namespace outpost::test
