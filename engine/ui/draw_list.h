// UiDrawList: what the UI and the immediate-mode GUI want drawn this frame, in screen pixels
// with the origin at the bottom left and y up. Filled headless as well; only a painter
// (engine/render/gl, Dear ImGui) turns it into pixels, so simulation never touches the GPU.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/texture.h"
#include "engine/core/vector2.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct UiDrawCommand {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  // Quad: corners bottom-left, top-left, top-right, bottom-right (screen pixels, y up).
  std::array<Vector2, 4> corners{};
  Color color = Color::white;
  std::shared_ptr<Texture> texture;  // none: a flat colour
  Vector2 uvMin{0, 0}, uvMax{1, 1};  // uv (0,0) is the image's bottom left
  // Per-corner uv in the corners' order, used instead of uvMin/uvMax when set (the wedges of a
  // radial fill). uv outside 0..1 repeats the texture.
  bool cornerUvs = false;
  std::array<Vector2, 4> uvs{};
  // Text: laid out by the painter inside the rect given by corners (axis aligned).
  std::string text;
  float fontSize = 14;  // in screen pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
  bool wrap = true;
  // Clip rect (screen pixels, y up); disabled when clip is false.
  bool clip = false;
  Vector2 clipMin, clipMax;
};

class UiDrawList {
 public:
  void Clear() { commands_.clear(); }
  void Add(UiDrawCommand c) { commands_.push_back(std::move(c)); }
  const std::vector<UiDrawCommand>& commands() const { return commands_; }
  size_t size() const { return commands_.size(); }

 private:
  std::vector<UiDrawCommand> commands_;
};

// The frame's lists: the retained UI first, then the immediate-mode GUI on top.
UiDrawList& RetainedDrawList();
UiDrawList& ImmediateDrawList();

}  // namespace engine
