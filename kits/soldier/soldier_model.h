// Soldier bodies: a soldier built from primitive parts (head, helmet, torso with vest and
// pack, arms holding a rifle, legs, boots) in a team's colours, facing +z with its feet on
// y = 0, its parts named and pivoted as humanoid_motion.h animates them; meshes are made once
// and shared. Each part carries a far look, a child of a few boxes: a LODGroup on the root
// draws the parts while the soldier stands at least kNearShare of the view's height, the far
// looks down to kFarShare, and nothing below. Leans on engine/render (model_parts.h,
// lod_group.h, materials, generated textures).
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/gameobject.h"
#include "engine/core/texture.h"
#include "engine/render/material.h"

namespace kits {

struct SoldierStyle {
  engine::Color uniform{0.45f, 0.50f, 0.32f, 1};  // jacket and trousers
  engine::Color gear{0.30f, 0.33f, 0.22f, 1};     // helmet, vest, pack
  engine::Color skin{0.80f, 0.62f, 0.48f, 1};
  bool camouflage = true;  // blotches on the uniform
  // A style around one team colour: the uniform in it, the gear a darker shade.
  static SoldierStyle Team(engine::Color teamColour);
};

// Shares of the view's height where a soldier switches to its far look, and where it is no
// longer drawn (about 11 and 1.5 pixels on a 720-pixel screen).
inline constexpr float kNearShare = 0.015f;
inline constexpr float kFarShare = 0.002f;
// The name of each part's far look.
inline constexpr const char* kFarLook = "Far";

// Root "Soldier" at the feet; parts "Torso", "Head", "LeftArm", "RightArm", "LeftLeg",
// "RightLeg" (limbs pivot at shoulder and hip; each arm's child "Hand" marks its glove) and
// "Rifle". Body parts share the slots
// [uniform, gear, skin, dark]; the rifle has [metal, furniture]. Made in the scene being built
// (or the active one).
engine::GameObject* SoldierBody(const SoldierStyle& style = {});
engine::GameObject* SoldierBody(engine::Color teamColour);
// New uniform and gear on every body part of a soldier made by SoldierBody().
void DressSoldier(engine::GameObject* soldier, std::shared_ptr<engine::Material> uniform,
                  std::shared_ptr<engine::Material> gear);

// Three-tone blotches around white, darker and darkest, to multiply a uniform's colour; tiles.
std::shared_ptr<engine::Texture> CamoTexture(int size = 128, int seed = 3);

}  // namespace kits
