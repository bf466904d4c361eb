// Recycling scroll list. For a scroll position (item units, as ScrollPositionController gives
// it) entry i sits at list position cellOffset + (i - position) * cellSpacing, and is shown
// while that lies in 0..1. Only those entries have a cell: a pool of floor(1 / cellSpacing) + 1
// cells, copied from cellTemplate (or made by cellFactory) on first use, each re-bound to an
// entry only when the entry it covers changes, so the cost follows the pool, never the entry
// count. With loop set, entries repeat without end. Entries are held in a vector or made on
// demand by a function of the index.
// ScrollListBase does the pooling and placing; ScrollList<TData, TContext> holds the entries
// and the context its cells share. A game list derives from it and declares itself with
//   OUTPOST_COMPONENT(MyList, ListBase)
// Leans on scroll_list_cell.h, engine/core's template copies and the clock.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "kits/ui_extensions/scroll_list_cell.h"

namespace kits {

class ScrollPositionController;

class ScrollListBase : public engine::Component {
  OUTPOST_COMPONENT(ScrollListBase, engine::Component)

 public:
  ScrollListBase() = default;
  // A copy keeps the settings and makes a pool of its own.
  ScrollListBase(const ScrollListBase& other);

  // [SECTION] Scene-set settings
  float cellSpacing = 0.2f;  // list positions between neighbouring entries (1 / cells in view)
  float cellOffset = 0.5f;   // list position of the entry the scroll position names
  bool loop = false;
  engine::Ref<engine::GameObject> cellTemplate;  // copied for each cell; hidden at set-up
  engine::Ref<engine::Transform> cellContainer;  // the cells' parent; empty: this object
  // Makes a cell under the parent instead of copying the template (null: no cell).
  std::function<engine::GameObject*(engine::Transform* parent)> cellFactory;

  // [SECTION] Operations
  // Lays the cells out for a scroll position; entries a cell already shows are not re-bound.
  void UpdatePosition(float position);
  // Re-binds every shown cell to its entry (after the entries or the context changed).
  void Refresh();
  // Follows a controller's position event (the listener does nothing once this list is gone).
  void FollowController(ScrollPositionController* controller);

  float currentPosition() const { return position_; }
  // Cells the pool holds for the current spacing.
  int poolSize() const;
  // Every cell made so far (shown or not).
  const std::vector<ScrollListCellBase*>& cells() const { return pool_; }
  // The shown cell bound to entry dataIndex, if any (loops: the first one).
  ScrollListCellBase* CellFor(int dataIndex) const;
  virtual int entryCount() const = 0;

  void Awake() override;
  // Places newly shown cells again once their own start-up ran.
  void LateUpdate() override;
  static void Reflect(engine::Reflector<ScrollListBase>& r);

 protected:
  // Shows entry dataIndex on cell (DataIndex already set).
  virtual void BindCell(ScrollListCellBase& cell, int dataIndex) = 0;
  // The cell component on a new cell's object, or null.
  virtual ScrollListCellBase* CellOn(engine::GameObject* go) const = 0;
  // Called once for each new cell, before it is first bound.
  virtual void PrepareCell(ScrollListCellBase& /*cell*/) {}

 private:
  void EnsurePool();
  ScrollListCellBase* MakeCell(engine::Transform* parent);
  void Layout(bool rebindAll);
  void PlaceShown();

  std::vector<ScrollListCellBase*> pool_;
  std::vector<engine::Ref<engine::Component>> poolRefs_;  // to notice cells destroyed from outside
  std::vector<char> used_;
  float position_ = 0;
  bool templateHidden_ = false;
  bool laying_ = false;
  bool layoutAgain_ = false;
  bool rebindAgain_ = false;
  long long placeAgainFrame_ = -1;  // last frame LateUpdate re-places shown cells
};

template <class TData, class TContext>
class ScrollList : public ScrollListBase {
 public:
  using ListBase = ScrollList;
  using Cell = ScrollListCell<TData, TContext>;

  ScrollList() = default;
  // The copy gets no context: its own set-up makes one.
  ScrollList(const ScrollList& other)
      : ScrollListBase(other),
        entries(other.entries),
        madeCount_(other.madeCount_),
        makeEntry_(other.makeEntry_) {}

  std::vector<TData> entries;  // empty while the entries are made on demand
  std::shared_ptr<TContext> context;

  // Hands the context to the list and every cell, present and future.
  void SetContext(std::shared_ptr<TContext> c) {
    context = std::move(c);
    for (ScrollListCellBase* cell : cells()) static_cast<Cell*>(cell)->SetContext(context);
  }
  // Replaces the entries and re-binds every shown cell.
  void UpdateContents(std::vector<TData> newEntries) {
    entries = std::move(newEntries);
    madeCount_ = 0;
    makeEntry_ = nullptr;
    Refresh();
  }
  // count entries, entry i made by make(i) only when a cell shows it: a long list costs what
  // its pool costs.
  void UpdateContents(int count, std::function<TData(int)> make) {
    entries.clear();
    madeCount_ = make && count > 0 ? count : 0;
    makeEntry_ = std::move(make);
    Refresh();
  }
  // Re-binds every shown cell to the entries as they are.
  void UpdateContents() { Refresh(); }
  Cell* CellShowing(int dataIndex) const { return static_cast<Cell*>(CellFor(dataIndex)); }

  int entryCount() const override {
    return makeEntry_ ? madeCount_ : static_cast<int>(entries.size());
  }

 protected:
  void BindCell(ScrollListCellBase& cell, int dataIndex) override {
    if (makeEntry_)
      static_cast<Cell&>(cell).UpdateContent(makeEntry_(dataIndex));
    else
      static_cast<Cell&>(cell).UpdateContent(entries[static_cast<size_t>(dataIndex)]);
  }
  ScrollListCellBase* CellOn(engine::GameObject* go) const override {
    return go->GetComponent<Cell>();
  }
  void PrepareCell(ScrollListCellBase& cell) override {
    static_cast<Cell&>(cell).SetContext(context);
  }

 private:
  int madeCount_ = 0;
  std::function<TData(int)> makeEntry_;
};

}  // namespace kits
