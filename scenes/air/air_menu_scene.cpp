/*
 * Builds the air-combat menu as a live scene with buttons drawn over it. BuildMainmenu lays out
 * the Classic world, sends three fighters round the airfield, sets a fixed camera on them and adds
 * one object holding both the battle menu and its frame. From then on Circling moves each fighter
 * every frame, while AirMenuFrame redraws the title and handles the way back.
 */
#include "scenes/air/air_menu_scene.h"

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/gameobject.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/gui.h"
#include "game/air_combat/mainmeu.h"
#include "game/air_combat/wheel.h"
#include "scenes/air/air_art.h"
#include "scenes/air/air_battle.h"
#include "scenes/air/air_world.h"
#include "scenes/air/engine_glow.h"

namespace outpost::air {

using engine::GameObject;
using engine::GUI;
using engine::Quaternion;
using engine::Rect;
using engine::Vector3;

OUTPOST_REGISTER(AirMenuFrame);
OUTPOST_REGISTER(Circling);

void AirMenuFrame::OnGUI() {
  // Set before the label style is read below, because CurrentSkin depends on it.
  GUI::skin = GetHudArt().skin;
  const auto w = static_cast<float>(engine::Screen::width());
  const auto h = static_cast<float>(engine::Screen::height());
  // A copy, so the larger size and centring do not leak into the shared skin.
  engine::GUIStyle title = GUI::CurrentSkin().label;
  title.fontSize = 46;
  title.alignment = engine::TextAnchor::MiddleCenter;
  title.wordWrap = false;
  GUI::Label(Rect(0, h / 2 - 230, w, 60), "AIR COMBAT", title);
  engine::GUIStyle line = title;
  line.fontSize = 20;
  line.fontStyle = engine::FontStyle::Normal;
  GUI::Label(Rect(0, h / 2 - 178, w, 30), "Choose a battle", line);
  // Anchored to the bottom left: 40 high and starting 60 above the edge, it leaves a margin of 20
  // at any screen height.
  if (GUI::Button(Rect(20, h - 60, 160, 40), "Back")) engine::SceneManager::LoadScene("Menu");
}

// Position is worked out afresh from the angle each frame, so the circle cannot drift. At 12
// degrees a second a lap takes 30 seconds.
void Circling::Update() {
  angle += degreesPerSecond * engine::Time::deltaTime();
  const float a = angle * 3.14159265f / 180.0f;
  transform()->SetPosition(centre + Vector3(std::cos(a), 0, std::sin(a)) * radius);
  // Flying counter-clockwise seen from above: the nose along the tangent, left wing down.
  const Vector3 tangent(-std::sin(a), 0, std::cos(a));
  // The bank is multiplied on the right so that it rolls the aircraft about its own nose; the
  // other way round it would tilt about the world's z axis.
  transform()->SetRotation(Quaternion::LookRotation(tangent) * Quaternion::Euler(0, 0, bank));
}

void BuildMainmenu() {
  ClearTopBanners();
  BuildWorld(Battle::Classic);
  // Three fighters circling the airfield in loose formation.
  for (int k = 0; k < 3; ++k) {
    // Gives a Classic player fighter, a Modern player fighter and a Classic enemy, in that order.
    GameObject* f = FighterBody(k == 1 ? Battle::Modern : Battle::Classic, k != 2);
    auto* c = f->AddComponent<Circling>();
    // Each fighter flies 14 higher, 22 wider and 14 degrees further on than the one before. They
    // share the default turn rate, so the spacing holds.
    c->centre = {0, 90.0f + 14.0f * static_cast<float>(k), 150};
    c->radius = 160.0f + 22.0f * static_cast<float>(k);
    c->angle = -100.0f + 14.0f * static_cast<float>(k);
    // Not every body has a propeller, so a missing one is simply skipped.
    if (engine::Transform* prop = f->transform()->Find("Propeller"))
      prop->gameObject()->AddComponent<SkyraidKit::Wheel>()->Axis = {0, 0, 1800};
  }
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  // About 342 units from the circles' centre on the ground plane. The widest circle has a radius
  // of 160 + 2 * 22 = 204, so no fighter flies through the camera.
  cam->transform()->SetPosition({40, 70, -190});
  cam->transform()->LookAt(Vector3{0, 120, 150});
  cam->AddComponent<engine::Camera>()->farClipPlane = 5000;
  cam->AddComponent<engine::AudioListener>();

  GameObject* menu = GameObject::Create("Mainmenu");
  auto* m = menu->AddComponent<SkyraidKit::Mainmeu>();
  m->skin = GetHudArt().skin;
  m->Logo = GetHudArt().emblem;
  menu->AddComponent<AirMenuFrame>();
}

}  // namespace outpost::air
