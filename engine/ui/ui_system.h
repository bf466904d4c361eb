// UiSystem: the retained UI's part of every frame. Once a frame, before pointer events, places
// the listed screen canvases for the Screen size (a canvas whose size and scale stayed lays
// nothing out); the draw order is kept and rebuilt only when the object tree changed. Turns
// this frame's touches (the mouse is finger 0) into pointer events for the handler
// interfaces, keeps the selected object, fills the retained draw list and opens and closes the
// immediate-mode GUI pass. Add it after InputSystem. Also the scripted pointer that scenarios
// and tests use to press and drag given objects.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"

namespace engine {

class Canvas;
class GameObject;

class UiSystem : public WorldSystem {
 public:
  // The UI system of the current world, if it has one.
  static UiSystem* Current();

  float dragThreshold = 10;  // pixels a press must travel before it becomes a drag

  void BeginFrame() override;
  void Render() override;
  void BeginGUI() override;
  void EndGUI() override;
  void SceneChanged() override;

  // [SECTION] Layout and hits
  // Brings the canvases up to date now: places them for the current screen size and rebuilds
  // the draw order if the tree changed since.
  void LayOut();
  // How often the draw order was rebuilt (for tests and benchmarks).
  uint64_t drawOrderBuilds() const { return drawOrderBuilds_; }
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  // The object of the topmost raycast-target graphic at a screen point, or null.
  GameObject* Raycast(Vector2 screenPos) const;
  // Every hit, topmost first.
  std::vector<GameObject*> RaycastAll(Vector2 screenPos) const;
  // Active, and no zero x or y scale on it or any ancestor: what may be drawn and hit.
  static bool IsVisible(const GameObject* go);
  // The centre of an object's rect in screen pixels (its position without a rect).
  static Vector2 ScreenCenterOf(const GameObject* go);

  // [SECTION] Selection
  GameObject* selectedGameObject() const { return selected_.get(); }
  // Sends OnDeselect to the old selection and OnSelect to the new one.
  void SetSelectedGameObject(GameObject* go);

  // [SECTION] Scripted pointer: events go straight to the given object (handlers found from it
  // upward) at once; the pointer is also reported to Input as the mouse / finger 0, which code
  // reading Input sees from the next frame.
  // Presses on target and starts a drag there; false when nothing there takes drags.
  bool BeginDragOn(GameObject* target, Vector2 screenPos);
  void DragBy(Vector2 delta);
  void EndDrag();
  bool scriptedDragActive() const { return scripted_.active; }
  // Press and release at the centre of target: down, up and click go to its handlers. True
  // when a click handler took it.
  bool ClickOn(GameObject* target);

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> press, rawPress, drag, enter;
    std::vector<Ref<GameObject>> hovered;
    bool active = false;
  };
  struct ClickMemory {
    Ref<GameObject> object;
    float time = -1000;
    int count = 0;
  };
  struct DrawItem {
    Ref<Graphic> graphic;
    int clip = -1;  // index into clips_, -1: not clipped
  };
  // A RectMask2D in the draw order; its rect is read again each frame, as it may move.
  struct ClipNode {
    Ref<Component> mask;
    int parent = -1;
    UiClip value;
  };

  void CollectCanvases();
  // The canvases in drawing order; true when they changed since the last call.
  bool SortCanvases();
  void RefreshDrawOrder(bool force);
  void BuildDrawOrder(GameObject* go, int clip);
  void UpdateClips();
  const UiClip& ClipOf(const DrawItem& item) const;
  void ProcessTouches();
  void ProcessScroll();
  // Pointer steps; hit is what lies under the pointer (null for nothing).
  void Press(PointerState& s, Vector2 pos, GameObject* hit);
  void Move(PointerState& s, Vector2 pos, GameObject* hit);
  void Release(PointerState& s, GameObject* hit, bool canceled);
  void BeginDragging(PointerState& s);
  void UpdateHover(PointerState& s, GameObject* hit);
  void Refresh(PointerState& s);
  bool IgnoreScriptedFinger(int fingerId, bool endedOrGone);
  void ReportPointer(int phase, Vector2 pos);

  struct CanvasEntry {
    Ref<Canvas> canvas;
    std::vector<int> treeOrder;  // scene, then sibling positions from the root: ties by it
  };
  std::vector<CanvasEntry> listed_;  // root canvases of this world's scenes
  std::vector<Canvas*> canvases_;    // listed_ in drawing order
  uint64_t canvasListSeen_ = ~uint64_t{0}, treeSeen_ = ~uint64_t{0};
  std::vector<DrawItem> drawOrder_;
  std::vector<ClipNode> clips_;
  uint64_t drawOrderBuilds_ = 0;
  std::map<int, PointerState> pointers_;
  std::map<int, ClickMemory> clicks_;
  PointerState scripted_;
  int scriptedPressesPending_ = 0;  // scripted presses whose end Input has not reported yet
  Ref<GameObject> selected_;
  bool selecting_ = false;
};

}  // namespace engine
