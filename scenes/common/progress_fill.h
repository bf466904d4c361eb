// ProgressFill: fills an image from empty to full over a number of seconds of unscaled time,
// once or over and over: the splash's loading bar and the menu's loading page. Scene look
// only; no game state. Leans on engine/ui's Image and the clock.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace outpost {

class ProgressFill : public engine::Component {
  OUTPOST_COMPONENT(ProgressFill, engine::Component)

 public:
  engine::Ref<engine::Image> target;
  float duration = 1;
  bool loop = false;

  void OnEnable() override;
  void Update() override;
  static void Reflect(engine::Reflector<ProgressFill>& r);

 private:
  float startedAt_ = 0;
};

}  // namespace outpost
