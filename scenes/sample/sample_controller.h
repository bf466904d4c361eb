// The engine's sample canvas: a button that starts a timed sequence, a slider, a toggle and a
// draggable tile. Used to see the engine work and to prove the scenario runner's timing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/event_data.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace outpost {

class SampleController : public engine::Component {
  OUTPOST_COMPONENT(SampleController, engine::Component)

 public:
  engine::Ref<engine::Text> status;
  engine::Ref<engine::Text> volumeLabel;
  int presses = 0;
  float volume = 0.5f;
  bool flag = false;
  float firstWait = 0.5f;
  float secondWait = 1.0f;

  void StartSequence();
  void SetVolume(float v);
  void SetFlag(bool on);
  void SetTimeScale(float s);
  // The immediate-mode overlay: frame and time read-out and a reset button.
  void OnGUI() override;
  static void Reflect(engine::Reflector<SampleController>& r);

 private:
  engine::Coroutine Sequence();
};

// A tile the pointer can drag around; yellow while dragged, white after.
class SampleDraggable : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
  OUTPOST_COMPONENT(SampleDraggable, engine::Component)

 public:
  int drags = 0;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  static void Reflect(engine::Reflector<SampleDraggable>& r);
};

}  // namespace outpost
