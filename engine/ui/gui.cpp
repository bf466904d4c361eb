// Immediate-mode GUI: pass state, pointer bookkeeping, and the drawing calls.
#include "engine/ui/gui.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/gui_pass.h"

namespace engine {

// BeginPass resets all of these, so a change made by drawing code lasts at most until the next
// pass.
Color GUI::color = Color::white;
Color GUI::backgroundColor = Color::white;
Color GUI::contentColor = Color::white;
std::shared_ptr<GUISkin> GUI::skin;
Matrix4x4 GUI::matrix = Matrix4x4::identity;
int GUI::depth = 0;
bool GUI::enabled = true;

namespace {

// A finger that is down, carried from pass to pass. Both points are stored before GUI::matrix is
// undone; Inside does that for each control, with the matrix then in force.
struct HeldPointer {
  int id = 0;
  Vector2 pressPos;  // GUI pixels, y down
  Vector2 pos;
};
struct Release {
  Vector2 pressPos;
  Vector2 pos;
  bool used = false;
};

// held, scripted and scriptedMissed outlive a pass; BeginPass empties the other three.
struct PassState {
  std::vector<HeldPointer> held;
  std::vector<Release> releases;        // this frame's
  std::vector<int> depths;              // per command of the immediate list
  std::vector<std::string> labels;      // captions of this pass's buttons and toggles
  std::optional<std::string> scripted;  // a press asked for by label, for the coming pass
  bool scriptedMissed = false;          // the last such press found no control
};

PassState& P() {
  static PassState s;
  return s;
}

float ScreenH() { return static_cast<float>(Screen::height()); }
// Flips y: on a screen 1080 high, y = 1000 from the bottom becomes 80 from the top.
Vector2 ToGui(Vector2 screen) { return {screen.x, ScreenH() - screen.y}; }

// The matrix works in GUI space with y down, so it has to be applied before the flip.
Vector2 ToScreen(Vector2 gui) {
  const Vector3 p = GUI::matrix.MultiplyPoint3x4(Vector3(gui.x, gui.y, 0));
  return {p.x, ScreenH() - p.y};
}

// A GUI-space point under the current matrix's inverse, for hit tests.
Vector2 Unmatrixed(Vector2 gui) {
  if (GUI::matrix == Matrix4x4::identity) return gui;
  const Vector3 p = GUI::matrix.inverse().MultiplyPoint3x4(Vector3(gui.x, gui.y, 0));
  return {p.x, p.y};
}

// The right and bottom edges are excluded, so of two buttons meeting at y = 50 only the lower one
// takes a point exactly there.
bool Inside(const Rect& r, Vector2 gui) {
  const Vector2 p = Unmatrixed(gui);
  return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

// Drawing calls here must go through this function: it keeps depths[i] paired with command i,
// which EndPass needs for sorting.
void Emit(UiDrawCommand c) {
  ImmediateDrawList().Add(std::move(c));
  P().depths.push_back(GUI::depth);
}

UiDrawCommand QuadFor(const Rect& r) {
  UiDrawCommand c;
  // yMax comes first because GUI y points down, making it the bottom edge that the corner order
  // starts with.
  c.corners = {ToScreen({r.xMin(), r.yMax()}), ToScreen({r.xMin(), r.yMin()}),
               ToScreen({r.xMax(), r.yMin()}), ToScreen({r.xMax(), r.yMax()})};
  return c;
}

void DrawBackground(const Rect& r, const GUIStyleState& state) {
  if (!state.background && state.backgroundColor.a <= 0) return;
  UiDrawCommand c = QuadFor(r);
  c.texture = state.background;
  // A background texture replaces the state's flat colour, but the GUI tints apply to both.
  c.color =
      (state.background ? Color::white : state.backgroundColor) * GUI::color * GUI::backgroundColor;
  Emit(std::move(c));
}

void DrawText(const Rect& r, const std::string& text, const GUIStyle& style,
              const GUIStyleState& state) {
  if (text.empty()) return;
  UiDrawCommand c = QuadFor(r);
  c.kind = UiDrawCommand::Kind::Text;
  c.text = text;
  c.fontSize = style.resolvedFontSize();
  c.alignment = style.alignment;
  c.fontStyle = style.fontStyle;
  c.wrap = style.wordWrap;
  c.color = state.textColor * GUI::color * GUI::contentColor;
  Emit(std::move(c));
}

void DrawImage(const Rect& r, const std::shared_ptr<Texture>& tex, ScaleMode mode, float aspect,
               Color tint) {
  if (!tex) return;
  // A non-positive aspect means the texture's own, or 1 if its height is unknown.
  if (aspect <= 0)
    aspect = tex->height > 0 ? static_cast<float>(tex->width) / static_cast<float>(tex->height) : 1;
  Rect at = r;
  Vector2 uvMin(0, 0), uvMax(1, 1);
  const float rectAspect = r.height > 0 ? r.width / r.height : aspect;
  if (mode == ScaleMode::ScaleToFit) {
    // A square texture in a 200x100 rect has rectAspect 2 against aspect 1, so it becomes 100 wide
    // and moves 50 to the right.
    if (rectAspect > aspect) {
      at.width = r.height * aspect;
      at.x += (r.width - at.width) * 0.5f;
    } else {
      at.height = r.width / aspect;
      at.y += (r.height - at.height) * 0.5f;
    }
  } else if (mode == ScaleMode::ScaleAndCrop) {
    if (rectAspect > aspect) {
      // Cropping leaves the rect alone and narrows the uvs. The same square texture in 200x100
      // keeps 0.5 of its height, v from 0.25 to 0.75.
      const float keep = aspect / rectAspect;  // share of the texture's height shown
      uvMin.y = (1 - keep) * 0.5f;
      uvMax.y = 1 - uvMin.y;
    } else {
      const float keep = rectAspect / aspect;
      uvMin.x = (1 - keep) * 0.5f;
      uvMax.x = 1 - uvMin.x;
    }
  }
  UiDrawCommand c = QuadFor(at);
  c.texture = tex;
  c.uvMin = uvMin;
  c.uvMax = uvMax;
  c.color = tint;
  Emit(std::move(c));
}

void DrawContent(const Rect& r, const GUIContent& content, const GUIStyle& style,
                 const GUIStyleState& state) {
  const Rect inner = style.padding.Remove(r);
  // The image goes first, so the caption lies over it in the same padded rect.
  if (content.image)
    DrawImage(inner, content.image, ScaleMode::ScaleToFit, 0, GUI::color * GUI::contentColor);
  DrawText(inner, content.text, style, state);
}

// Needs the press and the current position inside: sliding off drops the held state, sliding back
// restores it, and a press begun elsewhere does not count.
bool HeldInside(const Rect& r) {
  for (const HeldPointer& h : P().held)
    if (Inside(r, h.pressPos) && Inside(r, h.pos)) return true;
  return false;
}

// A control with this caption was drawn; true when a scripted press was waiting for it.
bool Offered(const std::string& label) {
  PassState& s = P();
  s.labels.push_back(label);
  if (!s.scripted || *s.scripted != label) return false;
  // Consumed by the first control with this caption, so later ones sharing it do not fire.
  s.scripted.reset();
  return true;
}

// The first unused release of this frame that pressed and lifted inside r, taken.
bool TakeRelease(const Rect& r) {
  // Marking the release used gives it to one control; where controls overlap, the one called first
  // gets it.
  for (Release& rel : P().releases)
    if (!rel.used && Inside(r, rel.pressPos) && Inside(r, rel.pos)) {
      rel.used = true;
      return true;
    }
  return false;
}

}  // namespace

GUISkin GUISkin::Default() {
  GUISkin s;
  s.label.name = "label";
  s.label.wordWrap = true;
  s.label.padding = {2, 2, 1, 2};
  s.button.name = "button";
  s.button.alignment = TextAnchor::MiddleCenter;
  s.button.normal = {Color(0.9f, 0.9f, 0.9f, 1), nullptr, Color(0.25f, 0.25f, 0.25f, 0.9f)};
  s.button.active = {Color::white, nullptr, Color(0.15f, 0.15f, 0.15f, 0.95f)};
  s.button.hover = s.button.normal;
  s.button.padding = {6, 6, 3, 3};
  s.box.name = "box";
  s.box.alignment = TextAnchor::UpperCenter;
  s.box.normal = {Color(0.8f, 0.8f, 0.8f, 1), nullptr, Color(0, 0, 0, 0.5f)};
  s.box.padding = {4, 4, 4, 4};
  s.toggle.name = "toggle";
  s.toggle.alignment = TextAnchor::MiddleLeft;
  s.toggle.normal = {Color(0.9f, 0.9f, 0.9f, 1), nullptr, Color(0.25f, 0.25f, 0.25f, 0.9f)};
  s.toggle.active = {Color::white, nullptr, Color(0.9f, 0.9f, 0.9f, 1)};
  s.toggle.padding = {18, 2, 2, 2};
  return s;
}

const GUISkin& GUI::CurrentSkin() {
  // Built once and kept, so styles taken from it remain valid across passes.
  static const GUISkin kDefault = GUISkin::Default();
  return skin ? *skin : kDefault;
}

void GUI::Label(const Rect& r, const GUIContent& content) {
  Label(r, content, CurrentSkin().label);
}
void GUI::Label(const Rect& r, const GUIContent& content, const GUIStyle& style) {
  DrawBackground(r, style.normal);
  DrawContent(r, content, style, style.normal);
}

void GUI::Box(const Rect& r, const GUIContent& content) { Box(r, content, CurrentSkin().box); }
void GUI::Box(const Rect& r, const GUIContent& content, const GUIStyle& style) {
  DrawBackground(r, style.normal);
  DrawContent(r, content, style, style.normal);
}

bool GUI::Button(const Rect& r, const GUIContent& content) {
  return Button(r, content, CurrentSkin().button);
}
bool GUI::Button(const Rect& r, const GUIContent& content, const GUIStyle& style) {
  // A lifted finger has already left held, so on the frame that returns true this finger no longer
  // shows the button as active.
  const GUIStyleState& state = enabled && HeldInside(r) ? style.active : style.normal;
  DrawBackground(r, state);
  DrawContent(r, content, style, state);
  // Called on its own line so that && and || cannot skip it. A disabled button is still listed,
  // and it uses up a scripted press without returning true.
  const bool scripted = Offered(content.text);
  // TakeRelease runs only when enabled, so a disabled button leaves the release to other controls.
  return enabled && (TakeRelease(r) || scripted);
}

bool GUI::RepeatButton(const Rect& r, const GUIContent& content) {
  const GUIStyle& style = CurrentSkin().button;
  // The single | evaluates both sides. With || a button under a finger would be missing from the
  // labels and would leave a scripted press waiting.
  const bool held = enabled && (HeldInside(r) | Offered(content.text));
  DrawBackground(r, held ? style.active : style.normal);
  DrawContent(r, content, style, held ? style.active : style.normal);
  return held;
}

// Keeps no state: the caller must store the returned value and pass it in next time.
bool GUI::Toggle(const Rect& r, bool value, const GUIContent& content) {
  const GUIStyle& style = CurrentSkin().toggle;
  const float box = std::min(14.0f, r.height);
  // Centres the mark vertically: in a rect 20 high the box is 14 and starts 3 down. The filled
  // part below is inset by 3 on each side, leaving 8x8.
  const Rect mark(r.x + 1, r.y + (r.height - box) * 0.5f, box, box);
  DrawBackground(mark, style.normal);
  if (value)
    DrawBackground(Rect(mark.x + 3, mark.y + 3, mark.width - 6, mark.height - 6), style.active);
  DrawContent(r, content, style, style.normal);
  const bool scripted = Offered(content.text);
  return enabled && (TakeRelease(r) || scripted) ? !value : value;
}

void GUI::DrawTexture(const Rect& r, const std::shared_ptr<Texture>& texture, ScaleMode mode,
                      bool /*alphaBlend*/, float imageAspect) {
  // Tinted by GUI::color alone, unlike images inside a GUIContent, which contentColor tints too.
  DrawImage(r, texture, mode, imageAspect, color);
}

void GUI::DrawTextureWithTexCoords(const Rect& r, const std::shared_ptr<Texture>& texture,
                                   const Rect& texCoords, bool /*alphaBlend*/) {
  if (!texture) return;
  UiDrawCommand c = QuadFor(r);
  c.texture = texture;
  c.uvMin = texCoords.min();
  c.uvMax = texCoords.max();
  c.color = color;
  Emit(std::move(c));
}

void GUIUtility::RotateAroundPivot(float angle, Vector2 pivot) {
  const Vector3 p(pivot.x, pivot.y, 0);
  // Read from the right: the existing matrix acts first, then the pivot moves to the origin, the
  // turn happens, and the pivot moves back. The pivot is therefore in the space the existing
  // matrix produces.
  GUI::matrix = Matrix4x4::Translate(p) * Matrix4x4::Rotate(Quaternion::Euler(0, 0, angle)) *
                Matrix4x4::Translate(-p) * GUI::matrix;
}

void GUIUtility::ScaleAroundPivot(Vector2 scale, Vector2 pivot) {
  const Vector3 p(pivot.x, pivot.y, 0);
  // Same order as the rotation. Scaling x by 2 about 100 sends 110 to 120 and leaves 100 in place.
  GUI::matrix = Matrix4x4::Translate(p) * Matrix4x4::Scale(Vector3(scale.x, scale.y, 1)) *
                Matrix4x4::Translate(-p) * GUI::matrix;
}

// Refers to the live list that BeginPass clears, so read it after the controls have been drawn and
// copy what must last.
const std::vector<std::string>& GUIUtility::ButtonLabels() { return P().labels; }

// Holds a single request: a second call before the next pass replaces the first.
void GUIUtility::PressButton(const std::string& label) {
  P().scripted = label;
  P().scriptedMissed = false;
}

bool GUIUtility::ScriptedPressMissed() { return P().scriptedMissed; }

// [SECTION] The pass

namespace gui_detail {

// Call once per frame, after input is updated and before any control. A second call on the same
// touches would lose the releases, because ended fingers have already left held. The immediate
// list is not cleared here, yet it must start empty for depths to match it.
void BeginPass() {
  GUI::color = GUI::backgroundColor = GUI::contentColor = Color::white;
  GUI::skin.reset();
  GUI::matrix = Matrix4x4::identity;
  GUI::depth = 0;
  GUI::enabled = true;
  PassState& s = P();
  s.depths.clear();
  s.releases.clear();
  s.labels.clear();
  // Rebuilt from the current touches, so a finger that is no longer reported is dropped. s.held
  // stays untouched until the loop ends, as the iterators point into it.
  std::vector<HeldPointer> still;
  for (const Touch& t : Input::touches()) {
    const Vector2 at = ToGui(t.position);
    auto it = std::find_if(s.held.begin(), s.held.end(),
                           [&](const HeldPointer& h) { return h.id == t.fingerId; });
    switch (t.phase) {
      case TouchPhase::Began:
        still.push_back({t.fingerId, at, at});
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // A finger whose start was not seen has no press position and is ignored.
        if (it != s.held.end()) still.push_back({t.fingerId, it->pressPos, at});
        break;
      case TouchPhase::Ended:
        if (it != s.held.end()) s.releases.push_back({it->pressPos, at, false});
        break;
      // Leaves neither a hold nor a release, so a cancelled touch clicks nothing.
      case TouchPhase::Canceled:
        break;
    }
  }
  s.held = std::move(still);
}

void EndPass() {
  PassState& s = P();
  // A request still waiting here met no control with its caption. Dropping it keeps it from firing
  // in a later pass.
  if (s.scripted) {
    s.scripted.reset();
    s.scriptedMissed = true;
  }
  UiDrawList& list = ImmediateDrawList();
  // Without one depth per command the pairing is unknown, so the order of the calls stands.
  if (s.depths.size() != list.size()) return;  // someone else wrote into the list
  // No two neighbours differ, so all depths are equal and sorting would change nothing.
  if (std::adjacent_find(s.depths.begin(), s.depths.end(), std::not_equal_to<>()) == s.depths.end())
    return;
  std::vector<size_t> order(list.size());
  std::iota(order.begin(), order.end(), 0);
  // Higher depths go first and end up underneath. Stability keeps call order within a depth:
  // depths 0, 5, 0 give the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return s.depths[a] > s.depths[b]; });
  std::vector<UiDrawCommand> sorted;
  sorted.reserve(order.size());
  // Copies the commands out, which must finish before Clear empties the list.
  for (size_t i : order) sorted.push_back(list.commands()[i]);
  list.Clear();
  for (auto& c : sorted) list.Add(std::move(c));
}

}  // namespace gui_detail
}  // namespace engine
