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
  LayOut();
  UiDrawList& list = RetainedDrawList();
  list.Clear();
  for (const DrawItem& item : drawOrder_) {
    const Graphic* g = item.graphic.get();
    if (!g || !g->isActiveAndEnabled() || g->drawColor().a <= 0 || !IsVisible(g->gameObject()))
      continue;
    g->Populate(list, item.clip);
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

void UiSystem::CollectCanvases() {
  canvases_.clear();
  World* w = World::Current();
  if (!w) return;
  std::vector<GameObject*> stack;
  for (Scene* s : w->loadedScenes()) {
    for (auto it = s->roots().rbegin(); it != s->roots().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      if (!g->activeInHierarchy() || g->destroyPending()) continue;
      if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) {
        canvases_.push_back(c);  // its tree is drawn with it
        continue;
      }
      const auto& ch = g->children();
      for (auto c = ch.rbegin(); c != ch.rend(); ++c) stack.push_back(c->get());
    }
  }
  std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
}

void UiSystem::LayOut() {
  CollectCanvases();
  drawOrder_.clear();
  for (Canvas* c : canvases_) {
    c->LayOut(Screen::width(), Screen::height());
    if (c->rectTransform()) BuildDrawOrder(c->gameObject(), UiClip{});
  }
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
// change made during the frame is seen before the next layout.
void UiSystem::BuildDrawOrder(GameObject* go, UiClip clip) {
  if (go->destroyPending()) return;
  if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled())
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) clip = Intersect(clip, rt);
  for (const auto& c : go->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->destroyPending())
      drawOrder_.push_back({Ref<Graphic>(g), clip});
  for (const auto& ch : go->children()) BuildDrawOrder(ch.get(), clip);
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
  if (auto* rt = dynamic_cast<const RectTransform*>(go->transform())) {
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
    if (!it->clip.Contains(p) || !IsVisible(g->gameObject())) continue;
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
