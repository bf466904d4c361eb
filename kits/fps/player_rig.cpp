/*
 * Builds the first-person player's object tree in code and wires its components to each other.
 * PlayerRig::Build passes one PlayerRig through four builders, and later ones read pointers that
 * earlier ones stored, so the order is fixed: the player, the cameras, the weapons under the main
 * camera, then the canvases. The guns come from a constant table, one FPSWeapon per row, placed by
 * slot number in the switcher's weaponOrder. A reference to something built later, such as the
 * body's look, is filled in by the builder that creates its target.
 */
#include "kits/fps/player_rig.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "kits/fps/combat_sounds.h"
#include "kits/fps/death_fade.h"
#include "kits/fps/fps_input.h"
#include "kits/fps/fps_layers.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_walker.h"
#include "kits/fps/fps_weapon.h"
#include "kits/fps/grenade.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/player_body.h"
#include "kits/fps/player_hud.h"
#include "kits/fps/view_motion.h"
#include "kits/fps/weapon_models.h"
#include "kits/fps/weapon_switcher.h"

namespace kits::fps {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// One row of kGuns. Rows are filled by position, so the field order here must match the table;
// swapping two floats would still compile and quietly change a gun. In the M9 row 25 is damage,
// 0.16 fireRate, 12 clip, 1.3 reloadTime and 55 zoomFOV.
struct GunSpec {
  int slot;
  const char* name;
  GunLook look;
  sounds::ShotWeight weight;
  float damage, fireRate;
  int clip;
  float reloadTime, zoomFOV;
  bool semiAuto, scope;
  float spreadHip, spreadAim, spreadPerShot, recoil;
};

// Slot 1 the sidearm; slots 4 to 7 the store's guns, tuned by the mission when it arms them.
constexpr GunSpec kGuns[] = {
    {1, "M9", GunLook::Pistol, sounds::ShotWeight::Light, 25, 0.16f, 12, 1.3f, 55, true, false,
     1.2f, 0.3f, 0.9f, 1.4f},
    {slots::kMP5, "MP5", GunLook::MP5, sounds::ShotWeight::Light, 15, 0.075f, 30, 1.7f, 50, false,
     false, 1.8f, 0.35f, 0.45f, 0.7f},
    {slots::kAk47, "AK-47", GunLook::Ak47, sounds::ShotWeight::Heavy, 20, 0.1f, 30, 2.1f, 45, false,
     false, 1.8f, 0.3f, 0.7f, 1.3f},
    {slots::kM4, "M4", GunLook::M4, sounds::ShotWeight::Medium, 17, 0.085f, 30, 1.9f, 42, false,
     false, 1.5f, 0.22f, 0.5f, 0.9f},
    {slots::kSniper, "SNIPER", GunLook::Sniper, sounds::ShotWeight::Heavy, 500, 1.25f, 5, 2.6f, 14,
     true, true, 4.0f, 0.02f, 3.0f, 4.0f},
};

// A null parent makes a scene root, as Build does for the rig's root. The layer goes on this
// object alone, so every child has to be given its own.
GameObject* Child(const char* name, GameObject* parent, int layer) {
  GameObject* g = GameObject::Create(name, parent ? parent->transform() : nullptr);
  g->layer = layer;
  return g;
}

}  // namespace

GameObject* MakeScreenCanvas(const char* name, int sortingOrder) {
  GameObject* g = GameObject::CreateWith<engine::RectTransform>(name);
  g->layer = 5;
  g->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  g->AddComponent<engine::CanvasScaler>()->screenMatchMode =
      engine::CanvasScaler::ScreenMatchMode::Expand;
  return g;
}

