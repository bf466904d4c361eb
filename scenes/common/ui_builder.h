// Small helpers scene builders use to lay out UI on the 1920x1080 reference canvas: a canvas,
// panels, images, texts, buttons, sliders and toggles, anchored and sized in canvas units.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/gameobject.h"
#include "engine/core/vector2.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace outpost::ui {

// Where a rect sits in its parent: anchors (0..1), pivot, offset from the anchor, size.
struct Place {
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 position{0, 0};  // anchoredPosition
  engine::Vector2 size{100, 100};  // sizeDelta
  static Place Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
  static Place At(engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size) {
    return {anchor, anchor, {0.5f, 0.5f}, pos, size};
  }
};

engine::GameObject* Canvas(const std::string& name, int sortingOrder = 0);
engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, const Place& p);
engine::Image* Image(engine::GameObject* parent, const std::string& name, const Place& p,
                     engine::Color color);
engine::Text* Label(engine::GameObject* parent, const std::string& name, const Place& p,
                    const std::string& text, int fontSize,
                    engine::Color color = engine::Color::white,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A button: a coloured image with a centred caption child named "Text".
engine::Button* Button(engine::GameObject* parent, const std::string& name, const Place& p,
                       const std::string& caption, engine::Color color, int fontSize = 40);
// A horizontal slider: track, fill and handle.
engine::Slider* Slider(engine::GameObject* parent, const std::string& name, const Place& p,
                       float min, float max, float value);
// A toggle: a box with a check mark and a caption.
engine::Toggle* Toggle(engine::GameObject* parent, const std::string& name, const Place& p,
                       const std::string& caption, bool on);

}  // namespace outpost::ui
