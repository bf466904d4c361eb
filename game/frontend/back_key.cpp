/*
 * Checks for an Escape press each frame and passes it to the menu, if one is set.
 */
#include "game/frontend/back_key.h"

#include "engine/input/input.h"

namespace outpost {

OUTPOST_REGISTER(BackKey);

void BackKey::Reflect(engine::Reflector<BackKey>& r) { r.Field("menu", &BackKey::menu); }

void BackKey::Update() {
  if (menu && engine::Input::GetKeyDown(engine::KeyCode::Escape)) menu->Back();
}

}  // namespace outpost
