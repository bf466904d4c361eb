// BackKey: the back key steps the menu back one page (Menu::Back): Escape on a keyboard, and a
// phone's back button, which the window reports as Escape. Leans on engine/input and Menu.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/frontend/menu.h"

namespace outpost {

class BackKey : public engine::Component {
  OUTPOST_COMPONENT(BackKey, engine::Component)

 public:
  engine::Ref<Menu> menu;

  void Update() override;
  static void Reflect(engine::Reflector<BackKey>& r);
};

}  // namespace outpost