namespace {

// The player's root: capsule, body, sound and the kit's components; the head; the body model.
void BuildPlayer(PlayerRig& rig, const PlayerRigOptions& o) {
  GameObject* player = Child("Player", rig.root, kPlayerLayer);
  rig.playerObj = player;
  auto* capsule = player->AddComponent<engine::CapsuleCollider>();
  // A height of 1.8 centred at 0.9 puts the capsule's bottom at y 0, so the player's origin is at
  // the feet.
  capsule->SetRadius(0.35f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0, 0.9f, 0});
  auto* body = player->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);  // moved by the walker; pushes loose things aside
  auto* voice = player->AddComponent<engine::AudioSource>();
  voice->playOnAwake = false;
  rig.input = player->AddComponent<FPSInput>();
  rig.walker = player->AddComponent<FPSWalker>();
  rig.player = player->AddComponent<FPSPlayer>();
  // BuildWeapons fetches this from the player with GetComponent, so it must exist before the
  // weapons are built.
  player->AddComponent<WeaponBob>();
  rig.walker->capsule = capsule;
  rig.walker->mainObj = rig.root;

  GameObject* lean = Child("Lean", player, kLeanLayer);
  // The same eye height places the camera parent in BuildCameras, so head collider and view start
  // level.
  lean->transform()->SetLocalPosition({0, rig.walker->standEyeHeight, 0});
  auto* head = lean->AddComponent<engine::SphereCollider>();
  head->SetRadius(0.2f);
  head->SetIsTrigger(true);  // seen and shot at, never bumped into
  rig.walker->leanObj = lean;
  rig.walker->leanCol = head;

  GameObject* bodyRoot = Child("Body", player, kPlayerLayer);
  rig.body = bodyRoot->AddComponent<PlayerBody>();
  rig.body->player = rig.player;
  // Without a model the PlayerBody stays, with its body reference unset. Only steps that need the
  // model may follow this line.
  if (!o.bodyModel) return;
  // The model joins the body root without keeping its world place, and its local position and
  // rotation are then cleared, so it stands at the player's feet facing the player's way. Its
  // scale is left as the scene set it.
  o.bodyModel->transform()->SetParent(bodyRoot->transform(), false);
  o.bodyModel->transform()->SetLocalPosition(Vector3::zero);
  o.bodyModel->transform()->SetLocalRotation(Quaternion::identity);
  rig.body->body = o.bodyModel;
  for (auto* t : o.bodyModel->GetComponentsInChildren<engine::Transform>(true))
    t->gameObject()->layer = kPlayerLayer;
  // The model starts hidden, since the view begins in first person; the layer pass above runs
  // first and covers the whole hierarchy.
  o.bodyModel->SetActive(false);
}

// The camera parent with the look, the main camera, and the camera drawing the weapon in view.
void BuildCameras(PlayerRig& rig, const PlayerRigOptions& o) {
  GameObject* parent = Child("CameraParent", rig.root, kWorldLayer);
  // This is a world position: the feet from the options plus the eye height. The parent hangs
  // under the rig's root and not under the player, so it does not follow the player through the
  // hierarchy.
  parent->transform()->SetPosition(o.position + Vector3::up * rig.walker->standEyeHeight);
  parent->transform()->SetRotation(Quaternion::Euler(0, o.yaw, 0));
  rig.cameraParent = parent;
  rig.look = parent->AddComponent<MouseLook>();
  rig.look->playerObj = rig.playerObj;
  parent->AddComponent<CameraAnim>()->walker = rig.walker;
  // BuildPlayer could not set this, because the MouseLook did not exist yet.
  rig.body->look = rig.look;

  GameObject* cam = Child("Main Camera", parent, kWorldLayer);
  cam->tag = "MainCamera";
  rig.camera = cam;
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->nearClipPlane = 0.05f;
  camera->farClipPlane = 900;
  camera->fieldOfView = rig.player->baseFieldOfView;
  // The two cameras split the layers: this one draws everything but the view-model layer, and
  // ViewCamera draws that layer alone. A gun part on another layer would be drawn by this camera
  // and could sink into walls.
  camera->cullingMask = ~Bit(kViewModelLayer);
  cam->AddComponent<engine::AudioListener>();
  cam->AddComponent<engine::Animator>();  // plays camera moves set from outside
  rig.player->mainCamera = camera;
  // WeaponBob reads this reference once, in its first Update, so it has to be set while the rig is
  // being built.
  rig.player->mouseLook = rig.look;

  // The weapon in view is drawn after the world, on a cleared depth buffer.
  GameObject* viewCam = Child("ViewCamera", cam, kWorldLayer);
  auto* vc = viewCam->AddComponent<engine::Camera>();
  // A higher depth than the main camera's makes this one render second, and clearing only depth
  // keeps the world picture behind the gun.
  vc->depth = 1;
  vc->clearFlags = engine::CameraClearFlags::Depth;
  vc->cullingMask = Bit(kViewModelLayer);
  // The gun sits within about half a metre of the eye, so the near plane is closer than the main
  // camera's and the far plane can be short.
  vc->nearClipPlane = 0.01f;
  vc->farClipPlane = 5;
  vc->fieldOfView = 55;
}

