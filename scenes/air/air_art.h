// The air battles' pictures and sounds, drawn and synthesised in code once per run: the HUD's
// crosshairs, markers (aircraft, turrets, repair rings), horizon line and pitch ladder, the
// weapon icons, the air-combat emblem, the GUI skin of the battle screens and menu, and the sounds
// of guns, missiles, blasts, crashes and engines. Leans on scenes/common/pixel_canvas.h and
// engine/audio.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/texture.h"
#include "engine/ui/gui.h"

namespace outpost::air {

using TexturePtr = std::shared_ptr<engine::Texture>;
using ClipPtr = std::shared_ptr<engine::AudioClip>;

struct HudArt {
  TexturePtr crosshair;    // chase view: a ring with ticks
  TexturePtr crosshairIn;  // cockpit view: a gun pipper
  TexturePtr marker;       // enemy bracket
  TexturePtr turretMarker, repairMarker;
  TexturePtr horizon;  // the horizon line with the aircraft symbol
  TexturePtr ladder;   // one rung of the pitch ladder (tiles)
  TexturePtr gunIcon, missileIcon;
  TexturePtr emblem;  // the air-combat badge (menu and pause)
  std::shared_ptr<engine::GUISkin> skin;
};
const HudArt& GetHudArt();

struct AirSounds {
  ClipPtr gun, cannon, laser, missile, blast, crash, engine;
};
const AirSounds& GetAirSounds();

}  // namespace outpost::air
