// Soldier templates: a whole soldier as scenes place it, copy it or hand it to a spawner. The
// root (layer "NPC", feet at its origin) carries the navigation agent, AI, the kit's NPC attack
// and damage components, a kinematic body and the capsule hit box; its child "Body" is the
// soldier model in its faction's uniform with a marker above the helmet (readable far off),
// animated through "AnimState" 0..3, the "Attack" trigger and "Dead"; the rifle's muzzle
// carries the flash. Voices, taunts, alerts and footsteps come from soldier_voices.h.
// Leans on AI, the kit's NPC side, kits/soldier's bodies and humanoid motion.
#pragma once

#include <functional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/gameobject.h"
#include "engine/core/vector3.h"
#include "kits/fps/npc_attack.h"
#include "kits/fps/npc_damage.h"

namespace outpost {

class AI;

struct SoldierSpec {
  std::string name = "Soldier";
  int faction = 1;
  engine::Vector3 position;
  float yaw = 0;
  int voice = 0;       // which of the voices (they differ in pitch and timbre)
  bool active = true;  // false: placed inactive (a template, or woken by a trigger)
  float hitPoints = 100;
  // The weapon and the hit points as a mission's soldier kit has them (derived from the NPC
  // side's); absent: the NPC side's own.
  std::function<kits::fps::NPCAttack*(engine::GameObject*)> makeGun;
  std::function<kits::fps::NPCDamage*(engine::GameObject*)> makeHealth;
};

// The uniform and marker colours of a faction.
struct FactionLook {
  engine::Color uniform, gear, marker;
};
FactionLook LookOf(int faction);

// Builds the soldier in the scene being built (or the active one); returns its AI.
AI* BuildSoldier(const SoldierSpec& spec);

// The scene object "NPC Manager" with the registry, when the scene has none yet.
engine::GameObject* EnsureNpcManager();

}  // namespace outpost
