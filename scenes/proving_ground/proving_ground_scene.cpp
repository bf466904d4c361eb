#include "scenes/proving_ground/proving_ground_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/models.h"
#include "engine/render/render_settings.h"
#include "kits/soldier/humanoid_motion.h"
#include "kits/soldier/soldier_model.h"
#include "scenes/art/buildings.h"
#include "scenes/art/props.h"
#include "scenes/common/ground.h"
#include "scenes/common/solid.h"
#include "scenes/proving_ground/proving_ground_props.h"
#include "scenes/proving_ground/proving_walker.h"

namespace outpost {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// The drawn ground and its height field, from one grid.
GameObject* Ground(const engine::HeightGrid& grid) {
  return MakeSolid(engine::Models::Terrain(grid, engine::TerrainStyle::Desert), grid);
}

// How far from the centre soldiers choose their goals: 30 m for the usual six, farther for
// more, so a crowd keeps about the same room each, up to the edge of the flat ground.
float WalkRange(int soldiers) {
  const float k = static_cast<float>(std::max(soldiers, ProvingGroundOptions::kDefaultSoldiers)) /
                  static_cast<float>(ProvingGroundOptions::kDefaultSoldiers);
  return std::min(30.0f * std::sqrt(k), 90.0f);
}

// Where soldier i of n starts: the first six in a loose line by the centre, the rest spread
// evenly over the ground they walk (a sunflower's spiral), set down on the mesh nearby.
Vector3 SoldierStart(int i, int n) {
  if (i < 6) return {-12.0f + 5.0f * i, 0, -2.0f + (i % 2) * 4.0f};
  const int k = i - 6, m = std::max(n - 6, 1);
  const float r = WalkRange(n) * std::sqrt((static_cast<float>(k) + 0.5f) / static_cast<float>(m));
  const float a = static_cast<float>(k) * 137.508f * engine::Mathf::Deg2Rad;
  // Steep dunes carry no mesh: come in towards the centre until the mesh is near.
  for (int step = 10; step > 0; --step) {
    const float f = static_cast<float>(step) / 10.0f;
    const Vector3 p{std::cos(a) * r * f, 0, std::sin(a) * r * f};
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(p, hit, 6.0f, engine::NavMesh::AllAreas))
      return hit.position;
  }
  return Vector3::zero;
}

}  // namespace

int ProvingGroundOptions::soldiers = ProvingGroundOptions::kDefaultSoldiers;

void BuildProvingGround() {
  engine::RenderSettings::Reset();
  engine::RenderSettings::fog = true;
  engine::RenderSettings::fogColor = {0.86f, 0.80f, 0.70f, 1};
  engine::RenderSettings::fogDensity = 0.006f;
  engine::RenderSettings::skyHorizonColor = {0.90f, 0.84f, 0.72f, 1};
  engine::RenderSettings::ambientLight = {0.55f, 0.50f, 0.45f, 1};

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(engine::Quaternion::Euler(48, -35, 0));
  auto* light = sun->AddComponent<engine::Light>();
  light->color = {1.0f, 0.95f, 0.85f, 1};
  light->intensity = 1.1f;

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>()->farClipPlane = 600;
  cam->AddComponent<OrbitCamera>();

  engine::TerrainShape shape = engine::TerrainShape::For(engine::TerrainStyle::Desert);
  shape.size = 200;
  shape.resolution = 101;
  shape.flatRadius = 55;
  shape.rim = 14;
  Ground(engine::Terrain::Generate(shape, 7));

  // Cover and buildings in a loose ring around the centre.
  Solid(art::Building(art::BuildingStyle::DesertHouse()), {-18, 0, 12}, 20, {7, 3.4f, 6});
  Solid(art::Building(art::BuildingStyle::DesertHouse()), {22, 0, -14}, -35, {7, 3.4f, 6});
  Solid(art::Watchtower(), {4, 0, 26}, 0, {3, 6, 3});
  const Vector3 bags[] = {{-6, 0, -10}, {10, 0, 6}, {-24, 0, -16}, {28, 0, 14}};
  for (int i = 0; i < 4; ++i)
    Solid(art::Sandbags(6, 3, 0.2f), bags[i], 40.0f * i, {4.4f, 1.1f, 1.0f});
  for (int i = 0; i < 6; ++i)
    Solid(art::Rock(i, 2.2f), {-34.0f + 13.0f * i, 0, (i % 2 ? 30.0f : -30.0f)}, 30.0f * i,
          {2.6f, 2, 2.6f});
  for (int i = 0; i < 5; ++i) {
    GameObject* palm = art::PalmTree(6.5f + i);
    palm->isStatic = true;
    palm->transform()->SetPosition({-40.0f + 20.0f * i, 0, 42.0f - 6.0f * (i % 2)});
  }

  // The navigation mesh bakes from the static colliders above (cached on disk by their hash).
  GameObject* nav = GameObject::Create("NavMesh");
  auto* surface = nav->AddComponent<engine::NavMeshSurface>();
  if (!surface->BuildNavMesh())
    engine::Log::Error("proving ground: the navigation mesh did not bake");

  // Soldiers that walk to random points and animate while they go.
  auto controller = kits::HumanoidController();
  const Color teams[] = {
      {0.42f, 0.48f, 0.30f, 1}, {0.60f, 0.52f, 0.36f, 1}, {0.32f, 0.36f, 0.42f, 1}};
  const int soldiers =
      std::clamp(ProvingGroundOptions::soldiers, 0, ProvingGroundOptions::kMaxSoldiers);
  if (soldiers != ProvingGroundOptions::soldiers)
    engine::Log::Warning("proving ground: " + std::to_string(ProvingGroundOptions::soldiers) +
                         " soldiers asked for; walking " + std::to_string(soldiers));
  for (int i = 0; i < soldiers; ++i) {
    GameObject* soldier = kits::SoldierBody(teams[i % 3]);
    soldier->name = "Soldier" + std::to_string(i);
    soldier->transform()->SetPosition(SoldierStart(i, soldiers));
    auto* agent = soldier->AddComponent<engine::NavMeshAgent>();
    agent->speed = i % 2 ? 3.5f : 1.6f;
    agent->stoppingDistance = 0.5f;
    auto* animator = soldier->AddComponent<engine::Animator>();
    animator->SetController(controller);
    animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    auto* walker = soldier->AddComponent<ProvingWalker>();
    walker->range = WalkRange(soldiers);
    walker->team = i % 3;
  }

  GameObject* dropper = GameObject::Create("CrateDropper");
  dropper->transform()->SetPosition({0, 0, 0});
  dropper->AddComponent<CrateDropper>();

  // A probe sweeping a ray round the yard; the line ends where it hits.
  GameObject* probe = GameObject::Create("RayProbe");
  probe->transform()->SetPosition({0, 4, 0});
  auto* ray = probe->AddComponent<RayProbe>();
  ray->line =
      engine::Models::Primitive(engine::PrimitiveType::Cube, {1.0f, 0.15f, 0.1f, 1}, "RayLine");
  GameObject* marker =
      engine::Models::Primitive(engine::PrimitiveType::Sphere, {1.0f, 0.9f, 0.1f, 1}, "RayHit");
  marker->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
  ray->marker = marker;
}

}  // namespace outpost
