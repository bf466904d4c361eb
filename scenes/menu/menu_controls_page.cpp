// The settings' controls page: over the settings dialog, the scheme and feel on the left and a
// key for every action on the right, each kept as it changes (ControlsPage).
#include "game/frontend/controls_page.h"
#include "kits/fps/control_settings.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/menu/menu_style.h"

namespace outpost::menu_scene {

using engine::GameObject;
using ui::Place;

namespace {

// Builds the controls page that opens over the settings dialog. Setting and Switch each lay out
// one labelled slider or toggle, wire its change event to a ControlsPage handler and return the
// widget. ControlsPanel stores those widgets, the key labels and the hint in the page component,
// then adds the buttons that open and close the panel. The panel starts inactive, and its builders
// load no saved values into the widgets.
engine::Slider* Setting(GameObject* box, const char* name, const char* caption, float y, float min,
                        float max, ControlsPage* page, const char* op) {
  style::Caption(box, std::string(name) + "Label", {{0, 1}, {0, 1}, {0, 1}, {70, y}, {640, 48}},
                 caption, 32, art::kSteel, engine::TextAnchor::MiddleLeft);
  engine::Slider* s =
      style::Slider(box, name, {{0, 1}, {0, 1}, {0, 1}, {70, y - 56}, {640, 64}}, 0);
  // The range is set before the handler is attached, so this setup cannot call into the page. A
  // row takes 120 units below y: 48 for the caption, then the slider from 56 to 120. Look at -206
  // therefore ends at -326, above the next row at -366.
  s->minValue = min;
  s->maxValue = max;
  s->onValueChanged.AddDynamicCall(page, op);
  return s;
}

engine::Toggle* Switch(GameObject* box, const char* name, const char* caption, float y,
                       ControlsPage* page, const char* op) {
  engine::Toggle* t =
      ui::Toggle(box, name, {{0, 1}, {0, 1}, {0, 1}, {70, y}, {640, 70}}, caption, false);
  // The handler is named by a string, so the compiler cannot catch a misspelt or renamed one.
  t->onValueChanged.AddDynamicCall(page, op);
  for (engine::Text* label : t->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
    label->color = art::kSteel;  // on the light box
    label->fontSize = 30;
  }
  return t;
}

}  // namespace

void ControlsPanel(Build& b, GameObject* settingsBox) {
  const art::MenuArt& a = *b.art;
  GameObject* panel = style::Page(b.canvas, "ControlsPannel", false);
  // Low enough that its top corners clear the top banners.
  GameObject* box = style::Dialog(panel, {1760, 920});
  static_cast<engine::RectTransform*>(box->transform())->SetAnchoredPosition({0, -25});
  auto* page = panel->AddComponent<ControlsPage>();
  style::Caption(box, "Title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {900, 90}}, "CONTROLS",
                 60, art::kOliveDark);

  page->keyboardScheme = Switch(box, "KeyboardMouse", "KEYBOARD AND MOUSE (else touch)", -112, page,
                                "SetKeyboardScheme");
  page->look =
      Setting(box, "Look", "LOOK SENSITIVITY", -206, kits::fps::ControlSettings::kMinSensitivity,
              kits::fps::ControlSettings::kMaxSensitivity, page, "SetLook");
  page->invertY = Switch(box, "InvertY", "INVERT LOOK UP AND DOWN", -366, page, "SetInvertY");
  page->pad = Setting(box, "Controller", "CONTROLLER SENSITIVITY", -466,
                      kits::fps::ControlSettings::kMinSensitivity,
                      kits::fps::ControlSettings::kMaxSensitivity, page, "SetPad");
  page->shake = Setting(box, "Shake", "CAMERA SHAKE", -616, 0, 1, page, "SetShake");

  // The keys, in three columns of thumb-sized buttons: the action above, its key below.
  const auto& actions = kits::fps::ControlSettings::Actions();
  // Three columns of six give room for 18 keys. The third starts at 1420 and ends at 1716 in the
  // 1760-wide box; a nineteenth action would start a fourth at 1730 and run past the edge.
  constexpr size_t kRows = 6;
  for (size_t i = 0; i < actions.size(); ++i) {
    // The division must stay in integers, before the cast, to give a whole column number. Action 8
    // lands in column 1, row 2: x is 1110 and y is -328.
    const float x = 800.0f + 310.0f * static_cast<float>(i / kRows);
    const float y = -120.0f - 104.0f * static_cast<float>(i % kRows);
    engine::Button* key = style::Button(box, std::string("Key") + std::to_string(i),
                                        {{0, 1}, {0, 1}, {0, 1}, {x, y}, {296, 94}}, "",
                                        a.sandButton, 28, engine::Color::black);
    style::Bind(key, page, "Rebind", static_cast<int>(i));
    // Fetched before the Action caption is added, so that caption cannot be mistaken for the
    // button's own text.
    engine::Text* label = key->gameObject()->GetComponentInChildren<engine::Text>(true);
    auto* r = static_cast<engine::RectTransform*>(label->transform());
    r->SetAnchors({0, 0}, {1, 0.62f});
    style::Caption(key->gameObject(), "Action", {{0, 0.58f}, {1, 1}, {0.5f, 0.5f}, {0, -4}, {0, 0}},
                   actions[i].caption, 20, art::kSteel);
    // Filled in loop order, so a label's place matches the index bound to Rebind.
    page->keyLabels.emplace_back(label);
  }
  page->hint = style::Caption(box, "Hint", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 142}, {1500, 44}},
                              "", 30, art::kOrange);
  style::Bind(style::Button(box, "Reset", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-220, 40}, {360, 100}},
                            "DEFAULTS", a.steel, 40, art::kSand),
              page, "ResetControls");
  engine::Button* done = style::Button(
      box, "Done", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {220, 40}, {360, 100}}, "DONE", a.primary, 44);
  engine::Ref<GameObject> panelRef(panel);
  // Hides this panel alone; the settings dialog was left open beneath it and shows again.
  done->onClick.AddListener([panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });
  engine::Button* open = style::Button(settingsBox, "Controls",
                                       {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 50}, {360, 110}},
                                       "CONTROLS", a.steel, 44, art::kSand);
  open->onClick.AddListener([panelRef] {
    if (panelRef) panelRef->SetActive(true);
  });
}

}  // namespace outpost::menu_scene
