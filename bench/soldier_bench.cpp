// Soldier benchmark, a program that prints its figures (all from one run):
//  1. ticks: one soldier tick (the sight test, one ray, and the registry's closest-target query)
//     beside a bare Bullet ray of the same length in a btCollisionWorld holding the same shapes,
//     and a bare linear scan for the nearest enemy over the same soldiers, at 50 and 200
//     soldiers. Under callgrind (bench/soldier_bench.sh) each section is dumped on its own, so
//     the instructions per tick are its total over the ticks; outside it, nanoseconds per tick.
//  2. fight: a headless battlefield of 50 and 200 soldiers in two factions fighting it out
//     across a line of cover, in simulated seconds per wall second, and the cost ratio.
// Usage: soldier_bench [ticks|fight] (both by default).
#include <bullet/BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <bullet/btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(x)
#define RUNNING_ON_VALGRIND 0
#endif

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/host_systems.h"
#include "game/soldier_ai/ai.h"
#include "game/soldier_ai/soldier_template.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using outpost::AI;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60;

struct Box {
  Vector3 centre, size;
};

// The battlefield grows with the soldiers, so each fights in the same company at any count:
// two lines facing each other 28 m apart, 4 m between neighbours, a broken line of cover
// between them and a floor round it all.
float FrontWidth(int n) { return 4.0f * static_cast<float>(std::max(n / 2, 2) - 1); }

std::vector<Box> Field(int n) {
  const float width = FrontWidth(n);
  std::vector<Box> boxes{{{0, -0.5f, 0}, {width + 80, 1, 80}}};
  for (float x = -width * 0.5f; x <= width * 0.5f; x += 8)
    boxes.push_back(
        {{x, 0.6f, std::fmod(std::fabs(x), 24.0f) < 8 ? -1.0f : 1.0f}, {3, 1.2f, 0.8f}});
  for (float x = -width * 0.5f + 10; x <= width * 0.5f; x += 20)
    boxes.push_back({{x, 1.5f, std::fmod(std::fabs(x), 40.0f) < 20 ? 9.0f : -9.0f}, {2, 3, 2}});
  return boxes;
}

// Soldier i of n: every other one on each side, facing the other side.
Vector3 Place(int i, int n) {
  const int side = i % 2, k = i / 2;
  return {-FrontWidth(n) * 0.5f + 4.0f * static_cast<float>(k), 0, side ? 14.0f : -14.0f};
}

struct Battlefield {
  engine::World world;
  std::vector<AI*> soldiers;

  Battlefield(int n, float hitPoints) {
    engine::AddHostSystems(world, nullptr);
    engine::Random::InitState(12);
    auto add = [](const Box& b) {
      GameObject* g = GameObject::Create("Cover");
      g->transform()->SetPosition(b.centre);
      g->AddComponent<engine::BoxCollider>()->SetSize(b.size);
    };
    for (const Box& b : Field(n)) add(b);
    auto* nav = GameObject::Create("NavMesh")->AddComponent<engine::NavMeshSurface>();
    if (!nav->BuildNavMesh()) std::fprintf(stderr, "the navigation mesh did not bake\n");
    outpost::EnsureNpcManager();
    for (int i = 0; i < n; ++i) {
      outpost::SoldierSpec s;
      s.name = "Soldier";
      s.faction = i % 2 ? 2 : 1;
      s.position = Place(i, n);
      s.yaw = i % 2 ? 180.0f : 0.0f;
      s.voice = i % 3;
      s.hitPoints = hitPoints;
      soldiers.push_back(outpost::BuildSoldier(s));
    }
  }
  void Run(float seconds) {
    for (int f = 0; f < static_cast<int>(seconds / kFrame + 0.5f); ++f) world.Step(kFrame);
  }
};

// [SECTION] Ticks

struct BareBullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  void Add(std::unique_ptr<btCollisionShape> shape, const Vector3& at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    world.addCollisionObject(o.get());
    shapes.push_back(std::move(shape));
    objects.push_back(std::move(o));
  }
  explicit BareBullet(const std::vector<AI*>& soldiers) {
    for (const Box& b : Field(static_cast<int>(soldiers.size())))
      Add(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f), b.centre);
    for (AI* a : soldiers)
      Add(std::make_unique<btCapsuleShape>(0.34f, 1.8f - 0.68f),
          a->transform()->position() + Vector3::up * 0.9f);
    world.updateAabbs();
  }
  ~BareBullet() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
};

struct ScanEntry {
  Vector3 position;
  int faction;
};

int NearestEnemy(const std::vector<ScanEntry>& all, int self, float range) {
  const Vector3 p = all[static_cast<size_t>(self)].position;
  const int faction = all[static_cast<size_t>(self)].faction;
  int best = -1;
  float bestSq = range * range;
  for (size_t i = 0; i < all.size(); ++i) {
    const float d = (all[i].position - p).sqrMagnitude();
    if (static_cast<int>(i) == self || d >= bestSq || all[i].faction == faction) continue;
    best = static_cast<int>(i);
    bestSq = d;
  }
  return best;
}