// Turns one table row into an inactive slot object with its weapon, sound source and view model.
// All guns are built, carried or not; haveWeapon decides whether NextWeapon may pick one.
FPSWeapon* BuildGun(const GunSpec& g, GameObject* weapons, bool carried) {
  GameObject* slot = Child(g.name, weapons, kViewModelLayer);
  auto* w = slot->AddComponent<FPSWeapon>();
  w->weaponName = g.name;
  w->haveWeapon = carried;
  w->damage = g.damage;
  w->fireRate = g.fireRate;
  w->SetMagazine(g.clip);
  w->reloadTime = g.reloadTime;
  w->zoomFOV = g.zoomFOV;
  w->semiAuto = g.semiAuto;
  w->scope = w->fpZoomInTp = g.scope;
  w->spreadHip = g.spreadHip;
  w->spreadAim = g.spreadAim;
  w->spreadPerShot = g.spreadPerShot;
  w->recoilPitch = g.recoil;
  // Sideways kick is 35 percent of the upward one: the M9's 1.4 gives 0.49.
  w->recoilYaw = g.recoil * 0.35f;
  w->fireSound = sounds::Shot(g.weight);
  if (g.scope) w->readyTime = 0.8f;
  auto* src = slot->AddComponent<engine::AudioSource>();
  src->playOnAwake = false;
  w->audio = src;
  const ViewModel vm = BuildViewModel(g.look, slot, kViewModelLayer);
  w->model = vm.model;
  w->muzzleFlash = vm.flash;
  // Both places depend on the model's sightHeight. Aiming lowers the gun by exactly that much,
  // which brings the sight line to the view's centre: 0.055 for open sights, 0.075 for the scope.
  // At the hip only 0.3 of it counts, so an open-sighted gun sits at y -0.2265. The scoped gun is
  // also held closer when aimed, at 0.25 instead of 0.42.
  w->hipPosition = {0.2f, -0.21f - vm.sightHeight * 0.3f, 0.5f};
  w->aimPosition = {0, -vm.sightHeight, g.scope ? 0.25f : 0.42f};
  // WeaponSwitcher::SelectWeapon turns on the chosen slot, so none may start active.
  slot->SetActive(false);
  return w;
}

// The weapon object: switcher, sway, grenades and the guns in their slots.
void BuildWeapons(PlayerRig& rig, const PlayerRigOptions& o) {
  GameObject* weapons = Child("Weapons", rig.camera, kViewModelLayer);
  rig.switcher = weapons->AddComponent<WeaponSwitcher>();
  rig.switcher->player = rig.player;
  auto* sway = weapons->AddComponent<WeaponSway>();
  sway->look = rig.look;
  sway->bob = rig.playerObj->GetComponent<WeaponBob>();
  sway->anim = rig.cameraParent->GetComponent<CameraAnim>();
  rig.grenades = weapons->AddComponent<GrenadeWeapon>();
  rig.grenades->switcher = rig.switcher;
  rig.grenades->player = rig.player;
  rig.switcher->grenade = rig.grenades;
  // Zero is a real count here and means no grenades. A negative value skips the call and leaves
  // the count to ArmFromMission.
  if (o.grenades >= 0) rig.grenades->SetCount(o.grenades, false);
  // The loop below writes by index, so the list must already reach the highest slot, 7. Slots
  // without a gun stay empty, and the switcher skips them.
  rig.switcher->weaponOrder.resize(8);
  for (const GunSpec& g : kGuns)
    rig.switcher->weaponOrder[static_cast<size_t>(g.slot)] =
        BuildGun(g, weapons, o.carryAll || g.slot == 1)->gameObject();
  // Only a fallback: WeaponSwitcher::Start uses it when the mission has not already selected a
  // weapon.
  rig.switcher->firstWeapon = o.carryAll ? slots::kM4 : 1;
  rig.player->weaponObj = weapons;
}

// The HUD canvas and the black of the death fade over everything.
void BuildCanvases(PlayerRig& rig) {
  rig.hudCanvas = MakeScreenCanvas("PlayerHudCanvas", 5);
  rig.hud = PlayerHud::Build(rig.hudCanvas, rig.player);
  // A higher sorting order draws on top, so at 40 the black also covers the HUD at 5.
  GameObject* fadeCanvas = MakeScreenCanvas("DeathFadeCanvas", 40);
  GameObject* black =
      GameObject::CreateWith<engine::RectTransform>("Black", fadeCanvas->transform());
  black->layer = 5;
  auto* r = static_cast<engine::RectTransform*>(black->transform());
  // Anchors at opposite corners with no extra size stretch the image over the whole canvas at any
  // resolution.
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  auto* img = black->AddComponent<engine::Image>();
  img->color = engine::Color::black;
  rig.fade = fadeCanvas->AddComponent<DeathFade>();
  rig.fade->fadeImage = img;
  rig.player->deathFade = rig.fade;
}

}  // namespace

PlayerRig PlayerRig::Build(const PlayerRigOptions& o) {
  PlayerRig rig;
  rig.root = Child("FPS Player", nullptr, kWorldLayer);
  // The root is placed before any child exists, so the player, created at local zero, starts at
  // the requested spot and yaw.
  rig.root->transform()->SetPositionAndRotation(o.position, Quaternion::Euler(0, o.yaw, 0));
  BuildPlayer(rig, o);
  BuildCameras(rig, o);
  BuildWeapons(rig, o);
  BuildCanvases(rig);
  // The rig is a set of plain pointers into the scene; copying it copies no objects and owns none.
  return rig;
}

}  // namespace kits::fps
