// A world with input and UI systems at a given screen size, helpers to build canvases and
// rects, and a component that records every UI event it receives.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_data.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::test {

// Gives each UI test a world with input and UI systems, and steps it in fixed frames. InputFeed
// and Screen are global and outlive the world, so both are reset before and after each test. Input
// fed through Touch is acted on in the following Step, while MakeCanvas lays out at once.
// Recorder, put on an object, turns each callback into a short string that tests can compare.
class UiWorld : public ::testing::Test {
 protected:
  UiWorld() {
    Log::SetEcho(false);
    InputFeed::Reset();
    Screen::SetSize(1280, 720);
    world.AddSystem(std::make_unique<InputSystem>());
    // The world takes ownership of the system; ui only borrows it and is valid as long as world
    // is.
    ui = world.AddSystem(std::make_unique<UiSystem>());
  }
  // This body runs before the members are destroyed, so world still exists while the globals are
  // reset.
  ~UiWorld() override {
    InputFeed::Reset();
    Screen::SetSize(1280, 720);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
  }

  RectTransform* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    go->AddComponent<CanvasScaler>();
    ui->LayOut();
    return static_cast<RectTransform*>(go->transform());
  }

  static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin,
                                 Vector2 anchorMax, Vector2 pivot, Vector2 size, Vector2 pos) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    // The size is relative to the anchors: where they coincide it is the rect's own size, and
    // where they differ it is added to the span between them. A size of {0, 0} between anchors {0,
    // 0} and {1, 1} therefore fills the parent.
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }

  // A centred, point-anchored rect with an image.
  static Image* MakeImage(const std::string& name, Transform* parent, Vector2 size,
                          Vector2 pos = {}) {
    RectTransform* rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
    return rt->gameObject()->AddComponent<Image>();
  }

  void Touch(int finger, TouchPhase phase, Vector2 at) { InputFeed::TouchEvent(finger, phase, at); }

  World world;
  UiSystem* ui = nullptr;
};

// Logs every event as "Kind" or "Kind@x,y d=dx,dy" (for drags).
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler,
                 public ISelectHandler,
                 public IDeselectHandler {
  OUTPOST_COMPONENT(Recorder, Component)

 public:
  // Grows together with data, so events[i] and data[i] belong to the same callback.
  std::vector<std::string> events;
  std::vector<PointerEventData> data;

  void OnPointerDown(PointerEventData& e) override { Add("Down", e); }
  void OnPointerUp(PointerEventData& e) override { Add("Up", e); }
  void OnPointerClick(PointerEventData& e) override { Add("Click", e); }
  void OnPointerEnter(PointerEventData& e) override { Add("Enter", e); }
  void OnPointerExit(PointerEventData& e) override { Add("Exit", e); }
  void OnBeginDrag(PointerEventData& e) override { Add("BeginDrag", e); }
  void OnDrag(PointerEventData& e) override { Add("Drag", e); }
  void OnEndDrag(PointerEventData& e) override { Add("EndDrag", e); }
  void OnScroll(PointerEventData& e) override { Add("Scroll", e); }
  // Selection events carry no pointer, so an empty one is stored to keep the two lists paired.
  void OnSelect(BaseEventData&) override { Add("Select", PointerEventData{}); }
  void OnDeselect(BaseEventData&) override { Add("Deselect", PointerEventData{}); }

  // Keeps the order of arrival. A kind must match from the start and end at the string's end or at
  // '@', so "Drag" takes "Drag@590,340 d=30,0" but not "EndDrag@585,352 d=0,0".
  std::vector<std::string> Only(const std::vector<std::string>& kinds) const {
    std::vector<std::string> out;
    for (const auto& e : events)
      for (const auto& k : kinds)
        if (e.rfind(k, 0) == 0 && (e.size() == k.size() || e[k.size()] == '@')) out.push_back(e);
    return out;
  }

 private:
  void Add(const char* kind, const PointerEventData& e) {
    std::string s = kind;
    if (s == "BeginDrag" || s == "Drag" || s == "EndDrag") {
      // Rounding to int absorbs small float errors and avoids "-0", so the strings compare
      // exactly.
      auto n = [](float f) { return static_cast<int>(std::lround(f)); };
      std::ostringstream os;
      os << '@' << n(e.position.x) << ',' << n(e.position.y) << " d=" << n(e.delta.x) << ','
         << n(e.delta.y);
      s += os.str();
    }
    events.push_back(s);
    data.push_back(e);
  }
};

}  // namespace engine::test