// Ends a measured section under callgrind: its counts go to a dump of their own.
void Dump(const char* what, int n) {
  char label[64];
  std::snprintf(label, sizeof label, "%s n=%d", what, n);
  CALLGRIND_DUMP_STATS_AT(label);
  (void)label;
}

double NsPer(Clock::time_point from, long count) {
  return std::chrono::duration<double, std::nano>(Clock::now() - from).count() /
         static_cast<double>(count);
}

void Ticks(int n, int rounds) {
  Battlefield field(n, 1e9f);
  field.Run(1.5f);  // past the first second of looking at nothing
  // From here on only the measured calls run: every soldier looks at the enemy opposite.
  for (AI* a : field.soldiers) a->StopAllCoroutines();
  for (size_t i = 0; i < field.soldiers.size(); ++i) {
    AI* a = field.soldiers[i];
    AI* foe = field.soldiers[i ^ 1u];
    a->SetTarget(foe->transform(), foe, foe->eyeHeight);
    a->attackRangeAmt = a->attackRange;
  }
  const long ticks = static_cast<long>(rounds) * n;
  int seen = 0;
  CALLGRIND_ZERO_STATS;
  auto t0 = Clock::now();
  for (int r = 0; r < rounds; ++r)
    for (AI* a : field.soldiers) {
      a->CanSeeTarget();
      a->QueryClosestTarget();
      seen += a->targetVisible;
    }
  const double tickNs = NsPer(t0, ticks);
  Dump("soldier tick", n);

  BareBullet bare(field.soldiers);
  std::vector<std::pair<btVector3, btVector3>> rays;
  for (size_t i = 0; i < field.soldiers.size(); ++i) {
    const Vector3 from = field.soldiers[i]->EyePosition();
    AI* foe = field.soldiers[i ^ 1u];
    const Vector3 to = foe->transform()->position() + Vector3::up * foe->eyeHeight;
    rays.push_back({{from.x, from.y, from.z}, {to.x, to.y, to.z}});
  }
  int hits = 0;
  CALLGRIND_ZERO_STATS;
  t0 = Clock::now();
  for (int r = 0; r < rounds; ++r)
    for (const auto& [from, to] : rays) {
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      bare.world.rayTest(from, to, cb);
      hits += cb.hasHit();
    }
  const double rayNs = NsPer(t0, ticks);
  Dump("bare ray", n);

  std::vector<ScanEntry> entries;
  for (AI* a : field.soldiers) entries.push_back({a->transform()->position(), a->factionNum});
  long found = 0;
  CALLGRIND_ZERO_STATS;
  t0 = Clock::now();
  for (int r = 0; r < rounds; ++r)
    for (int i = 0; i < n; ++i) found += NearestEnemy(entries, i, 50);
  const double scanNs = NsPer(t0, ticks);
  Dump("bare scan", n);

  std::printf(
      "ticks n=%d: %ld ticks; soldier tick %.0f ns, bare ray %.0f ns, bare scan %.0f ns"
      " (saw %d, bare hits %d, found %ld)\n",
      n, ticks, tickNs, rayNs, scanNs, seen, hits, found);
}

// [SECTION] Fight

double Fight(int n, float seconds) {
  Battlefield field(n, 600);
  field.Run(2);  // everyone up and looking
  CALLGRIND_ZERO_STATS;
  const auto t0 = Clock::now();
  field.Run(seconds);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  Dump("fight", n);
  int alive = 0, shots = 0;
  for (AI* a : field.soldiers)
    if (a && a->enabled()) ++alive;
  for (AI* a : field.soldiers)
    if (a && a->AttackComponent) shots += a->AttackComponent->shotsFired;
  const double rate = seconds / wall;
  std::printf(
      "fight n=%d: %.1f simulated s in %.3f wall s = %.1f simulated s per wall s"
      " (%d shots, %d alive)\n",
      n, seconds, wall, rate, shots, alive);
  return wall / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEcho(false);
  const std::string only = argc > 1 ? argv[1] : "";
  const bool valgrind = RUNNING_ON_VALGRIND;
  if (only.empty() || only == "ticks") {
    const int rounds = valgrind ? 4 : 200;
    Ticks(50, rounds);
    Ticks(200, rounds);
  }
  if (only.empty() || only == "fight") {
    const float seconds = valgrind ? 2 : 30;
    const double c50 = Fight(50, seconds);
    const double c200 = Fight(200, seconds);
    std::printf("fight cost ratio 200/50: %.2f\n", c200 / c50);
  }
  return 0;
}
