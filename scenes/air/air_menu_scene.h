// The air-combat menu scene "Mainmenu": the battle buttons of Mainmeu over fighters circling
// the airfield, the title, and a way back to the game's "Menu". Leans on game/air_combat and
// the air art.
#pragma once

#include "engine/core/component.h"
#include "engine/core/vector3.h"

namespace outpost::air {

void BuildMainmenu();

// The menu's frame: its title and the Back button (to "Menu").
class AirMenuFrame : public engine::Component {
  OUTPOST_COMPONENT(AirMenuFrame, engine::Component)

 public:
  void OnGUI() override;
};

// Flies its object round a circle, banked into the turn (the menu's fly-by).
class Circling : public engine::Component {
  OUTPOST_COMPONENT(Circling, engine::Component)

 public:
  Circling() = default;
  Circling(const Circling&) = default;

  engine::Vector3 centre;
  float radius = 200;
  float degreesPerSecond = 12;
  float angle = 0;
  float bank = 25;

  void Update() override;
};

}  // namespace outpost::air
