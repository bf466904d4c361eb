// The bare loop, and reading its set-up from the game's proving ground.
#include "bench/bare_composite.h"

#include <bullet/BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_loader.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"
#include "engine/scene/scene_manager.h"
#include "scenes/build_list.h"
#include "scenes/proving_ground/proving_ground_props.h"
#include "scenes/proving_ground/proving_ground_scene.h"
#include "scenes/proving_ground/proving_walker.h"

namespace bench {

using engine::Vector3;

namespace {

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }

// Walks an object and its children depth first, copying what it finds into s. Single values such
// as walkRange or the terrain are overwritten by each later find, so the last object visited
// decides them.
void ReadObject(const engine::GameObject& go, ProvingGroundSetup& s) {
  const engine::Transform* t = go.transform();
  if (const auto* box = go.GetComponent<engine::BoxCollider>();
      box && !go.GetComponent<engine::Rigidbody>()) {
    const Vector3 scale = t->lossyScale();
    // Half extents must not be negative, so a mirrored scale loses its sign: size 2 at scale -3
    // gives 3. Boxes with a Rigidbody are left out because these become static objects.
    s.boxes.push_back({Vector3::Scale(box->size() * 0.5f,
                                      {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}),
                       t->TransformPoint(box->center()), t->rotation()});
  }
  if (const auto* field = go.GetComponent<engine::TerrainCollider>();
      field && field->terrainData()) {
    const engine::TerrainData& d = *field->terrainData();
    s.heights = d.heights;
    s.resolution = d.resolution;
    s.terrainSize = d.size;
    s.terrainCorner = t->TransformPoint(field->center());
  }
  if (const auto* walker = go.GetComponent<outpost::ProvingWalker>()) {
    const auto* agent = go.GetComponent<engine::NavMeshAgent>();
    s.soldiers.push_back({t->position(), agent ? agent->speed : 0,
                          agent ? agent->stoppingDistance : 0, walker->team});
    s.walkRange = walker->range;
    s.sightRange = walker->sightRange;
    s.sightHalfAngle = walker->sightHalfAngle;
    s.eyeHeight = outpost::ProvingWalker::kEyeHeight;
  }
  if (const auto* dropper = go.GetComponent<outpost::CrateDropper>()) {
    s.crateInterval = dropper->interval;
    s.crateLifetime = dropper->lifetime;
    s.crateSpread = dropper->spread;
    s.crateHeight = dropper->height;
  }
  if (const auto* surface = go.GetComponent<engine::NavMeshSurface>()) {
    engine::NavGeometry geometry;
    // Takes in the geometry of the whole scene, not just what lies below the surface's object.
    engine::CollectStaticGeometry(*go.scene(), {}, geometry);
    s.navMesh = engine::LoadOrBakeNavMesh(geometry, surface->settings, true).data;
  }
  for (const auto& child : go.children()) ReadObject(*child, s);
}

// The avoidance levels the engine's crowd uses, lowest first.
void SetAvoidanceLevels(dtCrowd& crowd) {
  constexpr unsigned char kLevels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p;
    // Starting from slot 0 keeps the parameters that are not set here at the crowd's own values.
    std::memcpy(&p, crowd.getObstacleAvoidanceParams(0), sizeof p);
    p.velBias = 0.5f;
    p.adaptiveDivs = kLevels[i][0];
    p.adaptiveRings = kLevels[i][1];
    p.adaptiveDepth = kLevels[i][2];
    crowd.setObstacleAvoidanceParams(i, &p);
  }
}

}  // namespace

// Builds the scene in a temporary world and reads it without stepping it, so positions are the
// starting ones. The soldier count has to be set before the scene loads, and it stays set
// afterwards, as do the build list and the silenced log.
ProvingGroundSetup ReadProvingGround(int soldiers) {
  engine::Log::SetEcho(false);
  ProvingGroundSetup s;
  engine::World world;
  engine::SceneManager::SetBuildList(outpost::BuildList());
  outpost::ProvingGroundOptions::soldiers = soldiers;
  engine::SceneManager::LoadNow(engine::SceneManager::BuildIndexOf("proving_ground"));
  for (const auto& root : world.activeScene()->roots()) ReadObject(*root, s);
  return s;
}

