/*
 * Builds the sample canvas in code and wires its controls to one SampleController on the canvas
 * object. The button, slider and toggle call the controller by operation name, and the controller
 * writes back through the two labels handed to it here. The draggable tile and the hidden panel
 * need no controller.
 */
#include "scenes/sample/sample_scene.h"

#include "scenes/common/ui_builder.h"
#include "scenes/sample/sample_controller.h"

namespace outpost {

using engine::Color;
using ui::Place;

void BuildSampleScene() {
  engine::GameObject* canvas = ui::Canvas("Canvas");
  ui::Image(canvas, "Background", Place::Stretch(), Color{0.09f, 0.12f, 0.16f, 1});
  // Anchored to both top corners with a width of 0, so it spans the canvas at a height of 160.
  ui::Image(canvas, "Header", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160}},
            Color{0.2f, 0.3f, 0.22f, 1});
  ui::Label(canvas, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160}},
            "OUTPOST  engine sample", 72);

  auto* controller = canvas->AddComponent<SampleController>();
  engine::Text* status = ui::Label(canvas, "Status", Place::At({0.5f, 0.5f}, {0, 260}, {900, 90}),
                                   "idle", 56, Color::yellow);
  // The controller checks this reference before writing, so without it the sequence would run but
  // show nothing.
  controller->status = status;

  engine::Button* start = ui::Button(canvas, "Start", Place::At({0.5f, 0.5f}, {0, 100}, {520, 150}),
                                     "START", Color{0.85f, 0.45f, 0.1f, 1}, 64);
  // The name must match an operation registered in SampleController::Reflect.
  start->onClick.AddCall(controller, "StartSequence");

  // The text is written out to match the slider's starting 0.5, because only SetVolume refreshes
  // it.
  controller->volumeLabel = ui::Label(
      canvas, "VolumeLabel", Place::At({0.5f, 0.5f}, {0, -60}, {900, 60}), "Volume 50%", 44);
  engine::Slider* slider =
      ui::Slider(canvas, "Volume", Place::At({0.5f, 0.5f}, {0, -140}, {900, 70}), 0, 1, 0.5f);
  // A dynamic call hands the slider's current value to SetVolume.
  slider->onValueChanged.AddDynamicCall(controller, "SetVolume");

  engine::Toggle* toggle =
      ui::Toggle(canvas, "Flag", Place::At({0.5f, 0.5f}, {0, -260}, {500, 80}), "Auto fire", false);
  toggle->onValueChanged.AddDynamicCall(controller, "SetFlag");

  engine::Image* tile =
      ui::Image(canvas, "Tile", Place::At({0, 0}, {200, 200}, {220, 220}), Color::white);
  tile->gameObject()->AddComponent<SampleDraggable>();
  ui::Label(tile->gameObject(), "Text", Place::Stretch(), "DRAG", 48, Color::black);

  // The list a level page hides by scale: still active, neither drawn nor hit.
  engine::GameObject* hidden =
      ui::Panel(canvas, "HiddenList", Place::At({1, 0}, {-300, 250}, {400, 300}));
  hidden->transform()->SetLocalScale({0, 0, 0});
  ui::Button(hidden, "Entry", Place::Stretch(), "1", Color::green);
}

}  // namespace outpost
