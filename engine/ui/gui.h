// Immediate-mode GUI for OnGUI passes: labels, boxes, buttons and textures placed by rects in
// screen pixels counted from the top left, styled by a skin. Calls append to
// ImmediateDrawList() (converted to y-up screen pixels); a button answers true in the pass of
// the frame a pointer was released inside it after pressing inside it. GUI::color, skin,
// matrix, depth and enabled go back to their defaults at the start of every pass.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/rect.h"
#include "engine/ui/draw_list.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  Rect Remove(const Rect& r) const {
    return {r.x + static_cast<float>(left), r.y + static_cast<float>(top),
            r.width - static_cast<float>(left + right),
            r.height - static_cast<float>(top + bottom)};
  }
};

struct GUIStyleState {
  Color textColor = Color::white;
  std::shared_ptr<Texture> background;   // drawn stretched over the rect when set
  Color backgroundColor = Color::clear;  // a flat fill when there is no background texture
};

struct GUIStyle {
  std::string name;
  GUIStyleState normal;
  GUIStyleState hover;   // unused by touch; kept for skins
  GUIStyleState active;  // while pressed
  int fontSize = 0;      // 0: kDefaultFontSize
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  RectOffset padding;

  static constexpr int kDefaultFontSize = 14;
  float resolvedFontSize() const {
    return static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize);
  }
};

struct GUISkin {
  GUIStyle box;
  GUIStyle button;
  GUIStyle label;
  GUIStyle toggle;
  // The look used when no skin is set.
  static GUISkin Default();
};

struct GUIContent {
  std::string text;
  std::shared_ptr<Texture> image;
  GUIContent() = default;
  GUIContent(std::string t) : text(std::move(t)) {}  // NOLINT(google-explicit-constructor)
  GUIContent(const char* t) : text(t ? t : "") {}    // NOLINT(google-explicit-constructor)
  GUIContent(std::shared_ptr<Texture> i) : image(std::move(i)) {}  // NOLINT
};

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

class GUI {
 public:
  static Color color;                    // tints everything
  static Color backgroundColor;          // tints backgrounds
  static Color contentColor;             // tints text and images
  static std::shared_ptr<GUISkin> skin;  // null: the default skin
  static Matrix4x4 matrix;               // applied to every rect (GUI pixels, y down)
  static int depth;                      // lower draws on top of higher, between components
  static bool enabled;                   // false: controls draw but do not react

  static const GUISkin& CurrentSkin();

  static void Label(const Rect& r, const GUIContent& content);
  static void Label(const Rect& r, const GUIContent& content, const GUIStyle& style);
  static void Box(const Rect& r, const GUIContent& content);
  static void Box(const Rect& r, const GUIContent& content, const GUIStyle& style);
  static bool Button(const Rect& r, const GUIContent& content);
  static bool Button(const Rect& r, const GUIContent& content, const GUIStyle& style);
  // True every pass while a pointer pressed inside is held inside.
  static bool RepeatButton(const Rect& r, const GUIContent& content);
  static bool Toggle(const Rect& r, bool value, const GUIContent& content);
  static void DrawTexture(const Rect& r, const std::shared_ptr<Texture>& texture,
                          ScaleMode mode = ScaleMode::StretchToFill, bool alphaBlend = true,
                          float imageAspect = 0);
  // texCoords in uv (0, 0 bottom left); values past 1 repeat the texture.
  static void DrawTextureWithTexCoords(const Rect& r, const std::shared_ptr<Texture>& texture,
                                       const Rect& texCoords, bool alphaBlend = true);
};

class GUIUtility {
 public:
  // Captions of the buttons and toggles drawn in the last GUI pass, in drawing order.
  static const std::vector<std::string>& ButtonLabels();
  // The first button or toggle with this caption in the next GUI pass answers as pressed (the
  // scenario runner's `click gui`, tests); a press no control took by the end of that pass is
  // dropped, and ScriptedPressMissed tells.
  static void PressButton(const std::string& label);
  static bool ScriptedPressMissed();
  // Turns GUI::matrix by angle degrees (clockwise on screen) about a GUI-space point.
  static void RotateAroundPivot(float angle, Vector2 pivot);
  static void ScaleAroundPivot(Vector2 scale, Vector2 pivot);
};

}  // namespace engine