BareComposite::BareComposite(const ProvingGroundSetup& setup) : setup_(setup) {
  world_.setGravity({0, -9.81f, 0});
  for (const auto& b : setup.boxes) {
    auto shape = std::make_unique<btBoxShape>(Bt(b.halfExtents));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    const engine::Quaternion q = b.rotation;
    o->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(b.position)));
    world_.addCollisionObject(o.get());
    shapes_.push_back(std::move(shape));
    statics_.push_back(std::move(o));
  }
  if (setup.resolution > 1) {
    const auto [lo, hi] = std::minmax_element(setup.heights.begin(), setup.heights.end());
    // Flat ground would give an empty height range, so the top is kept at least 0.0001 above the
    // bottom.
    const float minH = *lo, maxH = std::max(*hi, *lo + 1e-4f);
    // Bullet keeps this pointer and does not copy the heights, so the setup passed in must outlive
    // the shape.
    auto field = std::make_unique<btHeightfieldTerrainShape>(
        setup.resolution, setup.resolution, setup.heights.data(), minH, maxH, 1, false);
    // Samples sit on cell corners: 129 samples across 256 units make 128 cells of 2.
    const float cells = static_cast<float>(setup.resolution - 1);
    const Vector3 size = setup.terrainSize;
    field->setLocalScaling({size.x / cells, size.y, size.z / cells});
    field->buildAccelerator();
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(field.get());
    // Bullet centres a height field on the middle of its height range. With heights from 0.2 to
    // 0.6 and a size.y of 50, the centre goes 20 above the corner.
    const Vector3 mid =
        setup.terrainCorner + Vector3(size.x * 0.5f, (minH + maxH) * 0.5f * size.y, size.z * 0.5f);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(mid)));
    world_.addCollisionObject(o.get());
    shapes_.push_back(std::move(field));
    statics_.push_back(std::move(o));
  }
  crowd_ = dtAllocCrowd();
  if (!setup.navMesh || !crowd_->init(256, 1.0f, setup.navMesh->mesh())) return;
  // Has to follow init, which fills the avoidance slots with its defaults.
  SetAvoidanceLevels(*crowd_);
  const dtNavMeshQuery* q = crowd_->getNavMeshQuery();
  for (const auto& soldier : setup.soldiers) {
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2;
    p.maxAcceleration = 8;
    p.maxSpeed = soldier.speed;
    p.collisionQueryRange = 4;
    p.pathOptimizationRange = 15;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                    DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    // Picks the third row of kLevels: 7 divisions, 2 rings, depth 3.
    p.obstacleAvoidanceType = 2;
    const float pos[3] = {soldier.position.x, soldier.position.y, soldier.position.z};
    const float ext[3] = {1.1f, 1.0f, 1.1f};
    float nearest[3];
    dtPolyRef ref = 0;
    q->findNearestPoly(pos, ext, crowd_->getFilter(0), &ref, nearest);
    // A soldier with no mesh in reach still gets an entry, -1, so that agents_, speeds_ and
    // setup_.soldiers share one index.
    const int idx = ref ? crowd_->addAgent(nearest, &p) : -1;
    agents_.push_back(idx);
    speeds_.push_back(0);
    float goal[3];
    if (idx >= 0 && RandomGoal(goal)) {
      dtPolyRef goalRef = 0;
      float onMesh[3];
      // Goals are drawn at height 0, so the search reaches 6 units up and down to find the mesh.
      const float goalExt[3] = {6, 6, 6};
      q->findNearestPoly(goal, goalExt, crowd_->getFilter(0), &goalRef, onMesh);
      if (goalRef) crowd_->requestMoveTarget(idx, goalRef, onMesh);
    }
  }
  nextCrate_ = setup.crateInterval;
}

