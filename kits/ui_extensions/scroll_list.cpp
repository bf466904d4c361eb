// The recycling pool: which entries are in view, which cell covers each, and when to re-bind.
#include "kits/ui_extensions/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "kits/ui_extensions/scroll_position_controller.h"

namespace kits {

namespace {
// Floor for the spacing wherever it is divided by, so a zero or negative cellSpacing cannot divide
// by zero. It also caps the pool at 101 cells.
constexpr float kMinSpacing = 0.01f;
// Entries this close (in items) outside the window still count as in view, so float noise at
// the edges neither drops nor adds a cell.
constexpr double kEdge = 1e-4;

// C++ % keeps the sign of i, so negative indices are shifted up into 0..n-1: FloorMod(-1, 5) is 4.
// n must be above 0.
long long FloorMod(long long i, long long n) {
  const long long m = i % n;
  return m < 0 ? m + n : m;
}
}  // namespace

// The pool, the layout flags and templateHidden_ keep their defaults. Copying pool_ would leave
// two lists moving and binding the same cells.
ScrollListBase::ScrollListBase(const ScrollListBase& other)
    : engine::Component(other),
      cellSpacing(other.cellSpacing),
      cellOffset(other.cellOffset),
      loop(other.loop),
      cellTemplate(other.cellTemplate),
      cellContainer(other.cellContainer),
      cellFactory(other.cellFactory),
      position_(other.position_) {}

int ScrollListBase::poolSize() const {
  // The slack matters when 1 / spacing should be whole: 0.2f is slightly above 0.2, so 1 / 0.2f
  // falls just short of 5 and would floor to 4. With the slack the result is 5 + 1 = 6 cells,
  // enough for entries on both edges at once.
  const float spacing = engine::Mathf::Max(cellSpacing, kMinSpacing);
  return static_cast<int>(std::floor(1.0 / spacing + 2 * kEdge)) + 1;
}

void ScrollListBase::UpdatePosition(float position) {
  position_ = position;
  Layout(false);
}

void ScrollListBase::Refresh() { Layout(true); }

// The listener holds a Ref rather than a bare pointer, so it can tell when the list is gone.
// Following does not place the list at once; it moves on the controller's next position event.
void ScrollListBase::FollowController(ScrollPositionController* controller) {
  if (!controller) return;
  engine::Ref<ScrollListBase> self(this);
  controller->OnUpdatePosition.AddListener([self](float p) {
    if (ScrollListBase* list = self.get()) list->UpdatePosition(p);
  });
}

ScrollListCellBase* ScrollListBase::CellFor(int dataIndex) const {
  // poolRefs_ is tested before the raw pointer is used, because pool_ may still hold the address
  // of a destroyed cell. The search runs in slot order, not in order along the list.
  for (size_t i = 0; i < pool_.size(); ++i)
    if (poolRefs_[i] && pool_[i]->visible() && pool_[i]->DataIndex == dataIndex) return pool_[i];
  return nullptr;
}

void ScrollListBase::Awake() {
  // Nothing to make yet: scenes may hand over the template after the list woke. The pool is
  // made on the first layout.
}

void ScrollListBase::LateUpdate() {
  if (engine::Time::frameCount() <= placeAgainFrame_) PlaceShown();
}

// [SECTION] Pool

void ScrollListBase::EnsurePool() {
  if (!templateHidden_) {
    // The template is a model, never a cell of its own.
    if (engine::GameObject* t = cellTemplate.get(); t && t->activeSelf()) t->SetActive(false);
    // Stays false while there is no template, so one handed over later is still hidden on the next
    // layout.
    templateHidden_ = cellTemplate.get() != nullptr;
  }
  // A cell destroyed from outside is replaced in its slot.
  engine::Transform* parent = cellContainer.get() ? cellContainer.get() : transform();
  for (size_t i = 0; i < pool_.size(); ++i)
    if (!poolRefs_[i]) {
      ScrollListCellBase* cell = MakeCell(parent);
      if (!cell) return;
      pool_[i] = cell;
      poolRefs_[i] = engine::Ref<engine::Component>(cell);
    }
  // The pool only grows. After cellSpacing is raised the surplus cells stay in pool_, and Layout
  // hides them.
  const size_t wanted = static_cast<size_t>(poolSize());
  while (pool_.size() < wanted) {
    ScrollListCellBase* cell = MakeCell(parent);
    if (!cell) return;
    pool_.push_back(cell);
    poolRefs_.emplace_back(cell);
  }
}

ScrollListCellBase* ScrollListBase::MakeCell(engine::Transform* parent) {
  engine::GameObject* go = nullptr;
  if (cellFactory)
    go = cellFactory(parent);
  else if (engine::GameObject* t = cellTemplate.get())
    go = engine::Instantiate(t, parent);
  if (!go) return nullptr;
  ScrollListCellBase* cell = CellOn(go);
  if (!cell) {
    engine::Log::Warning("scroll list '" + name() +
                         "': its cell template has no cell of the list's kind");
    // The object was already made under the parent, so it is destroyed rather than left there
    // without a list cell. The pool stays short, and the next layout tries again.
    engine::Destroy(go);
    return nullptr;
  }
  cell->SetVisible(false);
  cell->boundKey_ = ScrollListCellBase::kUnbound;
  // The cell is not in pool_ yet, so a context handed to cells() would miss it; this call gives it
  // the current one.
  PrepareCell(*cell);
  return cell;
}

// [SECTION] Layout

void ScrollListBase::Layout(bool rebindAll) {
  if (laying_) {  // a cell's binding moved the list again: finish this pass, then lay out anew
    layoutAgain_ = true;
    rebindAgain_ = rebindAgain_ || rebindAll;
    return;
  }
  laying_ = true;
  bool rebind = rebindAll;
  do {
    layoutAgain_ = false;
    rebind = rebind || rebindAgain_;
    rebindAgain_ = false;
    EnsurePool();
    // Counts the slots in use: fewer than the pool holds after the spacing was raised, fewer than
    // wanted when cells could not be made.
    const long long n = std::min<long long>(poolSize(), static_cast<long long>(pool_.size()));
    if (n == 0) break;
    // Hidden cells are cleared too. They keep their key while hidden, and would otherwise come
    // back with the old content when the same entry returns.
    if (rebind)
      for (ScrollListCellBase* cell : pool_) cell->boundKey_ = ScrollListCellBase::kUnbound;
    rebind = false;

    const long long count = entryCount();
    const double spacing = engine::Mathf::Max(cellSpacing, kMinSpacing);
    const double pos = position_;
    // Solves 0 <= cellOffset + (i - pos) * spacing <= 1 for i. With offset 0.5, spacing 0.2 and
    // pos 0.5 this gives entries -2 to 3, six in all. The cap of n entries on last keeps two
    // entries from sharing a slot.
    const long long first = static_cast<long long>(std::ceil(pos - cellOffset / spacing - kEdge));
    const long long last =
        std::min(static_cast<long long>(std::floor(pos + (1.0 - cellOffset) / spacing + kEdge)),
                 first + n - 1);
    used_.assign(pool_.size(), 0);
    for (long long i = first; i <= last && count > 0; ++i) {
      if (!loop && (i < 0 || i >= count)) continue;
      // An entry keeps its slot for as long as n stays the same, so scrolling re-binds only the
      // cells whose entry changed. With n = 6, entry 6 takes over slot 0 from entry 0.
      const size_t slot = static_cast<size_t>(FloorMod(i, n));
      ScrollListCellBase* cell = pool_[slot];
      used_[slot] = 1;
      if (!cell->visible()) placeAgainFrame_ = engine::Time::frameCount() + 1;
      // The cell is shown before it is bound, so OnVisibilityChange can still see the DataIndex of
      // the entry it covered before.
      cell->SetVisible(true);
      if (cell->boundKey_ != i) {
        cell->boundKey_ = i;
        cell->DataIndex = static_cast<int>(loop ? FloorMod(i, count) : i);
        BindCell(*cell, cell->DataIndex);
      }
      // Runs for each shown cell on every pass, bound anew or not. The local pos keeps one pass
      // consistent even if a binding changes position_ meanwhile.
      cell->UpdatePosition(
          static_cast<float>(cellOffset + (static_cast<double>(i) - pos) * spacing));
    }
    for (size_t s = 0; s < pool_.size(); ++s)
      if (!used_[s]) pool_[s]->SetVisible(false);
  } while (layoutAgain_);
  laying_ = false;
}

// Moves the cells without binding them. It uses boundKey_ because DataIndex is wrapped in a loop:
// with 3 entries, key 4 at scroll position 4 belongs at cellOffset, while its DataIndex 1 would
// put it three spacings earlier.
void ScrollListBase::PlaceShown() {
  const double spacing = engine::Mathf::Max(cellSpacing, kMinSpacing);
  for (size_t i = 0; i < pool_.size(); ++i) {
    ScrollListCellBase* cell = pool_[i];
    if (poolRefs_[i] && cell->visible() && cell->boundKey_ != ScrollListCellBase::kUnbound)
      cell->UpdatePosition(static_cast<float>(
          cellOffset + (static_cast<double>(cell->boundKey_) - position_) * spacing));
  }
}

void ScrollListBase::Reflect(engine::Reflector<ScrollListBase>& r) {
  r.Field("cellSpacing", &ScrollListBase::cellSpacing)
      .Field("cellOffset", &ScrollListBase::cellOffset)
      .Field("loop", &ScrollListBase::loop)
      .Field("cellTemplate", &ScrollListBase::cellTemplate)
      .Field("cellContainer", &ScrollListBase::cellContainer)
      .Computed("currentPosition",
                [](const ScrollListBase& l) { return engine::Value::Float(l.currentPosition()); })
      .Computed("entryCount",
                [](const ScrollListBase& l) { return engine::Value::Int(l.entryCount()); })
      .Computed("cellCount",
                [](const ScrollListBase& l) {
                  return engine::Value::Int(static_cast<int>(l.cells().size()));
                })
      .Op("UpdatePosition", &ScrollListBase::UpdatePosition)
      .Op("Refresh", &ScrollListBase::Refresh);
}

OUTPOST_REGISTER(ScrollListBase);

}  // namespace kits
