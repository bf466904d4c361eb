// PlayerRig: builds the player as scenes use it, under a template root "FPS Player" that the
// player lifts its parts out of at start:
//   Player         FPSPlayer, FPSInput, FPSWalker, WeaponBob, capsule, sound; layer Player
//     Lean         the head: lean collider
//     Body         PlayerBody and the scene's soldier model, seen in third person
//   CameraParent   MouseLook, CameraAnim
//     Main Camera  Camera (tag MainCamera), AudioListener, Animator: the scene adds its rig
//       Weapons    WeaponSwitcher, WeaponSway, GrenadeWeapon; the guns in slots 1, 4 to 7
//       ViewCamera draws the weapon in view over the world, so it never sinks into walls
// plus a HUD canvas (PlayerHud) and a fade canvas (DeathFade). Leans on the kit's components.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/vector3.h"

namespace kits::fps {

class DeathFade;
class FPSInput;
class FPSPlayer;
class FPSWalker;
class GrenadeWeapon;
class MouseLook;
class PlayerBody;
class PlayerHud;
class WeaponSwitcher;

struct PlayerRigOptions {
  engine::Vector3 position;
  float yaw = 0;
  engine::GameObject* bodyModel = nullptr;  // the third-person body (a humanoid with animator)
  bool carryAll = false;                    // every gun in hand (a range), not just the pistol
  int grenades = -1;                        // -1: from the mission's arming
};

struct PlayerRig {
  engine::GameObject* root = nullptr;
  engine::GameObject* playerObj = nullptr;
  engine::GameObject* cameraParent = nullptr;
  engine::GameObject* camera = nullptr;
  engine::GameObject* hudCanvas = nullptr;
  FPSPlayer* player = nullptr;
  FPSInput* input = nullptr;
  FPSWalker* walker = nullptr;
  MouseLook* look = nullptr;
  WeaponSwitcher* switcher = nullptr;
  GrenadeWeapon* grenades = nullptr;
  PlayerBody* body = nullptr;
  PlayerHud* hud = nullptr;
  DeathFade* fade = nullptr;

  static PlayerRig Build(const PlayerRigOptions& options);
};

// A screen canvas on the 1920x1080 reference that fits any screen shape.
engine::GameObject* MakeScreenCanvas(const char* name, int sortingOrder);

}  // namespace kits::fps