// The world holds plain pointers to these objects, so they leave it before their owners free them.
BareComposite::~BareComposite() {
  for (auto& c : crates_) world_.removeRigidBody(c.body.get());
  for (auto& o : statics_) world_.removeCollisionObject(o.get());
  if (crowd_) dtFreeCrowd(crowd_);
}

// Draws a point in the square of walkRange round the origin; callers must still snap it to the
// mesh. Crates draw from the same rng_, so one more or one fewer draw changes the later goals and
// crates alike.
bool BareComposite::RandomGoal(float* out) {
  std::uniform_real_distribution<float> u(-setup_.walkRange, setup_.walkRange);
  out[0] = u(rng_);
  out[1] = 0;
  out[2] = u(rng_);
  return true;
}

void BareComposite::StepPhysics(float dt) {
  time_ += dt;
  if (time_ >= nextCrate_) {
    // Adding to the due time instead of to time_ keeps the rate from drifting: with an interval of
    // 2, a crate dropped at 2.01 is followed by one due at 4. A call drops at most one crate.
    nextCrate_ += setup_.crateInterval;
    std::uniform_real_distribution<float> size(0.7f, 1.4f),
        spread(-setup_.crateSpread, setup_.crateSpread);
    std::uniform_real_distribution<float> angle(-3.14159f, 3.14159f);
    const float s = size(rng_);
    Crate c;
    c.shape = std::make_unique<btBoxShape>(btVector3(s, s, s) * 0.5f);
    const btQuaternion turn(btVector3(0.3f, 1, 0.2f).normalized(), angle(rng_));
    // Half the edge is added so that an unturned crate's underside would be at crateHeight: height
    // 10 and edge 1.2 put the centre at 10.6.
    const btVector3 at(spread(rng_), setup_.crateHeight + s * 0.5f, spread(rng_));
    c.motion = std::make_unique<btDefaultMotionState>(btTransform(turn, at));
    btVector3 inertia;
    // Mass grows with the edge, not the volume: 14 at 0.7, 28 at 1.4.
    const float mass = 20 * s;
    c.shape->calculateLocalInertia(mass, inertia);
    c.body = std::make_unique<btRigidBody>(mass, c.motion.get(), c.shape.get(), inertia);
    world_.addRigidBody(c.body.get());
    c.diesAt = time_ + setup_.crateLifetime;
    crates_.push_back(std::move(c));
  }
  // The body leaves the world inside the predicate, before the erase destroys it.
  std::erase_if(crates_, [&](Crate& c) {
    if (c.diesAt > time_) return false;
    world_.removeRigidBody(c.body.get());
    return true;
  });
  accumulator_ += dt;
  // Physics runs in steps of 0.02 whatever the frame time: six frames of 1/60 make five steps, the
  // first frame none. The tiny slack lets a sum that rounding left just short of 0.02 still step.
  while (accumulator_ + 1e-9f >= 0.02f) {
    accumulator_ -= 0.02f;
    // Zero substeps makes Bullet take the step as given, without its own accumulator.
    world_.stepSimulation(0.02f, 0, 0.02f);
  }
}

