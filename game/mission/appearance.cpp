/*
 * Dresses a body once, when its component starts. CostumeSet1 fills the first two material slots
 * with a uniform and gear, fixed in two modes and random otherwise; ChangeMaterial replaces the
 * first slot according to the selected weapon. Both find the body through BodyRenderer and take
 * materials through Pick, which gives null for an index past the list.
 */
#include "game/mission/appearance.h"

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost {

OUTPOST_REGISTER(CostumeSet1);
OUTPOST_REGISTER(ChangeMaterial);

namespace {

// The renderer on the component's object, else the first below it (a body made of parts).
engine::Renderer* BodyRenderer(engine::Component& c) {
  if (auto* r = c.GetComponent<engine::Renderer>()) return r;
  return c.GetComponentInChildren<engine::Renderer>(true);
}

MaterialPtr Pick(const std::vector<MaterialPtr>& list, size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

}  // namespace

void CostumeSet1::Start() {
  engine::Renderer* renderer = BodyRenderer(*this);
  if (!renderer || renderer->materialCount() < 2) return;
  const int mode = engine::Prefs::GetInt(progress::kMode);
  MaterialPtr uniform, gear;
  if (mode == progress::kSquadList || mode == progress::kTeamDeathmatch) {
    uniform = Pick(theNewMaterial, 1);
    gear = Pick(theNewMaterial2, 1);
  } else {
    const int a = engine::Random::Range(0, static_cast<int>(theNewMaterial.size()));
    const int b = engine::Random::Range(0, static_cast<int>(theNewMaterial2.size()));
    uniform = Pick(theNewMaterial, static_cast<size_t>(a));
    gear = Pick(theNewMaterial2, static_cast<size_t>(b));
  }
  // Both pieces must exist before any slot is changed, so a short list leaves the whole costume as
  // it was.
  if (!uniform || !gear) {
    engine::Log::Warning("costume: '" + name() + "' has too few uniforms to choose from");
    return;
  }
  // Held before the loop, which overwrites this slot: other parts are dressed only if they wore
  // the same first material.
  const MaterialPtr worn = renderer->sharedMaterials()[0];
  for (engine::Renderer* part : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    if (part != renderer && (part->materialCount() < 2 || part->sharedMaterials()[0] != worn))
      continue;
    mats = part->sharedMaterials();
    mats[0] = uniform;
    mats[1] = gear;
    part->SetSharedMaterials(mats);
  }
}

void ChangeMaterial::Start() {
  engine::Renderer* renderer = BodyRenderer(*this);
  if (!renderer || renderer->materialCount() < 1) return;
  mats = renderer->sharedMaterials();
  const int weapon = engine::Prefs::GetInt(progress::kWeapon);
  // Weapon 4 takes finish 4 - 3 = 1. Other weapons, or an empty entry, keep the current material.
  if (weapon >= 3 && weapon <= 5)
    if (MaterialPtr finish = Pick(theNewMaterial, static_cast<size_t>(weapon - 3)))
      mats[0] = finish;
  renderer->SetSharedMaterials(mats);
}

}  // namespace outpost
