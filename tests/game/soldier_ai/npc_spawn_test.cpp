// Spawners and trigger volumes: a hunter spawner woken by an activation trigger, a spawner
// that sends its soldiers to a rally point on their route, soldiers placed inactive and woken by
// a trigger, and a chain of move triggers.
#include "kits/fps/npc_spawner.h"
#include "kits/fps/npc_triggers.h"
#include "soldier_fixture.h"

namespace outpost::test {
namespace {

using engine::Vector3;

// A trigger volume of the kit.
template <class T>
T* Volume(const std::string& name, Vector3 centre, Vector3 size = {4, 3, 4}) {
  // The default size suits a centre 1.5 m up: 3 m tall, it stands on the floor and reaches 2 m
  // each way along x and z. One at z = 10 therefore covers z 8 to 12.
  return kits::fps::TriggerVolume(name, centre, size)->AddComponent<T>();
}

// Builds spawners that are fully set up before they first wake. The tests adjust the remaining
// fields, then switch the object on directly or through a trigger, and read the results from the
// spawner's counters and its list of soldiers.
class Spawning : public SoldierWorld {
 protected:
  // An inactive enemy template and a spawner of it (inactive too, until switched on).
  kits::fps::NPCSpawner* Spawner(Vector3 at, bool hunt) {
    // The template stays inactive, so it takes no part in the fight itself; z = -48 is still on
    // the 100 m floor, which ends at -50.
    AI* prefab = Soldier("Hunter", 2, {0, 0, -48}, 0, false);
    engine::GameObject* g = engine::GameObject::Create("Spawner");
    g->transform()->SetPosition(at);
    // Switched off before the component is added, so the fields below are in place by the time the
    // spawner first runs.
    g->SetActive(false);
    auto* s = g->AddComponent<kits::fps::NPCSpawner>();
    s->npcPrefab = prefab->gameObject();
    s->huntPlayer = hunt;
    s->spawnDelay = 0.2f;
    s->spawnInterval = 1;
    s->maxAlive = 2;
    return s;
  }
};

TEST_F(Spawning, AnActivationTriggerWakesAHunterSpawner) {
  Ground({0, 0, 0});
  // Enough hit points for the player to outlast the hunters' fire; a dead player would no longer
  // serve as their target.
  rig.player->maximumHitPoints = rig.player->hitPoints = 1e9f;
  kits::fps::NPCSpawner* spawner = Spawner({0, 0, 35}, true);
  auto* trigger = Volume<kits::fps::NPCActivationTrigger>("Gate", {0, 1.5f, 10});
  trigger->objectsToActivate.emplace_back(spawner->gameObject());
  StepSeconds(2);
  // The player at z = 0 is outside the volume, which begins at z = 8. Two seconds is ten times the
  // spawn delay, so a spawner that was awake would show up here.
  EXPECT_EQ(spawner->spawnCount, 0) << "asleep until the player comes";
  rig.walker->Teleport({0, 0, 10});
  StepSeconds(0.2f);
  EXPECT_TRUE(trigger->triggered);
  EXPECT_TRUE(spawner->gameObject()->activeSelf());
  // A delay of 0.2 s and an interval of 1 s leave time for more than two spawns, so a count of 2
  // shows maxAlive holding the rest back.
  StepSeconds(4);
  EXPECT_EQ(spawner->spawnCount, 2) << "no more than two alive at once";
  ASSERT_EQ(spawner->aliveCount(), 2);
  for (const auto& n : spawner->spawnedNpcs) {
    AI* a = engine::ComponentCast<AI>(n.get());
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->spawned);
    EXPECT_TRUE(a->huntPlayer);
    EXPECT_EQ(a->factionNum, 2);
    EXPECT_TRUE(a->SpawnerComponent == spawner);
    EXPECT_FALSE(a->walkOnPatrol);
    EXPECT_FALSE(a->standWatch);
    EXPECT_TRUE(a->target == rig.playerObj->transform());
    EXPECT_TRUE(registry->Contains(a));
    // The spawner at z = 35 is 25 m from the player at z = 10, so a smaller distance means the
    // soldier has closed in.
    EXPECT_LT(Flat(a->transform()->position(), PlayerAt()), 25) << "they run at the player";
  }
  // One dies: it leaves the spawner, and another takes its place.
  AI* first = engine::ComponentCast<AI>(spawner->spawnedNpcs.front().get());
  // No step follows before the count is read: the death must lower aliveCount within the call
  // itself.
  first->DamageComponent->ApplyDamage(1000);
  EXPECT_EQ(spawner->aliveCount(), 1);
  // Longer than the 1 s interval, so the free place can be filled. spawnCount is a running total
  // and reaches 3, while aliveCount returns to 2.
  StepSeconds(1.5f);
  EXPECT_EQ(spawner->aliveCount(), 2);
  EXPECT_EQ(spawner->spawnCount, 3);
}

TEST_F(Spawning, ASpawnerSendsItsSoldiersToTheRallyPointOnTheRoute) {
  Ground({0, 0, -45});
  kits::fps::NPCSpawner* spawner = Spawner({-20, 0, 0}, false);
  spawner->waypointGroup = Route("Route", {{-20, 0, 10}, {0, 0, 10}, {20, 0, 10}});
  // Index 1 is the middle point, {0, 0, 10}. Point 0 lies nearer the spawner, so choosing the
  // nearest or the first point would fail the check below.
  spawner->firstWaypoint = 1;
  spawner->maxAlive = 1;
  spawner->gameObject()->SetActive(true);
  StepSeconds(0.5f);
  ASSERT_EQ(spawner->aliveCount(), 1);
  AI* a = engine::ComponentCast<AI>(spawner->spawnedNpcs.front().get());
  EXPECT_TRUE(a->orderedMove);
  EXPECT_NEAR(Flat(a->startPosition, {0, 0, 10}), 0, 1e-4f) << "list index firstWaypoint";
  StepSeconds(12);
  // The soldier may stop once within pickNextDestDist of its goal; 0.3 m is slack on top. It has
  // about 22 m to cover from the spawner.
  EXPECT_LT(Flat(a->transform()->position(), {0, 0, 10}), a->pickNextDestDist + 0.3f);
}

TEST_F(Spawning, ATemplateWithoutABrainIsReportedAndNothingSpawns) {
  Ground();
  engine::GameObject* g = engine::GameObject::Create("Spawner");
  g->SetActive(false);
  auto* s = g->AddComponent<kits::fps::NPCSpawner>();
  // The crate has a collider but no AI component, and sits 10 m below the floor, out of the way.
  s->npcPrefab = Block("Crate", {0, -10, 0}, {1, 1, 1});
  g->SetActive(true);
  StepSeconds(2);
  EXPECT_EQ(s->spawnCount, 0);
  // The fixture's constructor clears the log, so a message from an earlier test cannot satisfy
  // this.
  EXPECT_TRUE(engine::Log::Contains("no soldier template"));
}

TEST_F(SoldierWorld, ASoldierPlacedAsleepWakesWhenThePlayerCrossesTheTrigger) {
  Ground();
  AI* sleeper = Soldier("Sleeper", 2, {0, 0, 40}, 180, false);
  auto* trigger = Volume<kits::fps::NPCActivationTrigger>("Tripwire", {0, 1.5f, 20});
  trigger->objectsToActivate.emplace_back(sleeper->gameObject());
  StepSeconds(1);
  EXPECT_FALSE(sleeper->gameObject()->activeSelf());
  rig.walker->Teleport({0, 0, 20});
  StepSeconds(0.2f);
  EXPECT_TRUE(sleeper->gameObject()->activeSelf());
  // The soldier slept through the first second, so a time stamped when it was built would be too
  // early to pass.
  EXPECT_GT(sleeper->spawnTime, 1) << "its enable handler ran";
}

TEST_F(SoldierWorld, MoveTriggersSendTheSoldierOnAlongTheChain) {
  Ground();
  AI* guide = Soldier("Guide", 1, {2, 0, 0});
  StepSeconds(1.2f);
  auto* first = Volume<kits::fps::NPCMoveTrigger>("MoveA", {0, 1.5f, 8});
  auto* second = Volume<kits::fps::NPCMoveTrigger>("MoveB", {0, 1.5f, 20});
  engine::GameObject* goalA = engine::GameObject::Create("GoalA");
  goalA->transform()->SetPosition({6, 0, 15});
  engine::GameObject* goalB = engine::GameObject::Create("GoalB");
  goalB->transform()->SetPosition({-6, 0, 28});
  first->npcToMove = guide;
  first->movePosition = goalA->transform();
  // The guide's own clip is used, so the check on vocalFx below can tell which sound was played.
  first->followSnds = {guide->followFx1};
  first->nextMoveTrigger = second->gameObject();
  second->npcToMove = guide;
  second->movePosition = goalB->transform();
  // The second trigger starts off; setting off the first must switch it on through
  // nextMoveTrigger.
  second->gameObject()->SetActive(false);
  rig.walker->Teleport({0, 0, 8});
  StepSeconds(0.2f);
  EXPECT_TRUE(first->triggered);
  EXPECT_TRUE(guide->followed);
  EXPECT_TRUE(guide->orderedMove) << "it runs";
  EXPECT_TRUE(second->gameObject()->activeSelf());
  EXPECT_TRUE(guide->vocalFx->clip == guide->followFx1);
  // Standing in the next one does nothing while the guide is on its way.
  rig.walker->Teleport({0, 0, 20});
  StepSeconds(0.2f);
  EXPECT_FALSE(second->triggered);
  StepSeconds(8);
  EXPECT_TRUE(first->arrived);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  // Arrived: no longer on its way, so the player (still in the next one) sends it on.
  StepSeconds(0.5f);
  // The player has not moved since the teleport, so the trigger has to answer to someone staying
  // inside it, not only to the moment of entry.
  EXPECT_TRUE(second->triggered);
  StepSeconds(8);
  EXPECT_LT(Flat(guide->transform()->position(), {-6, 0, 28}), guide->pickNextDestDist + 0.3f);
  EXPECT_FALSE(guide->followed);
}

}  // namespace
}  // namespace outpost::test
