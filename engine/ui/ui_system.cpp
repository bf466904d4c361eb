// UiSystem: frame hooks, canvas layout, draw order, hit tests, drawing and selection. Pointer
// events live in ui_pointer.cpp, the scripted pointer in ui_scripted_pointer.cpp.
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/gui_pass.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

UiSystem* UiSystem::Current() {
  World* w = World::Current();
  return w ? w->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::BeginFrame() {
  LayOut();
  ProcessTouches();
  ProcessScroll();
}

void UiSystem::Render() {
  // Objects made or moved in the tree since the layout (by Update) are drawn this frame.
  RefreshDrawOrder(false);
  UpdateClips();
  UiDrawList& list = RetainedDrawList();
  list.Clear();
  for (const DrawItem& item : drawOrder_) {
    const Graphic* g = item.graphic.get();
    if (!g || !g->isActiveAndEnabled() || g->drawColor().a <= 0 || !IsVisible(g->gameObject()))
      continue;
    g->Populate(list, ClipOf(item));
  }
}

void UiSystem::BeginGUI() {
  ImmediateDrawList().Clear();
  gui_detail::BeginPass();
}

void UiSystem::EndGUI() { gui_detail::EndPass(); }

void UiSystem::SceneChanged() {
  pointers_.clear();
  clicks_.clear();
  selected_.Reset();
}

// [SECTION] Layout

namespace {
// Where an object stands in its world's tree: the scene (active first), then its position
// among its siblings at every level from the root.
std::vector<int> TreeOrder(const GameObject* go, int sceneIndex) {
  std::vector<int> order;
  for (const GameObject* g = go; g; g = g->parent()) {
    const auto& siblings = g->parent() ? g->parent()->children() : g->scene()->roots();
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == g; });
    order.push_back(static_cast<int>(it - siblings.begin()));
  }
  order.push_back(sceneIndex);
  std::reverse(order.begin(), order.end());
  return order;
}

bool UnderEnabledCanvas(const Canvas* c) {
  for (const GameObject* p = c->gameObject()->parent(); p; p = p->parent())
    if (const Canvas* above = p->GetComponent<Canvas>(); above && above->enabled()) return true;
  return false;
}
}  // namespace

// Root canvases of this world, from the canvases enabled anywhere; a nested one is drawn as
// part of its root's tree.
void UiSystem::CollectCanvases() {
  listed_.clear();
  World* w = World::Current();
  if (!w) return;
  const std::vector<Scene*> scenes = w->loadedScenes();
  for (Canvas* c : Canvas::allCanvases()) {
    GameObject* go = c->gameObject();
    if (!go || go->destroyPending() || !go->activeInHierarchy() || UnderEnabledCanvas(c)) continue;
    const auto scene = std::find(scenes.begin(), scenes.end(), go->scene());
    if (scene == scenes.end()) continue;  // another world's
    listed_.push_back({Ref<Canvas>(c), TreeOrder(go, static_cast<int>(scene - scenes.begin()))});
  }
}

bool UiSystem::SortCanvases() {
  World* w = World::Current();
  const uint64_t tree = w ? w->treeVersion() : 0;
  if (Canvas::listVersion() != canvasListSeen_ || tree != treeSeen_) {
    CollectCanvases();
    canvasListSeen_ = Canvas::listVersion();
  }
  // Sorting orders may change at any time; ties keep the order of the tree.
  std::vector<const CanvasEntry*> order;
  order.reserve(listed_.size());
  for (const CanvasEntry& e : listed_)
    if (const Canvas* c = e.canvas.get(); c && !c->destroyPending()) order.push_back(&e);
  std::sort(order.begin(), order.end(), [](const CanvasEntry* a, const CanvasEntry* b) {
    const int sa = a->canvas->sortingOrder, sb = b->canvas->sortingOrder;
    return sa != sb ? sa < sb : a->treeOrder < b->treeOrder;
  });
  bool changed = order.size() != canvases_.size();
  for (size_t i = 0; i < order.size() && !changed; ++i)
    changed = order[i]->canvas.get() != canvases_[i];
  if (changed) {
    canvases_.clear();
    for (const CanvasEntry* e : order) canvases_.push_back(e->canvas.get());
  }
  return changed;
}

void UiSystem::LayOut() {
  const bool reordered = SortCanvases();
  for (Canvas* c : canvases_) c->LayOut(Screen::width(), Screen::height());
  RefreshDrawOrder(reordered);
  UpdateClips();
}

