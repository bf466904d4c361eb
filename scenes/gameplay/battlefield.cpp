#include "scenes/gameplay/battlefield.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/render/models.h"
#include "kits/fps/fps_walker.h"
#include "scenes/art/buildings.h"
#include "scenes/art/props.h"
#include "scenes/art/vehicles.h"
#include "scenes/common/ground.h"

namespace outpost {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

OUTPOST_REGISTER(BattlefieldNavMesh);
OUTPOST_REGISTER(FieldBounds);

void FieldBounds::Reflect(engine::Reflector<FieldBounds>& r) {
  r.Field("radius", &FieldBounds::radius)
      .Field("floor", &FieldBounds::floor)
      .Field("lastInside", &FieldBounds::lastInside)
      .Field("known", &FieldBounds::known)
      .Field("returns", &FieldBounds::returns);
}

void FieldBounds::LateUpdate() {
  auto* walker = GetComponent<kits::fps::FPSWalker>();
  if (!walker) return;
  const Vector3 at = transform()->position();
  const float out = Vector3{at.x, 0, at.z}.magnitude();
  if (out > radius || at.y < floor) {
    if (!known) return;
    walker->Teleport(lastInside);
    ++returns;
    engine::Log::Write("mission: the player left the field and is put back inside");
    return;
  }
  if (walker->grounded && out < radius - 4) {
    lastInside = at;
    known = true;
  }
}

void BattlefieldNavMesh::Reflect(engine::Reflector<BattlefieldNavMesh>& r) {
  r.Field("ready", &BattlefieldNavMesh::ready);
}

void BattlefieldNavMesh::OnEnable() {
  auto* surface = GetComponent<engine::NavMeshSurface>();
  if (ready || !surface) return;
  ready = surface->BuildNavMesh();
  if (!ready) engine::Log::Error("mission: the navigation mesh of '" + name() + "' did not bake");
}

namespace {

constexpr float kSpawnRing = 46.0f;
constexpr int kSpawnCount = 12;
// The squad modes' start, and the squad's row 3 m ahead of it (x from -3 to 3).
constexpr float kSquadStartZ = -40.0f;
constexpr float kSquadRowZ = -37.0f;
// The fence's layer: bodies bump into it, the navigation bake leaves it out (its tops, 40 m up,
// would only make slivers of mesh nobody reaches).
constexpr int kFenceLayer = 9;
constexpr float kFenceRadius = 96;  // the fence's inner face

struct Site {
  GameObject* root;
  const engine::HeightGrid* grid;
  Vector3 On(float x, float z) const { return {x, grid->SampleHeight(x, z), z}; }
  // A model standing at (x, z), turned by yaw, with a box collider round it.
  GameObject* Place(GameObject* model, float x, float z, float yaw, Vector3 box) const {
    model->transform()->SetParent(root->transform(), false);
    model->transform()->SetPosition(On(x, z));
    model->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    model->isStatic = true;  // never moves: drawn merged with the rest of the scenery
    if (box.x > 0) {
      auto* c = model->AddComponent<engine::BoxCollider>();
      c->SetSize(box);
      c->SetCenter({0, box.y * 0.5f, 0});
    }
    return model;
  }
};

GameObject* Ground(GameObject* root, const engine::HeightGrid& grid, engine::TerrainStyle style) {
  GameObject* ground = MakeSolid(engine::Models::Terrain(grid, style), grid);
  ground->transform()->SetParent(root->transform(), false);
  return ground;
}

void Compound(const Site& s, bool desert) {
  const art::BuildingStyle house =
      desert ? art::BuildingStyle::DesertHouse() : art::BuildingStyle::SnowCabin();
  const Vector3 houseBox{house.width, house.height * house.floors + 0.4f, house.depth};
  art::BuildingStyle tall = house;
  tall.floors = 2;
  const Vector3 tallBox{tall.width, tall.height * 2 + 0.4f, tall.depth};
  s.Place(art::Building(house), -16, 10, 15, houseBox);
  s.Place(art::Building(tall), 18, -12, -30, tallBox);
  s.Place(art::Building(house), 6, 24, 180, houseBox);
  s.Place(art::Building(house), -22, -18, 60, houseBox);
  // Off the line from the squad start to the middle: the start looks out over the field.
  s.Place(art::Watchtower(), -10, -28, 0, {3, 6, 3});

  const Color stone = desert ? Color{0.74f, 0.66f, 0.52f, 1} : Color{0.62f, 0.64f, 0.68f, 1};
  s.Place(art::Wall(8, 2.0f, stone), -4, 0, 90, {8, 2.2f, 0.6f});
  s.Place(art::Wall(6, 1.6f, stone), 10, 8, 20, {6, 1.8f, 0.6f});
  s.Place(art::Wall(10, 2.2f, stone), -30, 4, 75, {10, 2.4f, 0.6f});
  s.Place(art::Wall(7, 1.8f, stone), 28, 16, -60, {7, 2.0f, 0.6f});

  const Color cloth = desert ? Color{0.66f, 0.58f, 0.42f, 1} : Color{0.55f, 0.56f, 0.50f, 1};
  const Vector3 bags[] = {{-8, -10, 30}, {12, 2, -50},   {-2, 16, 10},
                          {24, -26, 70}, {-30, 22, -20}, {34, 0, 90}};
  for (int i = 0; i < 6; ++i)
    s.Place(art::Sandbags(6, 3, 0.2f, cloth, 10), bags[i].x, bags[i].y, bags[i].z,
            {4.4f, 1.1f, 1.0f});

  const Color paint = desert ? Color{0.62f, 0.55f, 0.38f, 1} : Color{0.85f, 0.87f, 0.88f, 1};
  s.Place(art::Truck(paint), 4, -16, 35, art::kTruckSize);
  s.Place(art::Jeep(paint), -12, -4, -70, art::kJeepSize);
  s.Place(art::Tank(paint), 30, -34, 140, art::kTankSize);
  s.Place(art::Jeep(paint), -34, 30, 20, art::kJeepSize);

  // Rocks stay inside the spawn ring by more than a soldier's reach of the mesh: a rock at
  // 44 m took the mesh from under the spawn point beside it. One that would stand on the squad's
  // start moves on along the ring: there it took the mesh from under two of the squad, who then
  // never moved, and put the player on its top.
  for (int i = 0; i < 10; ++i) {
    float a = static_cast<float>(i) * 36.0f * engine::Mathf::Deg2Rad + 0.3f;
    const float r = 36.0f + static_cast<float>(i % 3) * 3.0f;
    const float startDistance = Vector3::Distance({std::cos(a) * r, 0, std::sin(a) * r},
                                                  {0, 0, (kSquadStartZ + kSquadRowZ) * 0.5f});
    if (startDistance < 8.0f) a += 18.0f * engine::Mathf::Deg2Rad;
    s.Place(art::Rock(i, 1.8f + 0.3f * static_cast<float>(i % 4)), std::cos(a) * r, std::sin(a) * r,
            30.0f * i, {2.4f, 1.8f, 2.4f});
  }
  for (int i = 0; i < 8; ++i)
    s.Place(art::Crate(1.2f), -6.0f + (i % 4) * 1.3f, 30.0f + (i / 4) * 1.3f, 0,
            {1.2f, 1.2f, 1.2f});
  for (int i = 0; i < 14; ++i) {
    const float a = static_cast<float>(i) * 25.7f * engine::Mathf::Deg2Rad;
    const float r = 64.0f + static_cast<float>(i % 4) * 5.0f;
    GameObject* tree = desert ? art::PalmTree(6.5f + static_cast<float>(i % 3))
                              : art::PineTree(7.0f + static_cast<float>(i % 4), true);
    s.Place(tree, std::cos(a) * r, std::sin(a) * r, 17.0f * i, {0.8f, 6, 0.8f});
  }
}

// An unseen fence round the field, well inside the terrain's edge: past the edge there is no
// ground and a player who ran on would fall for ever. Each panel reaches from below the lowest
// ground along it to well above the highest (the rim's dunes rise and fall along a panel), and
// is thick, so a body pressed into it is pushed back in, not out.
void Fence(const Site& s) {
  constexpr int kSides = 24;
  constexpr float kThickness = 6, kBelow = 5, kAbove = 30;
  const float outer = kFenceRadius + kThickness;
  const float side = 2 * outer * std::tan(engine::Mathf::PI / kSides) + 1;
  GameObject* fence = GameObject::Create("Fence", s.root->transform());
  for (int i = 0; i < kSides; ++i) {
    const float a = (static_cast<float>(i) + 0.5f) * (360.0f / kSides);
    const float rad = a * engine::Mathf::Deg2Rad;
    const Vector3 out{std::sin(rad), 0, std::cos(rad)};
    const Vector3 along{out.z, 0, -out.x};
    float low = 1e9f, high = -1e9f;
    for (float t = -0.5f; t <= 0.5f; t += 1.0f / 32)
      for (float r : {kFenceRadius, kFenceRadius + kThickness * 0.5f, outer}) {
        const Vector3 p = out * r + along * (side * t);
        const float h = s.grid->SampleHeight(p.x, p.z);
        low = std::min(low, h);
        high = std::max(high, h);
      }
    GameObject* panel = GameObject::Create("Fence" + std::to_string(i), fence->transform());
    panel->layer = kFenceLayer;
    const Vector3 centre = out * (kFenceRadius + kThickness * 0.5f);
    panel->transform()->SetPosition({centre.x, low - kBelow, centre.z});
    panel->transform()->SetRotation(Quaternion::Euler(0, a, 0));
    panel->isStatic = true;
    const float height = high - low + kBelow + kAbove;
    auto* c = panel->AddComponent<engine::BoxCollider>();
    c->SetSize({side, height, kThickness});
    c->SetCenter({0, height * 0.5f, 0});
  }
}

}  // namespace

Battlefield BuildBattlefield(BattlefieldKind kind) {
  const bool desert = kind == BattlefieldKind::Desert;
  Battlefield b;
  b.root = GameObject::Create(desert ? "DesertEnv" : "SnowEnv");
  const engine::TerrainStyle style =
      desert ? engine::TerrainStyle::Desert : engine::TerrainStyle::Snow;
  engine::TerrainShape shape = engine::TerrainShape::For(style);
  shape.size = 240;
  shape.resolution = 97;
  shape.flatRadius = 62;
  static const engine::HeightGrid desertGrid = engine::Terrain::Generate(shape, 11);
  static const engine::HeightGrid snowGrid = engine::Terrain::Generate(shape, 23);
  const engine::HeightGrid& grid = desert ? desertGrid : snowGrid;
  Ground(b.root, grid, style);
  const Site site{b.root, &grid};
  Compound(site, desert);
  Fence(site);

  GameObject* points = GameObject::Create("SpawnPoints", b.root->transform());
  for (int k = 0; k < kSpawnCount; ++k) {
    const float a = static_cast<float>(k) * (360.0f / kSpawnCount) * engine::Mathf::Deg2Rad;
    GameObject* p = GameObject::Create("Pos" + std::to_string(k), points->transform());
    const Vector3 at = site.On(std::sin(a) * kSpawnRing, std::cos(a) * kSpawnRing);
    p->transform()->SetPosition(at);
    p->transform()->SetRotation(Quaternion::LookRotation(Vector3{-at.x, 0, -at.z}.normalized()));
    b.spawnPoints.emplace_back(p->transform());
  }
  GameObject* start = GameObject::Create("SquadStart", b.root->transform());
  start->transform()->SetPosition(site.On(0, kSquadStartZ));
  b.squadStart = start->transform();
  b.squad = GameObject::Create(desert ? "TeamAiDesert" : "TeamAiSnow", b.root->transform());
  b.squad->transform()->SetPosition(site.On(0, kSquadRowZ));
  b.squad->SetActive(false);

  // Last of the battlefield's objects: by its OnEnable every other one is switched on, and
  // the other battlefield is off, so the scene's static geometry is this battlefield's.
  GameObject* nav = GameObject::Create("NavMesh", b.root->transform());
  nav->AddComponent<engine::NavMeshSurface>()->layerMask = ~(1 << kFenceLayer);
  nav->AddComponent<BattlefieldNavMesh>();
  b.root->SetActive(false);
  return b;
}

}  // namespace outpost
