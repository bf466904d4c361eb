// BareComposite: the proving ground's work as a plain loop over the libraries alone, the row
// the game is measured against. Each frame Bullet steps the same static scenery and the same
// dropping crates at the same fixed step, DetourCrowd walks the same soldiers on the same mesh
// to random goals (a new one on arrival), every soldier scans every other for the nearest of
// another team within its sight range and view cone and checks the line of sight with a Bullet
// ray, and one ray sweeps the yard. It is set up from the scene the game builds (ReadScene);
// the loop itself touches no engine code. Leans on Bullet, DetourCrowd and the engine's scene
// only for the set-up.
#pragma once

#include <bullet/btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"
#include "engine/navigation/nav_mesh_data.h"

namespace bench {

// What the game's proving ground holds, read from a build of it.
struct ProvingGroundSetup {
  struct Box {
    engine::Vector3 halfExtents, position;
    engine::Quaternion rotation;
  };
  struct Soldier {
    engine::Vector3 position;
    float speed = 0, stoppingDistance = 0;
    int team = 0;
  };
  std::vector<Box> boxes;
  std::vector<float> heights;  // the terrain's, 0..1 of its height span
  int resolution = 0;
  engine::Vector3 terrainSize, terrainCorner;
  std::shared_ptr<engine::NavMeshData> navMesh;
  std::vector<Soldier> soldiers;
  float walkRange = 30, sightRange = 30, sightHalfAngle = 60, eyeHeight = 1.6f;
  float crateInterval = 1.2f, crateLifetime = 14, crateSpread = 12, crateHeight = 18;
};

// Builds the proving ground with this many soldiers in a world of its own and reads it.
ProvingGroundSetup ReadProvingGround(int soldiers);

class BareComposite {
 public:
  explicit BareComposite(const ProvingGroundSetup& setup);
  ~BareComposite();
  BareComposite(const BareComposite&) = delete;
  BareComposite& operator=(const BareComposite&) = delete;

  void Frame(float dt);
  long long sightings() const { return sightings_; }
  long long arrivals() const { return arrivals_; }

 private:
  struct Crate {
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    float diesAt;
  };
  bool RandomGoal(float* out);
  void StepPhysics(float dt);
  void Scan();

  const ProvingGroundSetup& setup_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<Crate> crates_;
  dtCrowd* crowd_ = nullptr;
  std::vector<int> agents_;
  std::vector<float> speeds_;  // what the animators would be fed
  std::mt19937 rng_{7};
  float time_ = 0, accumulator_ = 0, nextCrate_ = 0, sweep_ = 0;
  long long sightings_ = 0, arrivals_ = 0;
};

}  // namespace bench
