// TouchLayout: builds the standard on-screen controls of a shooter under a canvas laid out on
// the 1920x1080 reference: the look pad over the free screen, the movement stick under the left
// thumb, fire, aim, jump, crouch, prone, reload, grenade, melee and switch weapon under the right
// thumb, use, heal and order top left, pause and the camera toggle with its zoom pair top right,
// the two leans above the stick. Round, large, translucent discs with a dark face and a light
// rim that read on snow and sand alike; captions sized to fit their discs; nothing within the
// middle of the screen, where the crosshair is, none over another, and none in the strip along
// the top that the game keeps for its own overlays (ad banners, counters). Objects are named
// after their buttons ("Fire", "Jump", ...), so a layout editor can keep their positions by
// name. Leans on engine/ui.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/ui/sprite.h"
#include "kits/touch/touch_button.h"
#include "kits/touch/touch_controls.h"
#include "kits/touch/touch_joystick.h"
#include "kits/touch/touch_look_pad.h"

namespace kits {

struct TouchLayout {
  TouchControls* hub = nullptr;
  TouchLookPad* lookPad = nullptr;
  TouchJoystick* joystick = nullptr;
  std::map<std::string, TouchButton*> buttons;  // by button name ("Fire1", "Jump", ...)

  TouchButton* Button(const std::string& name) const;

  // Canvas units along the top of the screen no control reaches into.
  static constexpr float kTopStrip = 130;

  // Builds the controls as the last children of canvas (drawn over what is there).
  static TouchLayout Build(engine::GameObject* canvas);
  // A button's face: dark and translucent inside a light rim with a dark edge (shared). Its
  // colour is white; the translucency is the sprite's own.
  static std::shared_ptr<engine::Sprite> DiscSprite();
  // The stick's base (a ring over a faint face) and its knob (a light disc, dark edged).
  static std::shared_ptr<engine::Sprite> RingSprite();
  static std::shared_ptr<engine::Sprite> KnobSprite();
  // The font size, in canvas units, at which a one-line caption fits a disc of that diameter.
  static int CaptionSize(const std::string& text, float diameter);
};

}  // namespace kits
