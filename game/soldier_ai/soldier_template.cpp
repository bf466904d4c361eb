/*
 * Assembles a complete soldier in code. BuildSoldier creates an inactive root, hangs navigation,
 * physics, gun and health components on it, then adds the coloured model and finally the AI, which
 * receives the model and the voice clips. The order matters: Body writes the muzzle and flash into
 * the gun, so the gun must exist first, and the marker is hooked to a death event that belongs to
 * the health component. EnsureNpcManager stands apart and finds or creates the scene's registry
 * object.
 */
#include "game/soldier_ai/soldier_template.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/models.h"
#include "engine/render/renderer.h"
#include "game/soldier_ai/ai.h"
#include "game/soldier_ai/soldier_voices.h"
#include "kits/fps/combat_sounds.h"
#include "kits/fps/fps_layers.h"
#include "kits/fps/npc_attack.h"
#include "kits/fps/npc_damage.h"
#include "kits/fps/npc_registry.h"
#include "kits/soldier/humanoid_motion.h"
#include "kits/soldier/soldier_marker.h"
#include "kits/soldier/soldier_model.h"

namespace outpost {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Built on the first call and kept, so the soldiers' animators are all given the same controller
// object.
const std::shared_ptr<engine::AnimatorController>& SoldierController() {
  static const auto controller = [] {
    kits::HumanoidOptions o;
    o.speedParameter.clear();
    // These parameter names are a contract with the code that drives the animator; a rename has to
    // be made on both sides.
    o.stateParameter = "AnimState";
    o.shootParameter = "Attack";
    o.deadParameter = "Dead";
    o.walkCycle = 1.1f;
    o.runCycle = 0.62f;
    return kits::HumanoidController(o);
  }();
  return controller;
}

// An unlit shape in one colour, without a collider.
GameObject* Glow(engine::PrimitiveType type, Color c, const char* name, engine::Transform* parent) {
  GameObject* g = engine::Models::Primitive(type, c, name);
  g->transform()->SetParent(parent, false);
  if (auto* r = g->GetComponent<engine::MeshRenderer>()) {
    // A new material per call, so changing one glow leaves the others alone.
    auto m = engine::Material::Create(c, name);
    m->lit = false;
    r->SetSharedMaterial(m);
    r->castShadows = false;
  }
  return g;
}

// The body in the faction's colours, with the marker over the helmet and the muzzle flash.
GameObject* Body(const FactionLook& look, engine::Transform* root, kits::fps::NPCAttack& gun) {
  kits::SoldierStyle style = kits::SoldierStyle::Team(look.uniform);
  style.gear = look.gear;
  GameObject* body = kits::SoldierBody(style);
  body->name = "Body";
  body->transform()->SetParent(root, false);
  body->AddComponent<engine::Animator>()->SetController(SoldierController());
  // BuildSoldier looks this child up again by the name "Marker", so the two strings must stay
  // equal.
  kits::SoldierMarker::Build(body->transform(), look.marker)->name = "Marker";
  // A model without a "Rifle" child is accepted; the gun then keeps whatever muzzle and flash it
  // already had.
  if (engine::Transform* rifle = body->transform()->Find("Rifle")) {
    GameObject* muzzle = GameObject::Create("Muzzle", rifle);
    muzzle->transform()->SetLocalPosition({0, 0.02f, 0.95f});
    gun.muzzle = muzzle->transform();
    GameObject* flash = Glow(engine::PrimitiveType::Sphere, {1, 0.85f, 0.35f, 1}, "MuzzleFlash",
                             muzzle->transform());
    flash->transform()->SetLocalScale({0.14f, 0.14f, 0.3f});
    // Hidden through its renderer while the object stays active, so showing the flash means
    // enabling the renderer.
    if (auto* r = flash->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
    gun.muzzleFlash = flash;
  }
  return body;
}

// Taunts, alerts and footsteps go to every soldier. The answers to orders and the jokes are set
// for allies alone, and for others those fields keep their defaults.
void GiveVoice(AI& ai, int variant, bool ally) {
  const SoldierVoice& v = Voice(variant);
  ai.tauntSnds = v.taunts;
  ai.alertSnds = v.alerts;
  ai.footSteps = FootstepClips();
  if (!ally) return;
  ai.stayFx1 = v.stay1;
  ai.stayFx2 = v.stay2;
  ai.followFx1 = v.follow1;
  ai.followFx2 = v.follow2;
  ai.moveToFx1 = v.moveTo1;
  ai.moveToFx2 = v.moveTo2;
  ai.jokeFx = v.joke1;
  ai.jokeFx2 = v.joke2;
}

}  // namespace

// Colours are listed as uniform, gear, marker, with the gear darker than the uniform. Any number
// other than 1 or 2, zero and negatives included, gets the default look.
FactionLook LookOf(int faction) {
  switch (faction) {
    case 1:  // olive drab, green marker
      return {{0.30f, 0.40f, 0.20f, 1}, {0.20f, 0.27f, 0.14f, 1}, {0.25f, 1.0f, 0.35f, 1}};
    case 2:  // slate and black, red marker
      return {{0.28f, 0.29f, 0.33f, 1}, {0.12f, 0.12f, 0.14f, 1}, {1.0f, 0.18f, 0.12f, 1}};
    default:  // rust brown, yellow marker
      return {{0.50f, 0.30f, 0.18f, 1}, {0.26f, 0.17f, 0.11f, 1}, {1.0f, 0.85f, 0.1f, 1}};
  }
}

AI* BuildSoldier(const SoldierSpec& spec) {
  GameObject* root = GameObject::Create(spec.name);
  root->layer = kits::fps::kNpcLayer;
  root->transform()->SetPositionAndRotation(spec.position,
                                            engine::Quaternion::Euler(0, spec.yaw, 0));
  root->SetActive(false);  // wakes once every part and setting is in place

  auto* agent = root->AddComponent<engine::NavMeshAgent>();
  agent->radius = 0.4f;
  agent->height = 1.8f;
  agent->angularSpeed = 400;
  agent->stoppingDistance = 0.3f;
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);  // moved by its agent; shots and sight find it
  // The capsule's centre is at half its height, so its lower end (0.9 - 0.9 = 0) rests at the
  // root's origin. It is a little slimmer than the agent's radius of 0.4.
  auto* hitBox = root->AddComponent<engine::CapsuleCollider>();
  hitBox->SetRadius(0.34f);
  hitBox->SetHeight(1.8f);
  hitBox->SetCenter({0, 0.9f, 0});

