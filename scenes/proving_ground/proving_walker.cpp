/*
 * Sends walkers around the navigation mesh and lets each one spot opponents through a grid shared
 * by them all. OnEnable and OnDisable keep a common list of walkers, and the first look of a frame
 * sorts that list into cells by position. Start finds the agent and animator, staggers the first
 * look and picks a goal. From then on Update runs the look timer, passes the agent's speed to the
 * animator and picks a new goal on arrival. The list and grid hold raw pointers, so a walker must
 * leave them when it is disabled.
 */
#include "scenes/proving_ground/proving_walker.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"

namespace outpost {

using engine::Vector3;

OUTPOST_REGISTER(ProvingWalker);

namespace {

// The enabled walkers, and where they stood this frame in cells as wide as the sight range.
struct Walkers {
  std::vector<ProvingWalker*> all;
  long long builtFrame = -1;
  float cell = 30;
  std::unordered_map<int64_t, std::vector<ProvingWalker*>> cells;
  int lookTurn = 0;  // spreads the first looks over one interval

  // Packs x into the high half and z into the low half. The mask stops a negative z from
  // sign-extending over x: z = -1 fills the low 32 bits only.
  static int64_t Key(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ (z & 0xffffffff); }
  // Floors instead of truncating, so cells keep one width across zero: with 30 wide cells, -5
  // falls in cell -1 and 5 in cell 0.
  int Cell(float v) const { return static_cast<int>(std::floor(v / cell)); }

  void Rebuild(float range) {
    cells.clear();
    // The minimum of 1 keeps Cell from dividing by zero when the sight range is 0.
    cell = std::max(range, 1.0f);
    for (ProvingWalker* w : all) {
      const Vector3 p = w->transform()->position();
      cells[Key(Cell(p.x), Cell(p.z))].push_back(w);
    }
    builtFrame = engine::Time::frameCount();
  }
  // Every walker in the cells around p that a circle of radius range may reach.
  template <class Fn>
  void Near(Vector3 p, float range, Fn fn) {
    // A range wider than the cells rebuilds them coarser, so a query spans at most three cells a
    // side: range 30 at x = 10 covers -20 to 40, cells -1 to 1.
    if (builtFrame != engine::Time::frameCount() || range > cell) Rebuild(range);
    const int x0 = Cell(p.x - range), x1 = Cell(p.x + range);
    const int z0 = Cell(p.z - range), z1 = Cell(p.z + range);
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z)
        if (auto it = cells.find(Key(x, z)); it != cells.end())
          for (ProvingWalker* w : it->second) fn(w);
  }
};

Walkers& TheWalkers() {
  static Walkers w;
  return w;
}

}  // namespace

// Copies the settings only. Were listed_ copied as true, OnEnable would return early and the copy
// would never join the list.
ProvingWalker::ProvingWalker(const ProvingWalker& other)
    : Component(other),
      range(other.range),
      team(other.team),
      sightRange(other.sightRange),
      sightHalfAngle(other.sightHalfAngle) {}

void ProvingWalker::Reflect(engine::Reflector<ProvingWalker>& r) {
  r.Field("range", &ProvingWalker::range).Field("arrivals", &ProvingWalker::arrivals);
  r.Field("offMesh", &ProvingWalker::offMesh).Field("team", &ProvingWalker::team);
  r.Field("looks", &ProvingWalker::looks).Field("sightings", &ProvingWalker::sightings);
  r.Field("inSight", &ProvingWalker::inSight);
}

void ProvingWalker::OnEnable() {
  if (listed_) return;
  TheWalkers().all.push_back(this);
  TheWalkers().builtFrame = -1;
  listed_ = true;
}

void ProvingWalker::OnDisable() {
  if (!listed_) return;
  // The grid may still hold this pointer, so the frame mark is reset as well to force a rebuild
  // before the next query.
  std::erase(TheWalkers().all, this);
  TheWalkers().builtFrame = -1;
  listed_ = false;
}

void ProvingWalker::Start() {
  // Eighteen turns: a frame each at 60 frames a second.
  constexpr int kTurns = 18;
  // Turn 0 waits about 0.017 s, turn 17 the full 0.3 s, and turn 18 starts over.
  untilLook_ = kLookInterval * static_cast<float>(TheWalkers().lookTurn++ % kTurns + 1) / kTurns;
  agent_ = GetComponent<engine::NavMeshAgent>();
  animator_ = GetComponent<engine::Animator>();
  if (!agent_ || !agent_->isOnNavMesh()) {
    offMesh = true;
    engine::Log::Warning("proving ground: '" + name() +
                         "' is not on the navigation mesh; it stays put");
    return;
  }
  PickGoal();
}

// Stops at the first point that snaps to the mesh within 6 m and that the agent accepts, giving up
// after eight tries.
void ProvingWalker::PickGoal() {
  for (int tries = 0; tries < 8; ++tries) {
    const Vector3 p{engine::Random::Range(-range, range), 0, engine::Random::Range(-range, range)};
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(p, hit, 6.0f, engine::NavMesh::AllAreas) &&
        agent_->SetDestination(hit.position))
      return;
  }
}

void ProvingWalker::Update() {
  untilLook_ -= engine::Time::deltaTime();
  if (untilLook_ <= 0) {
    // Adding rather than assigning carries the overshoot over, which keeps the walkers' turns
    // apart: -0.006 becomes 0.294.
    untilLook_ += kLookInterval;
    Look();
  }
  // Comes after the look, so a walker off the mesh still watches.
  if (offMesh || !agent_) return;
  static const int32_t kSpeed = engine::Animator::StringToHash("Speed");
  if (engine::Animator* anim = animator_.get())
    anim->SetFloat(kSpeed, agent_->velocity().magnitude());
  if (!agent_->pathPending() && agent_->RemainingAtMost(agent_->stoppingDistance + 0.3f)) {
    ++arrivals;
    PickGoal();
  }
}

void ProvingWalker::Look() {
  ++looks;
  const engine::Transform* t = transform();
  const Vector3 eye = t->position() + Vector3{0, kEyeHeight, 0};
  const Vector3 ahead = t->forward();
  const float cosCone = std::cos(sightHalfAngle * engine::Mathf::Deg2Rad);
  ProvingWalker* nearest = nullptr;
  // Starts at the squared range and shrinks with each find, so one comparison checks both range
  // and nearness.
  float best = sightRange * sightRange;
  TheWalkers().Near(eye, sightRange, [&](ProvingWalker* other) {
    if (other == this || other->team == team) return;
    const Vector3 to = other->transform()->position() + Vector3{0, kEyeHeight, 0} - eye;
    const float d2 = to.sqrMagnitude();
    // Scaling the cone's cosine by the distance spares normalising: at 60 degrees and 10 m, the
    // dot product must reach 5. Walkers at the same spot have no direction and are skipped.
    if (d2 >= best || d2 < 1e-6f || Vector3::Dot(ahead, to) < cosCone * std::sqrt(d2)) return;
    best = d2;
    nearest = other;
  });
  // Cleared before the early returns, so a look that finds nobody leaves no earlier sighting
  // behind.
  inSight.Reset();
  if (!nearest) return;
  const Vector3 target = nearest->transform()->position() + Vector3{0, kEyeHeight, 0};
  // Only the nearest candidate is tested; if it is hidden, this look sees nobody.
  if (engine::Physics::Linecast(eye, target)) return;  // something stands between
  inSight = engine::Ref<engine::GameObject>(nearest->gameObject());
  ++sightings;
}

}  // namespace outpost
