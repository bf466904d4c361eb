/*
 * Applies one action to a whole set of draggable controls and swaps the HUD out while they are
 * edited. Enabling the panel hides the HUD, and Close shows it again, so the two belong together
 * as a pair. Empty references in the list are skipped, and an unset HUD or notice is tolerated.
 */
#include "game/frontend/control_layout_editor.h"

#include "engine/core/log.h"

namespace outpost {

OUTPOST_REGISTER(ControlLayoutEditor);
OUTPOST_REGISTER(DragStop);

void ControlLayoutEditor::Reflect(engine::Reflector<ControlLayoutEditor>& r) {
  r.Field("controls", &ControlLayoutEditor::controls);
  r.Field("hudControls", &ControlLayoutEditor::hudControls);
  r.Field("savedNotice", &ControlLayoutEditor::savedNotice);
  r.Op("Save", &ControlLayoutEditor::Save).Op("ResetLayout", &ControlLayoutEditor::ResetLayout);
  r.Op("Close", &ControlLayoutEditor::Close);
}

void ControlLayoutEditor::OnEnable() {
  if (hudControls) hudControls->SetActive(false);
}

void ControlLayoutEditor::Close() {
  if (hudControls) hudControls->SetActive(true);
}

void ControlLayoutEditor::Save() {
  for (const auto& c : controls)
    if (c) c->SetNewPos();
  if (savedNotice) savedNotice->SetActive(true);
  engine::Log::Write("control layout saved");
}

void ControlLayoutEditor::ResetLayout() {
  for (const auto& c : controls)
    if (c) c->Reset();
  engine::Log::Write("control layout reset");
}

}  // namespace outpost
