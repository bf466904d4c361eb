/*
 * Drives the sample canvas: UI events arrive through operations registered by name, and the
 * results show up in text labels and reflected fields. A press runs a coroutine that steps the
 * status text through its stages, while the overlay's reset button cancels it. The draggable tile
 * works on its own, moving with the pointer and counting finished drags.
 */
#include "scenes/sample/sample_controller.h"

#include <cstdio>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/gui.h"

namespace outpost {

OUTPOST_REGISTER(SampleController);
OUTPOST_REGISTER(SampleDraggable);

void SampleController::Reflect(engine::Reflector<SampleController>& r) {
  r.Field("status", &SampleController::status).Field("presses", &SampleController::presses);
  r.Field("volume", &SampleController::volume).Field("flag", &SampleController::flag);
  r.Op("StartSequence", &SampleController::StartSequence);
  r.Op("SetVolume", &SampleController::SetVolume);
  r.Op("SetFlag", &SampleController::SetFlag);
  r.Op("SetTimeScale", &SampleController::SetTimeScale);
}

void SampleController::StartSequence() {
  ++presses;
  // Drops a sequence still waiting, so a second press restarts the steps instead of letting two
  // runs write the status in turn.
  StopAllCoroutines();
  StartCoroutine(Sequence());
}

engine::Coroutine SampleController::Sequence() {
  if (status) status->text = "started";
  engine::Log::Write("sample: sequence started");
  co_await engine::WaitForSeconds{firstWait};
  if (status) status->text = "half";
  // With the default waits, "done" comes about 1.5 s after the start.
  co_await engine::WaitForSeconds{secondWait};
  if (status) status->text = "done";
  engine::Log::Write("sample: sequence done");
}

void SampleController::SetVolume(float v) {
  volume = v;
  if (volumeLabel) {
    char buf[32];
    // Adding 0.5 before the cast rounds to the nearest percent: 0.456 gives 46, not 45.
    std::snprintf(buf, sizeof buf, "Volume %d%%", static_cast<int>(v * 100 + 0.5f));
    volumeLabel->text = buf;
  }
}

void SampleController::OnGUI() {
  char buf[64];
  std::snprintf(buf, sizeof buf, "frame %lld   t %.2f s", engine::Time::frameCount(),
                engine::Time::time());
  // Works on a copy, so the larger font does not reach other users of the skin's label.
  engine::GUIStyle style = engine::GUI::CurrentSkin().label;
  style.fontSize = 18;
  engine::GUI::Label({12, 12, 400, 28}, buf, style);
  // The button call stands first in the condition, so it is drawn even when no status label is
  // set.
  if (engine::GUI::Button({12, 44, 120, 40}, "Reset") && status) {
    // Without this, a waiting sequence would later overwrite "idle".
    StopAllCoroutines();
    status->text = "idle";
  }
}

void SampleController::SetFlag(bool on) { flag = on; }
void SampleController::SetTimeScale(float s) { engine::Time::SetTimeScale(s); }

void SampleDraggable::Reflect(engine::Reflector<SampleDraggable>& r) {
  r.Field("drags", &SampleDraggable::drags);
}

void SampleDraggable::OnBeginDrag(engine::PointerEventData&) {
  if (auto* img = GetComponent<engine::Image>()) img->color = engine::Color::yellow;
}

void SampleDraggable::OnDrag(engine::PointerEventData& e) {
  // Adds the pointer's movement rather than jumping to its position, so the tile keeps its offset
  // from the pointer.
  transform()->SetPosition(transform()->position() + engine::Vector3{e.delta.x, e.delta.y, 0});
}

void SampleDraggable::OnEndDrag(engine::PointerEventData&) {
  ++drags;
  if (auto* img = GetComponent<engine::Image>()) img->color = engine::Color::white;
}

}  // namespace outpost
