// Soldier model: parts pivot where a body bends, so limbs can swing; the rifle is held across
// the chest, both hands on it.
#include "kits/soldier/soldier_model.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/lod_group.h"
#include "engine/render/model_parts.h"
#include "engine/render/renderer.h"
#include "engine/render/textures.h"
#include "kits/soldier/humanoid_motion.h"

namespace kits {
namespace {

using engine::AddPart;
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::PartBuilder;
using engine::Renderer;
using engine::Texture;
using engine::Transform;

// Indices into a body part's material list. SoldierBody lists its materials in this same order and
// DressSoldier replaces them by these numbers, so a change of order here must be made there too.
// kSlots is the count, not a slot.
enum Slot { kUniform, kGear, kSkin, kDark, kSlots };

// The glove of an arm, in the arm's frame: the forearm is bent forward from the elbow.
const engine::Vector3 kGlove{0, -0.29f, 0.3f};

// The torso is modelled in the soldier's own frame, with the ground at y = 0, and so is placed
// without an offset. As with the other mesh functions here, the static is filled by the lambda on
// the first call, and later soldiers share that one mesh; changing it would change them all.
std::shared_ptr<Mesh> BodyMesh() {
  static const auto mesh = [] {
    PartBuilder p(kSlots);
    p.Box(kUniform, {0, 0.98f, 0}, {0.34f, 0.2f, 0.22f});         // hips
    p.Box(kDark, {0, 1.08f, 0}, {0.36f, 0.06f, 0.24f});           // belt
    p.Box(kUniform, {0, 1.31f, 0}, {0.38f, 0.44f, 0.22f});        // jacket
    p.Sphere(kUniform, {0.19f, 1.46f, 0}, {0.17f, 0.14f, 0.2f});  // shoulders
    p.Sphere(kUniform, {-0.19f, 1.46f, 0}, {0.17f, 0.14f, 0.2f});
    p.Box(kGear, {0, 1.31f, 0.01f}, {0.41f, 0.34f, 0.27f});  // vest
    for (float x : {-0.12f, 0.0f, 0.12f})
      p.Box(kGear, {x, 1.21f, 0.15f}, {0.1f, 0.11f, 0.05f});            // pouches
    p.Cylinder(kSkin, {0, 1.55f, 0}, 0.11f, 0.1f);                      // neck
    p.Box(kGear, {0, 1.3f, -0.2f}, {0.3f, 0.36f, 0.16f});               // pack
    // The roll of 90 degrees lays the cylinder across the back, on top of the pack.
    p.Cylinder(kUniform, {0, 1.51f, -0.2f}, 0.11f, 0.32f, {0, 0, 90});  // bedroll
    return p.Build("SoldierBody");
  }();
  return mesh;
}

// The origin is the base of the skull, which SoldierBody puts at 1.56 m, so turning the part nods
// or turns the head about the neck.
std::shared_ptr<Mesh> HeadMesh() {
  static const auto mesh = [] {
    PartBuilder p(kSlots);
    p.Sphere(kSkin, {0, 0.13f, 0.01f}, {0.2f, 0.24f, 0.22f});
    p.Sphere(kGear, {0, 0.19f, -0.005f}, {0.26f, 0.2f, 0.28f});  // helmet
    p.Cylinder(kGear, {0, 0.15f, 0}, 0.29f, 0.02f);              // brim
    p.Box(kDark, {0, 0.14f, 0.112f}, {0.13f, 0.035f, 0.03f});    // goggles
    p.Box(kSkin, {0, 0.1f, 0.123f}, {0.03f, 0.05f, 0.03f});      // nose
    return p.Build("SoldierHead");
  }();
  return mesh;
}

// The origin is the shoulder, so rotating the part swings the whole arm. The elbow's bend is fixed
// in the mesh. Nothing in it is off centre in x, which lets the left and right arm use the same
// mesh.
std::shared_ptr<Mesh> ArmMesh() {
  static const auto mesh = [] {
    PartBuilder p(kSlots);
    p.Capsule(kUniform, {0, -0.15f, 0}, 0.12f, 0.34f);                 // upper arm
    p.Capsule(kUniform, {0, -0.29f, 0.13f}, 0.1f, 0.32f, {90, 0, 0});  // forearm, bent forward
    p.Box(kDark, kGlove, {0.08f, 0.1f, 0.1f});                         // glove
    return p.Build("SoldierArm");
  }();
  return mesh;
}

// The origin is the hip, which SoldierBody sets 0.93 m up. The boot's underside is at -0.865 -
// 0.065 = -0.93, so the soles meet the ground at y = 0; a change in the leg's length needs the
// same change in the hip's height.
std::shared_ptr<Mesh> LegMesh() {
  static const auto mesh = [] {
    PartBuilder p(kSlots);
    p.Capsule(kUniform, {0, -0.22f, 0}, 0.16f, 0.46f);         // thigh
    p.Box(kGear, {0, -0.45f, 0.07f}, {0.12f, 0.1f, 0.05f});    // knee pad
    p.Capsule(kUniform, {0, -0.64f, 0}, 0.13f, 0.42f);         // shin
    p.Box(kDark, {0, -0.865f, 0.04f}, {0.13f, 0.13f, 0.27f});  // boot
    return p.Build("SoldierLeg");
  }();
  return mesh;
}

// The rifle points along +z from an origin inside the stock, and its barrel ends at 0.7 + 0.22 =
// 0.92. It has two slots of its own, so the body's Slot numbers do not apply to it.
std::shared_ptr<Mesh> RifleMesh() {
  static const auto mesh = [] {
    enum { kMetal, kFurniture };
    PartBuilder p(2);
    p.Box(kMetal, {0, 0, 0.3f}, {0.06f, 0.1f, 0.36f});                        // receiver
    p.Cylinder(kMetal, {0, 0.02f, 0.7f}, 0.026f, 0.44f, {90, 0, 0});          // barrel
    p.Box(kFurniture, {0, 0.01f, 0.55f}, {0.075f, 0.075f, 0.2f});             // handguard
    p.Box(kMetal, {0, -0.11f, 0.37f}, {0.045f, 0.17f, 0.08f}, {-15, 0, 0});   // magazine
    p.Box(kFurniture, {0, -0.08f, 0.2f}, {0.045f, 0.1f, 0.05f}, {15, 0, 0});  // grip
    p.Box(kFurniture, {0, -0.02f, 0.03f}, {0.05f, 0.09f, 0.22f});             // stock
    p.Box(kMetal, {0, 0.07f, 0.3f}, {0.03f, 0.04f, 0.1f});                    // sight
    return p.Build("Rifle");
  }();
  return mesh;
}

// [SECTION] Far look: the same parts from a few boxes each, for a soldier a dozen pixels tall.

std::shared_ptr<Mesh> FarBodyMesh() {
  // Built with kSlots like the near body, although no box here uses kDark, because both looks are
  // given the same material list and the slot numbers have to agree.
  static const auto mesh = [] {
    PartBuilder p(kSlots);
    p.Box(kUniform, {0, 0.98f, 0}, {0.34f, 0.2f, 0.22f});    // hips
    p.Box(kUniform, {0, 1.33f, 0}, {0.5f, 0.48f, 0.22f});    // jacket and shoulders
    p.Box(kGear, {0, 1.31f, 0.01f}, {0.41f, 0.34f, 0.27f});  // vest
    p.Box(kSkin, {0, 1.55f, 0}, {0.1f, 0.1f, 0.1f});         // neck
    // One box from 1.13 to 1.59 m stands in for both the pack and the bedroll above it.
    p.Box(kGear, {0, 1.36f, -0.2f}, {0.3f, 0.46f, 0.16f});   // pack and bedroll
    return p.Build("SoldierBodyFar");
  }();
  return mesh;
}

std::shared_ptr<Mesh> FarHeadMesh() {
  static const auto mesh = [] {
    PartBuilder p(kSlots);
    p.Box(kSkin, {0, 0.12f, 0.01f}, {0.18f, 0.22f, 0.2f});
    p.Box(kGear, {0, 0.21f, -0.005f}, {0.26f, 0.14f, 0.28f});  // helmet
    return p.Build("SoldierHeadFar");
  }();
  return mesh;
}

// The far limbs keep the pivots of the near ones, shoulder here and hip for the leg, since each
// hangs at its near part's origin; a shifted pivot would make the limb jump when the looks change
// over.
std::shared_ptr<Mesh> FarArmMesh() {
  static const auto mesh = [] {
    PartBuilder p(kSlots);
    p.Box(kUniform, {0, -0.15f, 0}, {0.11f, 0.34f, 0.11f});
    p.Box(kUniform, {0, -0.29f, 0.13f}, {0.09f, 0.09f, 0.32f});
    p.Box(kDark, {0, -0.29f, 0.3f}, {0.08f, 0.1f, 0.1f});
    return p.Build("SoldierArmFar");
  }();
  return mesh;
}

std::shared_ptr<Mesh> FarLegMesh() {
  static const auto mesh = [] {
    PartBuilder p(kSlots);
    p.Box(kUniform, {0, -0.22f, 0}, {0.15f, 0.46f, 0.15f});
    p.Box(kUniform, {0, -0.64f, 0}, {0.12f, 0.42f, 0.12f});
    p.Box(kDark, {0, -0.865f, 0.04f}, {0.13f, 0.13f, 0.27f});
    return p.Build("SoldierLegFar");
  }();
  return mesh;
}

std::shared_ptr<Mesh> FarRifleMesh() {
  static const auto mesh = [] {
    enum { kMetal, kFurniture };
    PartBuilder p(2);
    // Runs from 0.08 to 0.92, so the far rifle ends where the near barrel does.
    p.Box(kMetal, {0, 0.01f, 0.5f}, {0.05f, 0.08f, 0.84f});
    p.Box(kFurniture, {0, -0.03f, 0.06f}, {0.05f, 0.12f, 0.3f});
    return p.Build("RifleFar");
  }();
  return mesh;
}

// Made once on first use and shared by every camouflaged uniform, so the noise is computed a
// single time.
std::shared_ptr<Texture> UniformCamo() {
  static const auto tex = CamoTexture(128, 3);
  return tex;
}

// The names SoldierBody gives its parts, by which DressSoldier finds them again; a part renamed in
// one place only would be skipped without a word. The rifle is left out because its slots 0 and 1
// are metal and furniture, not uniform and gear.
constexpr std::array<const char*, 6> kBodyParts = {"Torso",    "Head",    "LeftArm",
                                                   "RightArm", "LeftLeg", "RightLeg"};

// A part and its far look, a child that moves with it.
void AddPartWithFar(Transform* root, const char* name, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Mesh> far, const Renderer::MaterialList& slots,
                    engine::Vector3 at, engine::Vector3 euler, engine::LOD& near,
                    engine::LOD& distant) {
  // The far look is added under the near part with no offset of its own, so motion has to move
  // only the near part. Each renderer goes into its own level's list, which SoldierBody hands over
  // once the parts are complete.
  GameObject* part = AddPart(root, name, std::move(mesh), slots, at, euler);
  near.renderers.emplace_back(part->GetComponent<Renderer>());
  GameObject* look = AddPart(part->transform(), kFarLook, std::move(far), slots);
  distant.renderers.emplace_back(look->GetComponent<Renderer>());
}

}  // namespace

SoldierStyle SoldierStyle::Team(Color teamColour) {
  SoldierStyle s;
  s.uniform = teamColour;
  // Gear is the team colour at 62 percent, so 0.5 becomes 0.31: darker than the uniform but of the
  // same hue. Alpha is set to 1 whatever the team colour holds.
  s.gear = Color{teamColour.r * 0.62f, teamColour.g * 0.62f, teamColour.b * 0.62f, 1};
  return s;
}

GameObject* SoldierBody(Color teamColour) { return SoldierBody(SoldierStyle::Team(teamColour)); }

GameObject* SoldierBody(const SoldierStyle& style) {
  // Materials are created anew for each body, unlike the shared meshes and camouflage, so one
  // soldier's colours can differ from another's.
  auto uniform = Material::Create(style.uniform, "Uniform");
  if (style.camouflage) {
    uniform->mainTexture = UniformCamo();
    // Repeats the pattern twice each way, which shows no seam because CamoTexture makes it from
    // tiled noise.
    uniform->mainTextureScale = {2, 2};
  }
  auto gear = Material::Create(style.gear, "Gear");
  auto skin = Material::Create(style.skin, "Skin");
  auto dark = Material::Create({0.13f, 0.12f, 0.11f, 1}, "Boots");
  // The order must be that of Slot: uniform 0, gear 1, skin 2, dark 3.
  const Renderer::MaterialList slots{uniform, gear, skin, dark};

  GameObject* root = GameObject::Create("Soldier");
  Transform* t = root->transform();
  engine::LOD near{kNearShare, {}}, distant{kFarShare, {}};
  AddPartWithFar(t, "Torso", BodyMesh(), FarBodyMesh(), slots, {}, {}, near, distant);
  AddPartWithFar(t, "Head", HeadMesh(), FarHeadMesh(), slots, {0, 1.56f, 0}, {}, near, distant);
  // The arms are turned differently because the left hand reaches across and forward to the
  // handguard while the right stays back by the grip.
  AddPartWithFar(t, "LeftArm", ArmMesh(), FarArmMesh(), slots, {-0.22f, 1.44f, 0}, {-35, 30, 0},
                 near, distant);
  AddPartWithFar(t, "RightArm", ArmMesh(), FarArmMesh(), slots, {0.22f, 1.44f, 0}, {-20, -20, 0},
                 near, distant);
  // Marks the hands, so motion can bring them where a rifle is held.
  for (const char* arm : {HumanoidParts::kLeftArm, HumanoidParts::kRightArm})
    GameObject::Create(HumanoidParts::kHand, t->Find(arm))->transform()->SetLocalPosition(kGlove);
  // The 3 degree roll spreads the legs: over 0.93 m it moves each foot about 0.05 m outwards, to
  // some 0.15 m from the middle.
  AddPartWithFar(t, "LeftLeg", LegMesh(), FarLegMesh(), slots, {-0.1f, 0.93f, 0}, {0, 0, -3}, near,
                 distant);
  AddPartWithFar(t, "RightLeg", LegMesh(), FarLegMesh(), slots, {0.1f, 0.93f, 0}, {0, 0, 3}, near,
                 distant);
  auto metal = Material::Create({0.16f, 0.16f, 0.17f, 1}, "Gunmetal");
  metal->smoothness = 0.6f;
  auto furniture = Material::Create({0.24f, 0.2f, 0.16f, 1}, "Furniture");
  AddPartWithFar(t, "Rifle", RifleMesh(), FarRifleMesh(), {metal, furniture}, {0.07f, 1.3f, 0.02f},
                 {}, near, distant);
  // Comes last because both lists are moved away here; a part added after this line would belong
  // to neither level and not switch with distance.
  root->AddComponent<engine::LODGroup>()->SetLODs({std::move(near), std::move(distant)});
  return root;
}

// Changes the uniform and gear of a soldier already built, leaving skin, boots and rifle as they
// are. A null soldier, a missing part or a part without a renderer is passed over.
void DressSoldier(GameObject* soldier, std::shared_ptr<Material> uniform,
                  std::shared_ptr<Material> gear) {
  if (!soldier) return;
  for (const char* name : kBodyParts) {
    Transform* part = soldier->transform()->Find(name);
    if (!part) continue;
    Transform* far = part->Find(kFarLook);
    // Both looks are changed together, or the soldier would go back to its old colours at the
    // distance where the far look takes over.
    for (Transform* look : {part, far}) {
      auto* r = look ? look->GetComponent<Renderer>() : nullptr;
      if (!r) continue;
      r->SetMaterial(kUniform, uniform);
      r->SetMaterial(kGear, gear);
    }
  }
}

std::shared_ptr<Texture> CamoTexture(int size, int seed) {
  // A smaller size, zero or negative included, becomes 8, so the divisions and the buffer size
  // below hold.
  size = std::max(size, 8);
  std::vector<unsigned char> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Divided by size, not size - 1: the last column of 128 is at 127/128, and the column at 1
      // would only repeat the first when tiled.
      const float u = static_cast<float>(x) / static_cast<float>(size);
      const float v = static_cast<float>(y) / static_cast<float>(size);
      const float a = engine::Textures::TiledFractal(u, v, 5, 3, seed);
      // Another seed gives a second set of blotches that does not follow the first.
      const float b = engine::Textures::TiledFractal(u, v, 7, 3, seed + 50);
      float k = 1.0f;
      if (a > 0.58f) k = 0.72f;
      // Tested last, so the darker shade wins where both overlap: a = 0.6 and b = 0.7 give 0.55,
      // not 0.72. Where neither passes, k stays 1. The three channels are equal, so the pattern
      // adds shade but no hue.
      if (b > 0.62f) k = 0.55f;
      const engine::Color32 c(Color{k, k, k, 1});
      // Four bytes a pixel, row by row: at size 128, x = 1 and y = 1 give (128 + 1) * 4 = 516. The
      // casts come before the products so these are not worked out in int.
      const size_t i =
          (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
      px[i] = c.r;
      px[i + 1] = c.g;
      px[i + 2] = c.b;
      px[i + 3] = 255;
    }
  return Texture::FromRgba(size, size, std::move(px), "camo");
}

}  // namespace kits