  // A factory receives the root and must return a valid component, because the result is used at
  // once. The sound settings below overwrite what the factory chose for them.
  kits::fps::NPCAttack* gun =
      spec.makeGun ? spec.makeGun(root) : root->AddComponent<kits::fps::NPCAttack>();
  auto* fire = root->AddComponent<engine::AudioSource>();
  fire->playOnAwake = false;
  fire->spatialBlend = 1;
  fire->minDistance = 4;
  fire->maxDistance = 250;
  gun->audio = fire;
  gun->fireSound = kits::fps::sounds::Shot(kits::fps::sounds::ShotWeight::Medium);
  kits::fps::NPCDamage* health =
      spec.makeHealth ? spec.makeHealth(root) : root->AddComponent<kits::fps::NPCDamage>();
  // Set after the factory has run, so the spec's value wins even when it is just the default of
  // 100.
  health->hitPoints = spec.hitPoints;
  const SoldierVoice& voice = Voice(spec.voice);
  health->painSound = voice.pain;
  health->deathSound = voice.death;

  GameObject* model = Body(LookOf(spec.faction), root->transform(), *gun);
  if (engine::Transform* marker = model->transform()->Find("Marker"))
    health->deathEvent.AddCall(marker->GetComponent<kits::SoldierMarker>(), "Hide");
  auto* ai = root->AddComponent<AI>();
  ai->factionNum = spec.faction;
  ai->objectWithAnims = model->transform();
  ai->eyeHeight = 1.6f;
  ai->walkSpeed = 1.6f;
  ai->runSpeed = 4.5f;
  // Step times go with the speeds above: 1.6 * 0.55 is about 0.88 units per walking step, 4.5 *
  // 0.31 about 1.4 per running step. Change them together.
  ai->walkStepTime = 0.55f;
  ai->runStepTime = 0.31f;
  ai->shootRange = 30;
  ai->attackRange = 50;
  ai->listenRange = 40;
  ai->shotDuration = 0.15f;
  ai->footStepVol = 0.45f;
  GiveVoice(*ai, spec.voice, spec.faction == kits::fps::kAllyFaction);
  root->SetActive(spec.active);
  return ai;
}

GameObject* EnsureNpcManager() {
  // Looking by name first makes repeated calls harmless. An object that already has this name is
  // returned as it is, without checking that it carries a registry.
  if (GameObject* g = GameObject::Find(kits::fps::NPCRegistry::kObjectName)) return g;
  GameObject* g = GameObject::Create(kits::fps::NPCRegistry::kObjectName);
  g->AddComponent<kits::fps::NPCRegistry>();
  return g;
}

}  // namespace outpost