void UiSystem::RefreshDrawOrder(bool force) {
  World* w = World::Current();
  const uint64_t tree = w ? w->treeVersion() : 0;
  if (!force && tree == treeSeen_ && Canvas::listVersion() == canvasListSeen_) return;
  if (Canvas::listVersion() != canvasListSeen_ || tree != treeSeen_) SortCanvases();
  treeSeen_ = tree;
  drawOrder_.clear();
  clips_.clear();
  for (Canvas* c : canvases_)
    if (c->rectTransform()) BuildDrawOrder(c->gameObject(), -1);
  ++drawOrderBuilds_;
}

namespace {
bool ZeroScale(const Transform* t) {
  const Vector3& s = t->localScale();
  return s.x == 0 || s.y == 0;
}

UiClip Intersect(const UiClip& a, const RectTransform* rt) {
  const auto c = rt->GetWorldCorners();
  Vector2 lo(c[0]), hi(c[0]);
  for (const Vector3& v : c) {
    lo = Vector2::Min(lo, Vector2(v));
    hi = Vector2::Max(hi, Vector2(v));
  }
  UiClip out{true, lo, hi};
  if (a.on) {
    out.min = Vector2::Max(out.min, a.min);
    out.max = Vector2::Min(out.max, a.max);
  }
  return out;
}
}  // namespace

// Hidden and inactive parts stay in the order (and are skipped when drawing and hitting), so a
// change made during the frame is seen without rebuilding it.
void UiSystem::BuildDrawOrder(GameObject* go, int clip) {
  if (go->destroyPending()) return;
  if (auto* mask = go->GetComponent<RectMask2D>(); mask && AsRect(go->transform())) {
    clips_.push_back({Ref<Component>(mask), clip, {}});
    clip = static_cast<int>(clips_.size()) - 1;
  }
  for (const auto& c : go->components())
    if (auto* g = ComponentCast<Graphic>(c.get()); g && !g->destroyPending())
      drawOrder_.push_back({Ref<Graphic>(g), clip});
  for (const auto& ch : go->children()) BuildDrawOrder(ch.get(), clip);
}

// Parents come before their children in clips_, so one pass sees each parent's clip done.
void UiSystem::UpdateClips() {
  for (ClipNode& n : clips_) {
    const UiClip outer = n.parent >= 0 ? clips_[static_cast<size_t>(n.parent)].value : UiClip{};
    const Component* mask = n.mask.get();
    const RectTransform* rt = mask ? AsRect(mask->transform()) : nullptr;
    n.value = rt && mask->enabled() ? Intersect(outer, rt) : outer;
  }
}

const UiClip& UiSystem::ClipOf(const DrawItem& item) const {
  static const UiClip kNone;
  return item.clip >= 0 ? clips_[static_cast<size_t>(item.clip)].value : kNone;
}

// [SECTION] Visibility and hits

bool UiSystem::IsVisible(const GameObject* go) {
  if (!go || !go->activeInHierarchy() || go->destroyPending()) return false;
  for (const GameObject* g = go; g; g = g->parent())
    if (ZeroScale(g->transform())) return false;
  return true;
}

Vector2 UiSystem::ScreenCenterOf(const GameObject* go) {
  if (!go) return Vector2::zero;
  if (const RectTransform* rt = AsRect(go->transform())) {
    const auto c = rt->GetWorldCorners();
    return (Vector2(c[0]) + Vector2(c[2])) * 0.5f;
  }
  return Vector2(go->transform()->position());
}

std::vector<GameObject*> UiSystem::RaycastAll(Vector2 p) const {
  std::vector<GameObject*> hits;
  for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
    const Graphic* g = it->graphic.get();
    if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (!ClipOf(*it).Contains(p) || !IsVisible(g->gameObject())) continue;
    const RectTransform* rt = g->rectTransform();
    if (!rt || !rt->ContainsScreenPoint(p) || !g->IsRaycastLocationValid(p)) continue;
    if (hits.empty() || hits.back() != g->gameObject()) hits.push_back(g->gameObject());
  }
  return hits;
}

GameObject* UiSystem::Raycast(Vector2 p) const {
  const auto hits = RaycastAll(p);
  return hits.empty() ? nullptr : hits.front();
}

// [SECTION] Selection

void UiSystem::SetSelectedGameObject(GameObject* go) {
  if (selecting_ || selected_.get() == go) return;
  selecting_ = true;
  GameObject* old = selected_.get();
  selected_ = Ref<GameObject>(go);
  BaseEventData e{go};
  if (old) ExecuteEvents::Execute<IDeselectHandler>(old, e, &IDeselectHandler::OnDeselect);
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, e, &ISelectHandler::OnSelect);
  selecting_ = false;
}

}  // namespace engine
