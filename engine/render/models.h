// Models: ready-made objects built from primitives, for battlefields that read at a glance:
// soldiers (head, helmet, torso with vest and pack, arms holding a rifle, legs, boots),
// aircraft (fuselage, wings, tailplane, fin, canopy; jet or propeller), buildings with doors,
// windows and flat or pitched roofs, a watchtower, crates, barrels, sandbag walls, rocks,
// pine and palm trees, and terrain. Each call creates a new object tree in the scene being
// built (or the active one), facing +z, standing on y = 0 unless said otherwise; meshes are
// made once and shared. Leans on model_parts.h, terrain.h and textures.h.
#pragma once

#include "engine/core/color.h"
#include "engine/core/gameobject.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/terrain.h"

namespace engine {

struct SoldierStyle {
  Color uniform{0.45f, 0.50f, 0.32f, 1};  // jacket and trousers
  Color gear{0.30f, 0.33f, 0.22f, 1};     // helmet, vest, pack
  Color skin{0.80f, 0.62f, 0.48f, 1};
  bool camouflage = true;  // blotches on the uniform
  // A style around one team colour: the uniform in it, the gear a darker shade.
  static SoldierStyle Team(Color teamColour);
};

enum class AircraftKind { Jet, Propeller };

struct AircraftStyle {
  AircraftKind kind = AircraftKind::Jet;
  Color body{0.55f, 0.58f, 0.62f, 1};
  Color accent{0.75f, 0.12f, 0.10f, 1};  // fin, stripes, wing tips
  Color canopy{0.12f, 0.18f, 0.26f, 1};
};

struct BuildingStyle {
  float width = 7.0f;   // along x
  float depth = 6.0f;   // along z
  float height = 3.2f;  // per floor
  int floors = 1;
  bool pitchedRoof = false;
  Color wall{0.82f, 0.72f, 0.56f, 1};
  Color roof{0.62f, 0.50f, 0.38f, 1};
  Color trim{0.55f, 0.42f, 0.30f, 1};
  static BuildingStyle DesertHouse();
  static BuildingStyle SnowCabin();
};

namespace Models {

// Root "Soldier" at the feet; parts "Torso", "Head", "LeftArm", "RightArm", "LeftLeg",
// "RightLeg" (limbs pivot at shoulder and hip) and "Rifle". Body parts share the slots
// [uniform, gear, skin, dark]; the rifle has [metal, furniture].
GameObject* Soldier(const SoldierStyle& style = {});
GameObject* Soldier(Color teamColour);
// New uniform and gear on every body part of a soldier made by Soldier().
void Dress(GameObject* soldier, std::shared_ptr<Material> uniform, std::shared_ptr<Material> gear);

// Root "Aircraft" at the centre of the airframe, nose along +z; parts "Airframe",
// "Propeller" (propeller kind, spins about z) and an empty "Cockpit" where a cockpit view
// goes. Airframe slots: [body, accent, canopy, dark, glow].
GameObject* Aircraft(const AircraftStyle& style = {});

// Slots [wall, roof, trim, dark]; the door is on the +z side.
GameObject* Building(const BuildingStyle& style = {});
GameObject* Watchtower(Color wood = {0.46f, 0.34f, 0.22f, 1});

GameObject* Crate(float size = 1.0f, Color wood = {0.60f, 0.45f, 0.26f, 1});
GameObject* Barrel(Color paint = {0.30f, 0.36f, 0.22f, 1});
// A wall of bags along x, bagsPerRow long and rows high, bending back by curve (0 straight).
GameObject* Sandbags(int bagsPerRow = 6, int rows = 3, float curve = 0.0f,
                     Color cloth = {0.66f, 0.58f, 0.42f, 1});
GameObject* Rock(int seed = 0, float size = 1.5f, Color stone = {0.52f, 0.49f, 0.45f, 1});
GameObject* PineTree(float height = 7.0f, bool snowy = false);
GameObject* PalmTree(float height = 7.0f);

// The ground: a grid's mesh in the style's palette with a tiled detail texture.
GameObject* Terrain(const HeightGrid& grid, TerrainStyle style);
// A single shape in one colour (what scene code reaches for to block things out).
GameObject* Primitive(PrimitiveType type, Color colour, std::string name = {});

}  // namespace Models
}  // namespace engine