// Compares each soldier with the others and casts at most one ray, to the nearest opponent in
// range and in the cone. If that one is hidden, no farther one is tried.
void BareComposite::Scan() {
  const size_t n = agents_.size();
  const float cosCone = std::cos(setup_.sightHalfAngle * 3.14159265f / 180);
  for (size_t i = 0; i < n; ++i) {
    const dtCrowdAgent* a = agents_[i] >= 0 ? crowd_->getAgent(agents_[i]) : nullptr;
    if (!a) continue;
    const btVector3 eye(a->npos[0], a->npos[1] + setup_.eyeHeight, a->npos[2]);
    btVector3 ahead(a->vel[0], 0, a->vel[2]);
    // An agent standing still has no direction to normalise, so it looks along +z.
    if (ahead.length2() < 1e-6f) ahead = {0, 0, 1};
    ahead.normalize();
    int nearest = -1;
    float best = setup_.sightRange * setup_.sightRange;
    for (size_t j = 0; j < n; ++j) {
      const dtCrowdAgent* b = agents_[j] >= 0 ? crowd_->getAgent(agents_[j]) : nullptr;
      if (!b || j == i || setup_.soldiers[j].team == setup_.soldiers[i].team) continue;
      const btVector3 to = btVector3(b->npos[0], b->npos[1] + setup_.eyeHeight, b->npos[2]) - eye;
      const float d2 = to.length2();
      // The dot product is distance times cosine, which saves an arc cosine: with a half angle of
      // 60 degrees, a target 10 away needs at least 5. The square root is left until the cheaper
      // tests have passed.
      if (d2 >= best || d2 < 1e-6f || ahead.dot(to) < cosCone * std::sqrt(d2)) continue;
      best = d2;
      nearest = static_cast<int>(j);
    }
    if (nearest < 0) continue;
    const dtCrowdAgent* b = crowd_->getAgent(agents_[static_cast<size_t>(nearest)]);
    const btVector3 target(b->npos[0], b->npos[1] + setup_.eyeHeight, b->npos[2]);
    btCollisionWorld::ClosestRayResultCallback ray(eye, target);
    world_.rayTest(eye, target, ray);
    // Soldiers have no bodies in this world, so a hit means a box, the terrain or a crate is in
    // the way. A lasting view counts again each frame.
    if (!ray.hasHit()) ++sightings_;
  }
}

// Sight and the probe come last, so their rays meet the crates and agents where this frame has put
// them.
void BareComposite::Frame(float dt) {
  StepPhysics(dt);
  if (!crowd_) return;
  crowd_->update(dt, nullptr);
  // The soldiers' plain loop: feed the speed, send on whoever arrived.
  const dtNavMeshQuery* q = crowd_->getNavMeshQuery();
  for (size_t i = 0; i < agents_.size(); ++i) {
    const dtCrowdAgent* a = agents_[i] >= 0 ? crowd_->getAgent(agents_[i]) : nullptr;
    if (!a) continue;
    speeds_[i] = std::sqrt(a->vel[0] * a->vel[0] + a->vel[1] * a->vel[1] + a->vel[2] * a->vel[2]);
    // A new request is not valid until a crowd update has handled it, so a soldier just sent on is
    // not counted as arrived again.
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
    const float dx = a->targetPos[0] - a->npos[0], dz = a->targetPos[2] - a->npos[2];
    // Height is ignored, and 0.3 of slack is allowed: a stopping distance of 1 counts as arrived
    // within 1.3.
    if (dx * dx + dz * dz > std::pow(setup_.soldiers[i].stoppingDistance + 0.3f, 2.0f)) continue;
    ++arrivals_;
    float goal[3], onMesh[3];
    const float goalExt[3] = {6, 6, 6};
    // If none of the 8 tries is accepted, the old target stays and the next frame tries again.
    for (int tries = 0; tries < 8 && RandomGoal(goal); ++tries) {
      dtPolyRef ref = 0;
      q->findNearestPoly(goal, goalExt, crowd_->getFilter(0), &ref, onMesh);
      if (ref && crowd_->requestMoveTarget(agents_[i], ref, onMesh)) break;
    }
  }
  Scan();
  // The probe's ray, sweeping round and slightly down.
  sweep_ += 25.0f * dt;
  // At 25 degrees a second, a full turn takes 14.4 seconds.
  const float r = sweep_ * 3.14159265f / 180;
  const btVector3 origin(0, 4, 0);
  // The slope is about 10 degrees down, so from height 4 the ray reaches height 0 after about 22.6
  // of its 80 units.
  const btVector3 dir = btVector3(std::cos(r), -0.18f, std::sin(r)).normalized();
  btCollisionWorld::ClosestRayResultCallback probe(origin, origin + dir * 80);
  world_.rayTest(origin, origin + dir * 80, probe);
}

}  // namespace bench
