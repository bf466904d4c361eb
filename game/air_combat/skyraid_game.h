// SkyraidGame: the static registry through which an air battle's components find each other:
// the score keeper, the HUD and the player's input component, each filled by the component
// itself when it is created and overwritten by the next scene's one. Also the macro that
// registers the air-combat classes under their namespace ("SkyraidKit::GameUI").
// Leans on engine/core.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#define SKYRAID_COMPONENT(Cls, BaseCls) OUTPOST_COMPONENT_NAMED(Cls, BaseCls, "SkyraidKit::" #Cls)

namespace outpost::SkyraidKit {

class GameManager;
class GameUI;
class PlayerController;

struct SkyraidGame {
  SkyraidGame() = delete;
  static inline engine::Ref<GameManager> gameManager;
  static inline engine::Ref<GameUI> gameUI;
  static inline engine::Ref<PlayerController> playerController;
};

}  // namespace outpost::SkyraidKit
