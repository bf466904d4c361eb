/*
 * Sets up the sky, light, ground and airfield of one battle and returns the Airfield that
 * describes them. BuildWorld picks a WorldLook and fills in the field's layout, then Ground shapes
 * and levels the terrain to suit it; Runway, Buildings and Scenery add objects on top, Scenery
 * reading heights from the finished grid. The runway and apron follow the kRunway constants along
 * z, but hangars, tower and scenery use fixed coordinates, so moving the runway means checking
 * those too.
 */
#include "scenes/air/air_world.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/model_parts.h"
#include "engine/render/models.h"
#include "engine/render/render_settings.h"
#include "engine/render/terrain.h"
#include "engine/render/textures.h"
#include "scenes/air/air_materials.h"
#include "scenes/air/sky_follow.h"
#include "scenes/art/props.h"
#include "scenes/common/ground.h"

namespace outpost::air {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PartBuilder;
using engine::RenderSettings;
using engine::Vector3;

namespace {

constexpr float kRunwayLength = 700;
constexpr float kRunwayWidth = 36;
constexpr float kRunwayStartZ = -250;

// One battle's colours, light and terrain settings. LookOf fills it by position, and many
// neighbouring fields share a type, so a swapped pair still compiles. A fogDensity of 0 turns fog
// off.
struct WorldLook {
  Color skyTop, skyHorizon, skyGround, fog, ambient, sun;
  float fogDensity, sunIntensity;
  Vector3 sunEuler;
  engine::TerrainStyle terrain;
  float hills, rim;
  Color runway, marking, lights;
};

WorldLook LookOf(Battle b) {
  switch (b) {
    case Battle::Classic:
      return {{0.24f, 0.46f, 0.84f, 1},
              {0.74f, 0.84f, 0.95f, 1},
              {0.35f, 0.42f, 0.30f, 1},
              {0.70f, 0.79f, 0.90f, 1},
              {0.48f, 0.52f, 0.58f, 1},
              {1.0f, 0.96f, 0.88f, 1},
              0.0006f,
              1.1f,
              {48, -35, 0},
              engine::TerrainStyle::Grass,
              14,
              320,
              {0.42f, 0.40f, 0.36f, 1},
              {0.92f, 0.92f, 0.88f, 1},
              {1.0f, 0.85f, 0.4f, 1}};
    case Battle::Modern:
      return {{0.28f, 0.48f, 0.80f, 1},
              {0.93f, 0.86f, 0.72f, 1},
              {0.55f, 0.47f, 0.36f, 1},
              {0.88f, 0.80f, 0.66f, 1},
              {0.58f, 0.52f, 0.46f, 1},
              {1.0f, 0.93f, 0.80f, 1},
              0.0006f,
              1.2f,
              {60, 20, 0},
              engine::TerrainStyle::Desert,
              10,
              260,
              {0.22f, 0.22f, 0.23f, 1},
              {0.95f, 0.95f, 0.92f, 1},
              {1.0f, 0.9f, 0.5f, 1}};
    case Battle::Invasion:
      return {{0.40f, 0.45f, 0.54f, 1},
              {0.76f, 0.79f, 0.84f, 1},
              {0.55f, 0.58f, 0.62f, 1},
              {0.70f, 0.73f, 0.79f, 1},
              {0.55f, 0.58f, 0.64f, 1},
              {0.85f, 0.88f, 0.95f, 1},
              0.0010f,
              0.85f,
              {35, 140, 0},
              engine::TerrainStyle::Snow,
              16,
              420,
              {0.26f, 0.27f, 0.30f, 1},
              {0.95f, 0.55f, 0.15f, 1},
              {1.0f, 0.5f, 0.2f, 1}};
    // The Snow style counts here only for the starting shape, since Ground draws the moon with its
    // own palette.
    case Battle::StarFighter:
      return {{0.005f, 0.005f, 0.02f, 1},
              {0.04f, 0.05f, 0.12f, 1},
              {0.02f, 0.02f, 0.03f, 1},
              {0, 0, 0, 1},
              {0.30f, 0.32f, 0.40f, 1},
              {0.95f, 0.95f, 1.0f, 1},
              0,
              1.3f,
              {25, -60, 0},
              engine::TerrainStyle::Snow,
              12,
              260,
              {0.16f, 0.17f, 0.20f, 1},
              {0.35f, 0.75f, 1.0f, 1},
              {0.35f, 0.75f, 1.0f, 1}};
  }
  return {};
}

std::shared_ptr<Material> Lit(Color c, float smooth = 0.1f) { return Paint(c, smooth); }
std::shared_ptr<Material> Lamp(Color c) { return Glow(c, 1, "Lamp"); }

// Puts the collider on the drawn object itself, in that object's own units: the scaled runway cube
// passes 1, 1, 1, an unscaled hangar its real measures.
GameObject* Solid(GameObject* g, Vector3 size, Vector3 centre, const char* tag) {
  g->tag = tag;
  auto* box = g->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(centre);
  return g;
}

// The terrain: rolling ground rising to high ground at the edges, flat where the airfield is
// (and where the invaders' base stands).
engine::HeightGrid Ground(const WorldLook& look, Battle battle, const Airfield& field) {
  engine::TerrainShape shape = engine::TerrainShape::For(look.terrain);
  shape.size = 3600;
  shape.resolution = 121;
  shape.hills = look.hills;
  shape.hillScale = 260;
  shape.dunes = 0;
  shape.rim = look.rim;
  shape.flatRadius = 700;
  engine::HeightGrid grid = engine::Terrain::Generate(shape, 11 + static_cast<int>(battle));
  for (int z = 0; z < grid.depth; ++z)
    for (int x = 0; x < grid.width; ++x) {
      const Vector3 p = grid.SamplePosition(x, z);
      // Level the airfield and its surroundings.
      const float dx = std::max(0.0f, std::fabs(p.x - 30) - 140);
      const float dz = std::max(
          0.0f, std::max(kRunwayStartZ - 60 - p.z, p.z - (kRunwayStartZ + kRunwayLength + 60)));
      // keep is the share of natural height left: 0 in the strip, 1 from 250 away. At x = 295, z =
      // 0, dx is 125, so the ratio is 0.5 and so is keep.
      float keep = engine::Mathf::SmoothStep(0, 1, std::sqrt(dx * dx + dz * dz) / 250);
      if (field.basePadRadius > 0) {
        const float out =
            std::max(0.0f, Vector3::Distance({p.x, 0, p.z}, field.basePad) - field.basePadRadius);
        // The smaller keep wins, so the second pad can only flatten further and never brings back
        // hills on the airfield. A point 270 from basePad is 100 outside the 170 radius, giving
        // 0.5.
        keep = std::min(keep, engine::Mathf::SmoothStep(0, 1, out / 200));
      }
      // Fully levelled ground ends at -0.6, below the tops of the runway (0.5) and apron (0.45),
      // so it cannot cover them; the drop fades out as keep nears 1.
      grid.Set(x, z, grid.At(x, z) * keep - 0.6f * (1 - keep));
    }
  GameObject* drawn;
  if (battle == Battle::StarFighter) {
    // Grey dust and darker rock of a moon.
    const engine::TerrainPalette moon{{0.34f, 0.34f, 0.36f, 1},
                                      {0.52f, 0.52f, 0.54f, 1},
                                      {0.28f, 0.28f, 0.30f, 1},
                                      {0.20f, 0.20f, 0.22f, 1},
                                      0.12f};
    auto m = Material::Create(Color::white, "Dust");
    m->mainTexture = engine::Textures::Noise(128, 16, {0.8f, 0.8f, 0.8f, 1}, Color::white, 9);
    m->smoothness = 0;
    drawn = GameObject::Create("Terrain");
    engine::SetMesh(drawn, engine::Terrain::BuildMesh(grid, moon, 9.0f), {m});
  } else {
    drawn = engine::Models::Terrain(grid, look.terrain);
  }
  drawn->tag = "Scene";
  // Drawn mesh, collision and returned heights all come from this one grid, so heights must be
  // final before the mesh is built.
  MakeSolid(drawn, grid);
  return grid;
}

void Runway(const WorldLook& look) {
  const float midZ = kRunwayStartZ + kRunwayLength * 0.5f;
  // Modelled round z = 0, hence the half length taken off, then moved to midZ. Heights start at
  // the runway's top, y = 0.5.
  static const auto markings = [] {
    PartBuilder p(2);
    for (float z = 30; z < kRunwayLength - 30; z += 40)  // centre line dashes
      p.Box(0, {0, 0.52f, z - kRunwayLength * 0.5f}, {0.9f, 0.04f, 18});
    for (float end : {-1.0f, 1.0f})
      for (int k = 0; k < 6; ++k) {  // threshold bars
        const float x = (static_cast<float>(k) - 2.5f) * 5.0f;
        p.Box(0, {x, 0.52f, end * (kRunwayLength * 0.5f - 14)}, {2.2f, 0.04f, 22});
      }
    for (float side : {-1.0f, 1.0f})
      for (float z = 0; z <= kRunwayLength; z += 35)  // edge lights
        p.Box(1, {side * (kRunwayWidth * 0.5f + 1), 0.7f, z - kRunwayLength * 0.5f},
              {0.6f, 0.4f, 0.6f});
    return p.Build("RunwayMarkings");
  }();
  GameObject* runway =
      engine::Models::Primitive(engine::PrimitiveType::Cube, look.runway, "Runway");
  runway->transform()->SetPosition({0, 0, midZ});
  runway->transform()->SetLocalScale({kRunwayWidth, 1, kRunwayLength});
  Solid(runway, {1, 1, 1}, {0, 0, 0}, "Airport");
  // No parent: under the runway object the markings would be stretched by its scale of 36 by 700.
  engine::AddPart(nullptr, "RunwayMarkings", markings, {Lit(look.marking, 0.2f), Lamp(look.lights)},
                  {0, 0, midZ});
  // The apron beside it, also runway ground.
  GameObject* apron =
      engine::Models::Primitive(engine::PrimitiveType::Cube, look.runway * 1.15f, "Apron");
  apron->transform()->SetPosition({95, -0.05f, midZ + 40});
  apron->transform()->SetLocalScale({130, 1, 320});
  Solid(apron, {1, 1, 1}, {0, 0, 0}, "Airport");
}

// A hangar: walls, an arched roof and a dark door; its shape is one mesh.
std::shared_ptr<engine::Mesh> HangarMesh() {
  static const auto mesh = [] {
    PartBuilder p(3);
    p.Box(0, {0, 5, 0}, {30, 10, 36});
    // A full cylinder lying along z, as wide as the walls, so only its upper half shows. Its top,
    // 10 + 15 = 25, is the collider height in Buildings.
    p.Cylinder(1, {0, 10, 0}, 30, 36, {90, 0, 0});
    p.Box(2, {-15.05f, 6, 0}, {0.2f, 11, 26});  // the door faces the runway (-x)
    return p.Build("Hangar");
  }();
  return mesh;
}

std::shared_ptr<engine::Mesh> TowerMesh() {
  static const auto mesh = [] {
    PartBuilder p(3);
    p.Box(0, {0, 9, 0}, {6, 18, 6});
    p.Cylinder(1, {0, 20.5f, 0}, 11, 5);
    p.Cylinder(0, {0, 23.4f, 0}, 12, 0.8f);
    p.Box(2, {0, 25, 0}, {0.3f, 3.5f, 0.3f});
    return p.Build("Tower");
  }();
  return mesh;
}

void Buildings(const WorldLook& look, bool space) {
  const Color wall = space ? Color{0.55f, 0.58f, 0.64f, 1} : Color{0.62f, 0.60f, 0.55f, 1};
  const Color roof = space ? Color{0.30f, 0.34f, 0.42f, 1} : Color{0.42f, 0.46f, 0.44f, 1};
  for (int k = 0; k < 3; ++k) {
    GameObject* h = engine::AddPart(nullptr, "Hangar", HangarMesh(),
                                    {Lit(wall), Lit(roof, 0.4f), Lit({0.12f, 0.12f, 0.13f, 1})},
                                    {120, 0, -40.0f + 80.0f * static_cast<float>(k)});
    Solid(h, {30, 25, 36}, {0, 12.5f, 0}, "Scene");
  }
  auto glass = Material::Create({0.25f, 0.45f, 0.6f, 1}, "Glass");
  glass->smoothness = 0.95f;
  if (space) glass = Lamp({0.35f, 0.75f, 1.0f, 1});
  GameObject* tower = engine::AddPart(nullptr, "Tower", TowerMesh(),
                                      {Lit(wall), glass, Lamp(look.lights)}, {-70, 0, 120});
  // 27 high to cover the mast, which ends at 26.75, and 12 wide to match the roof slab.
  Solid(tower, {12, 27, 12}, {0, 13.5f, 0}, "Scene");
}

void Scenery(Battle battle, const engine::HeightGrid& ground) {
  engine::RandomStream rng(70 + static_cast<int>(battle));
  for (int k = 0; k < 60; ++k) {
    // Separate declarators fix the order of the two draws, angle first. Adding or reordering a
    // draw shifts the placements that follow it.
    const float a = rng.Range(0.0f, 6.2831853f), r = rng.Range(260.0f, 650.0f);
    Vector3 at{r * std::cos(a), 0, 200 + r * std::sin(a)};
    // Nothing grows on the runway or right by it.
    if (std::fabs(at.x) < 60 && at.z > kRunwayStartZ - 60 &&
        at.z < kRunwayStartZ + kRunwayLength + 80)
      at.x += at.x < 0 ? -90.0f : 90.0f;
    // Sampled after the shift above, since the height must belong to the final x.
    at.y = ground.SampleHeight(at.x, at.z) - 0.3f;  // rooted in the ground, on a slope too
    GameObject* g = nullptr;
    // Each Battle needs a case: g is used right after the switch without a check.
    switch (battle) {
      case Battle::Classic:
        g = art::PineTree(rng.Range(9.0f, 16.0f));
        break;
      case Battle::Modern:
        g = k % 3 ? art::Rock(k, rng.Range(3.0f, 8.0f)) : art::PalmTree(rng.Range(8.0f, 12.0f));
        break;
      case Battle::Invasion:
        g = art::PineTree(rng.Range(9.0f, 16.0f), true);
        break;
      case Battle::StarFighter:
        g = art::Rock(k, rng.Range(3.0f, 10.0f), {0.42f, 0.42f, 0.45f, 1});
        break;
    }
    g->transform()->SetPosition(at);
    g->transform()->SetRotation(engine::Quaternion::Euler(0, rng.Range(0.0f, 360.0f), 0));
  }
}

}  // namespace

Airfield BuildWorld(Battle battle) {
  const WorldLook look = LookOf(battle);
  const bool space = battle == Battle::StarFighter;
  // Reset comes first so that nothing set by an earlier scene stays; after the assignments it
  // would wipe them.
  RenderSettings::Reset();
  RenderSettings::skyTopColor = look.skyTop;
  RenderSettings::skyHorizonColor = look.skyHorizon;
  RenderSettings::skyGroundColor = look.skyGround;
  RenderSettings::ambientLight = look.ambient;
  RenderSettings::fog = look.fogDensity > 0;
  RenderSettings::fogColor = look.fog;
  RenderSettings::fogDensity = look.fogDensity;
  RenderSettings::sunDisc = true;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(engine::Quaternion::Euler(look.sunEuler));
  auto* light = sun->AddComponent<engine::Light>();
  light->color = look.sun;
  light->intensity = look.sunIntensity;

  Airfield field;
  // 40 in from the runway's near end, at the height of its top: the cube is 1 high and centred on
  // y = 0.
  field.runwayStart = {0, 0.5f, kRunwayStartZ + 40};
  field.runwayEnd = {0, 0.5f, kRunwayStartZ + kRunwayLength};
  field.centre = {30, 0, kRunwayStartZ + kRunwayLength * 0.5f};
  if (battle == Battle::Invasion) {
    // Must be set before Ground runs, which levels this pad only when the radius is above 0. It
    // must also hold kBaseSites.
    field.basePad = {-360, 0, 880};
    field.basePadRadius = 170;
  }
  field.ground = Ground(look, battle, field);
  Runway(look);
  Buildings(look, space);
  Scenery(battle, field.ground);
  if (space) {
    GameObject* sky = SpaceBackdrop();
    sky->transform()->SetLocalScale({2600, 2600, 2600});
    sky->AddComponent<SkyFollow>();
  }
  return field;
}

}  // namespace outpost::air
