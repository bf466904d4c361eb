// The recycling scroll list: which cells exist, what they show, where they sit, and the way a
// level list is put together on it (cells pressed through the shared context, a scroll to the
// pressed cell, the selection it reports).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>

#include "scroll_test_support.h"

namespace kits::test {
namespace {

using engine::Vector2;

// A list is given entries and a position, and the tests check which pooled cells are visible, what
// text they show and how often they were bound. Number cells log each bind in one shared record,
// which tells a reused cell from a rebound one. The early tests drive the list's position
// directly; the last ones let the scroll controller and the UI's pointer drive it, with presses
// passing through the context that list and cells share.
class List : public ScrollWorld {
 protected:
  // The binds made since the last call.
  std::vector<std::pair<const NumberCell*, int>> TakeBinds() {
    // The record is static and shared by all number cells, so it is copied out and emptied. Tests
    // also call this just to drop the binds made while setting up.
    auto out = NumberCell::binds;
    NumberCell::binds.clear();
    return out;
  }
  static void ExpectShowsTheirEntries(const ScrollListBase& list) {
    for (const ScrollListCellBase* c : list.cells()) {
      // A spare cell may still hold the text of an entry long gone; only visible cells have to be
      // right.
      if (!c->visible()) continue;
      const auto* cell = static_cast<const NumberCell*>(c);
      // Entries are numbered from 0 and their texts from 1, so the cell for entry 0 reads "1".
      EXPECT_EQ(cell->shown, std::to_string(cell->DataIndex + 1)) << "a cell shows its own entry";
      EXPECT_TRUE(cell->gameObject()->activeSelf());
    }
  }
};

// [SECTION] The window of shown entries

struct WindowCase {
  const char* name;
  int count;
  bool loop;
  float position;
  std::vector<int> shown;
};
// GoogleTest finds this by its name and argument types and prints the case's name in place of raw
// bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class ShownWindow : public List, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ShownWindow, OnlyTheEntriesInViewHaveCells) {
  const WindowCase& c = GetParam();
  NumberList* list = MakeList(c.count);
  list->loop = c.loop;
  list->UpdatePosition(c.position);
  // A multiset, since the pool has no set order and a short loop repeats entries: 3 entries at
  // position 1 fill five places with 2, 0, 1, 2, 0.
  std::multiset<int> expected(c.shown.begin(), c.shown.end());
  EXPECT_EQ(ShownIndices(*list), expected);
  // The view is 1 / 0.2 = 5 items long and both ends count, so six fit when the position is
  // halfway: at 50.5, entry 48 sits at 0 and entry 53 at 1.
  EXPECT_LE(list->cells().size(), 6u);
  ExpectShowsTheirEntries(*list);
}

// Spacing 0.2, offset 0.5: entry i sits at 0.5 + (i - position) * 0.2 and shows inside 0..1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownWindow,
    ::testing::Values(
        WindowCase{"AtTheStart", 100, false, 0, {0, 1, 2}},
        WindowCase{"InTheMiddle", 100, false, 50, {48, 49, 50, 51, 52}},
        WindowCase{"BetweenItems", 100, false, 50.5f, {48, 49, 50, 51, 52, 53}},
        WindowCase{"AtTheEnd", 100, false, 99, {97, 98, 99}},
        WindowCase{"FarEndOfAHugeList", 99999, false, 99997.25f, {99995, 99996, 99997, 99998}},
        WindowCase{"LoopWrapsBothWays", 10, true, 0, {8, 9, 0, 1, 2}},
        WindowCase{"LoopShorterThanTheView", 3, true, 1, {2, 0, 1, 2, 0}},
        WindowCase{"Empty", 0, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(List, CellsSitAlongTheirPathByListPosition) {
  NumberList* list = MakeList(100);
  list->UpdatePosition(10.25f);
  for (const ScrollListCellBase* c : list->cells()) {
    if (!c->visible()) continue;
    // With position 10.25, entry 8 sits at 0.05, entry 10 at 0.45 and entry 12 at 0.85.
    const float p = 0.5f + (static_cast<float>(c->DataIndex) - 10.25f) * 0.2f;
    EXPECT_NEAR(c->lastPosition(), p, 1e-5f);
    const auto* rt = static_cast<const engine::RectTransform*>(c->transform());
    // A cell's path is a straight line from its start to its end point, and the cell's own
    // position is the fraction travelled along it.
    const Vector2 expected = Vector2::LerpUnclamped(c->pathStart, c->pathEnd, p);
    EXPECT_NEAR(rt->anchoredPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, expected.y, 1e-3f);
  }
  ScrollListCellBase* middle = list->CellFor(10);
  ASSERT_NE(middle, nullptr);
  EXPECT_NEAR(middle->lastPosition(), 0.45f, 1e-5f) << "a quarter item past entry 10";
}

TEST_F(List, EdgeScaleShrinksCellsTowardsTheEnds) {
  engine::GameObject* t = MakeCellTemplate();
  // Set on the template before the list gets its entries, so that the copies made from it carry
  // the value.
  t->GetComponent<NumberCell>()->edgeScale = 0.5f;
  auto* list = viewport->gameObject()->AddComponent<NumberList>();
  list->cellTemplate = t;
  list->UpdateContents(Numbers(100));
  list->UpdatePosition(20.0f);
  // Scale falls evenly from 1 in the centre to 0.5 at the ends. Entry 21 sits at 0.7, which is 0.2
  // / 0.5 = 0.4 of the way out, giving 1 - 0.4 * 0.5 = 0.8; entry 22 is 0.8 of the way out, giving
  // 0.6.
  auto scaleOf = [&](int i) { return list->CellFor(i)->transform()->localScale().x; };
  EXPECT_FLOAT_EQ(scaleOf(20), 1.0f);
  EXPECT_FLOAT_EQ(scaleOf(21), 0.8f);
  EXPECT_FLOAT_EQ(scaleOf(22), 0.6f);
}

// [SECTION] Recycling

TEST_F(List, ScrollingThroughAHugeListNeverGrowsThePool) {
  NumberList* list = MakeList(99999);
  EXPECT_EQ(list->poolSize(), 6);
  TakeBinds();
  // Through the whole list in uneven steps, checking the window each time.
  size_t most = 0;
  // The uneven step lands on ever different fractions, so windows of different sizes and edges are
  // met along the way.
  for (double p = 0; p <= 99998; p += 37.37) {
    list->UpdatePosition(static_cast<float>(p));
    most = std::max(most, list->cells().size());
    const std::multiset<int> shown = ShownIndices(*list);
    // Turning the multiset into a set drops repeats, so unequal sizes mean that two cells show one
    // entry.
    ASSERT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size())
        << "an entry shown twice at " << p;
    for (int i : shown)
      ASSERT_LE(std::fabs(i - p), 2.5 + 1e-3) << "entry " << i << " out of view at " << p;
  }
  EXPECT_EQ(most, 6u);
  // Cell by cell across a stretch: each step brings one entry in and binds it once.
  list->UpdatePosition(5000);
  TakeBinds();
  for (int step = 1; step <= 200; ++step) {
    // Half-item steps: at 5000.5 entry 5003 comes in, at 5001 nothing new does, and at 5001.5
    // entry 5004 follows.
    list->UpdatePosition(5000.0f + static_cast<float>(step) * 0.5f);
    const auto binds = TakeBinds();
    ASSERT_LE(binds.size(), 1u) << "step " << step;
    for (const auto& [cell, index] : binds)
      ASSERT_EQ(index, 5002 + (step + 1) / 2) << "the entry coming in";
  }
  EXPECT_EQ(list->cells().size(), 6u);
}

TEST_F(List, EveryEntryInViewIsBoundExactlyOnce) {
  NumberList* list = MakeList(1000);
  list->UpdatePosition(300.5f);
  TakeBinds();
  // Nothing has moved, yet a refresh must bind the cells in view again, since their entries or the
  // selection may have changed.
  list->Refresh();
  const auto binds = TakeBinds();
  std::multiset<int> bound;
  std::set<const NumberCell*> cells;
  for (const auto& [cell, index] : binds) {
    bound.insert(index);
    cells.insert(cell);
  }
  EXPECT_EQ(bound, Range(298, 303));
  // Six binds over six different cells; fewer cells would mean that one was bound twice for
  // different entries.
  EXPECT_EQ(cells.size(), binds.size()) << "one entry per cell";
  list->UpdatePosition(300.5f);
  EXPECT_TRUE(TakeBinds().empty()) << "a layout at the same place binds nothing";
}

TEST_F(List, AJumpLeavesNoCellShowingAStaleEntry) {
  NumberList* list = MakeList(99999);
  list->UpdatePosition(10);
  // The two windows share no entry, so every cell in use needs a new bind. Entry 49998 would sit
  // at -0.05, just out of view, which leaves five.
  list->UpdatePosition(50000.75f);
  EXPECT_EQ(ShownIndices(*list), Range(49999, 50003));
  ExpectShowsTheirEntries(*list);
  // And back into the old window: cells hidden and shown again show the right entries.
  list->UpdatePosition(9.5f);
  EXPECT_EQ(ShownIndices(*list), Range(7, 12));
  ExpectShowsTheirEntries(*list);
  for (const ScrollListCellBase* c : list->cells()) {
    if (!c->visible()) {
      EXPECT_FALSE(c->gameObject()->activeSelf()) << "a spare cell is switched off";
    }
  }
}

TEST_F(List, NewEntriesReachCellsThatWereHidden) {
  NumberList* list = MakeList(100);
  list->UpdatePosition(50);
  list->UpdatePosition(0);  // cells of 48..52 partly hidden now
  auto renamedMessage = [](int i) {
    std::string m("L");
    m += std::to_string(i + 1);
    return m;
  };
  std::vector<NumberEntry> renamed = Numbers(100);
  for (int i = 0; i < 100; ++i) renamed[static_cast<size_t>(i)].Message = renamedMessage(i);
  // Given while the list stands at 0. Hidden cells may still carry the indices 48 to 52, so a list
  // that skipped binding because the index matched would bring back the old texts.
  list->UpdateContents(renamed);
  list->UpdatePosition(50);
  for (int i = 48; i <= 52; ++i) {
    auto* cell = list->CellShowing(i);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(static_cast<NumberCell*>(cell)->shown, renamedMessage(i));
  }
}

TEST_F(List, EntriesMadeOnDemandAreMadeOnlyForTheCellsShowingThem) {
  NumberList* list = MakeList(10);
  std::set<int> made;
  // The maker is kept by the list and writes to a local set by reference, so it may not be called
  // once the test has returned.
  list->UpdateContents(99999, [&made](int i) {
    made.insert(i);
    return NumberEntry{std::to_string(i + 1), i};
  });
  EXPECT_EQ(list->entryCount(), 99999);
  // Entry 99995 sits exactly at 0 and the last entry, 99998, at 0.6, so four cells show.
  list->UpdatePosition(99997.5f);
  EXPECT_EQ(ShownIndices(*list), Range(99995, 99998));
  ExpectShowsTheirEntries(*list);
  // Twice the six-cell pool. The set holds each index once, so this bounds the different entries
  // made, not the number of calls.
  EXPECT_LE(made.size(), 12u) << "two windows of entries, never the whole list";
  // Entries held again: the maker is let go and the cells show the new entries.
  list->UpdateContents(Numbers(3));
  list->UpdatePosition(1);
  EXPECT_EQ(list->entryCount(), 3);
  EXPECT_EQ(ShownIndices(*list), Range(0, 2));
  ExpectShowsTheirEntries(*list);
}

TEST_F(List, CellsAreCopiesOfTheHiddenTemplateUnderTheContainer) {
  NumberList* list = MakeList(100);
  engine::GameObject* t = list->cellTemplate.get();
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->activeSelf());
  ASSERT_FALSE(list->cells().empty());
  for (const ScrollListCellBase* c : list->cells()) {
    // With no container given, the cells go under the viewport, where the list itself sits.
    EXPECT_EQ(c->gameObject()->parent(), viewport->gameObject());
    EXPECT_NE(c->gameObject(), t);
    const auto* cell = static_cast<const NumberCell*>(c);
    EXPECT_TRUE(cell->message && cell->message->gameObject()->parent() == cell->gameObject())
        << "references inside the template point into each copy";
    // The same context object, not an equal one, so a selection written by the list is seen by
    // each cell.
    EXPECT_EQ(cell->context, list->context) << "the list hands its context to every cell";
  }
}

TEST_F(List, AFactoryCanMakeTheCells) {
  auto* list = viewport->gameObject()->AddComponent<NumberList>();
  engine::RectTransform* container = MakeRect("Content", viewport, {400, 600});
  // Set before the entries arrive, since cells are made under this container once there is
  // something to show.
  list->cellContainer = container;
  int made = 0;
  list->cellFactory = [&made](engine::Transform* parent) {
    ++made;
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Made", parent);
    go->AddComponent<NumberCell>();
    return go;
  };
  list->UpdateContents(Numbers(99999));
  for (int p = 0; p < 2000; p += 3) list->UpdatePosition(static_cast<float>(p));
  // Hundreds of moves later the factory has made just the pool, and the equal child count shows
  // that each of those cells is still under the container.
  EXPECT_EQ(made, list->poolSize());
  EXPECT_EQ(container->childCount(), list->poolSize());
}

TEST_F(List, ACellDestroyedFromOutsideIsReplaced) {
  NumberList* list = MakeList(100);
  list->UpdatePosition(20);
  engine::Destroy(list->CellFor(20)->gameObject());
  // Lets the destruction take effect before the next layout, so the list meets a cell that is
  // really gone.
  Step();
  // Halfway between items six entries show, so the five or fewer cells left over wouldn't do and a
  // new one has to be made.
  list->UpdatePosition(20.5f);
  EXPECT_EQ(ShownIndices(*list), Range(18, 23));
  EXPECT_EQ(list->cells().size(), 6u);
  ExpectShowsTheirEntries(*list);
}

// [SECTION] With the controller and the UI

// A cell that, as scene cells may, parks itself at list position 0 when it starts.
class ParkingCell : public NumberCell {
  OUTPOST_COMPONENT(ParkingCell, NumberCell)
 public:
  void Start() override { UpdatePosition(0); }
};

TEST_F(List, CellsStartingLateAreStillPlacedRight) {
  engine::GameObject* parking =
      engine::GameObject::CreateWith<engine::RectTransform>("Parking", viewport);
  parking->AddComponent<ParkingCell>();
  parking->SetActive(false);
  auto* list = viewport->gameObject()->AddComponent<NumberList>();
  list->cellTemplate = parking;
  list->UpdateContents(Numbers(100));
  list->UpdatePosition(30);
  Step();  // the new cells start here and park themselves; the list places them again
  for (const ScrollListCellBase* c : list->cells()) {
    if (c->visible()) {
      // Entry 31 has to be at 0.7; a cell left where its own Start put it would report 0.
      EXPECT_NEAR(c->lastPosition(), 0.5f + static_cast<float>(c->DataIndex - 30) * 0.2f, 1e-5f);
    }
  }
}

TEST_F(List, FollowsTheControllerAndDragsOnCellsReachIt) {
  NumberList* list = MakeList(99999);
  controller->inertia = false;
  controller->snap.enable = false;
  controller->scrollSensitivity = 5;
  // Lets the list take up the controller's position, so that entry 1 has a cell to grab.
  Step();
  engine::GameObject* cell = list->CellFor(1)->gameObject();
  ASSERT_TRUE(ui->BeginDragOn(cell, engine::UiSystem::ScreenCenterOf(cell)));
  // The drag begins on a cell but moves the controller above it: 240 of the viewport's 600 units
  // at sensitivity 5 is 240 / 600 * 5 = 2 items.
  ui->DragBy({0, 240});
  Step();
  ui->EndDrag();
  EXPECT_NEAR(controller->currentPosition(), 2.0f, 1e-4);
  EXPECT_NEAR(list->currentPosition(), 2.0f, 1e-4);
  EXPECT_EQ(ShownIndices(*list), Range(0, 4));
}

// The way a level list is written on the kit: a press scrolls to the cell over 0.4 s and the
// reported item becomes the context's selection, refreshing every cell.
TEST_F(List, APressedCellScrollsIntoPlaceAndIsSelectedWhenTheScrollEnds) {
  NumberList* list = MakeList(99999);
  engine::Ref<NumberList> view(list);
  list->context->OnPressedCell = [this](NumberCell* c) {
    controller->ScrollTo(c->DataIndex, 0.4f);
  };
  controller->OnItemSelected.AddListener([view](int index) {
    view->context->SelectedIndex = index;
    // The new index alone changes no cell; binding the cells in view again makes each one work out
    // its look afresh.
    view->Refresh();
  });
  controller->ScrollTo(7, 1.0f);
  // One second is 60 frames; one more is allowed for the scroll to report its end.
  Step(61);
  EXPECT_EQ(list->context->SelectedIndex, 7);
  EXPECT_TRUE(static_cast<NumberCell*>(list->CellFor(7))->selectedLook);

  // At position 7, entry 9 sits at 0.9, still in view, so it has a cell to press.
  engine::GameObject* pressed = list->CellFor(9)->gameObject();
  EXPECT_TRUE(ui->ClickOn(pressed));
  // Half of the 24 frames that 0.4 s takes, so the scroll is still under way at the next check.
  Step(12);
  EXPECT_EQ(list->context->SelectedIndex, 7) << "selected only when the scroll ends";
  Step(12);
  EXPECT_EQ(controller->currentPosition(), 9.0f);
  EXPECT_EQ(list->context->SelectedIndex, 9);
  for (const ScrollListCellBase* c : list->cells()) {
    if (c->visible()) {
      // Entry 7 is still in view at 0.1, so this also proves that the old selection lost its look.
      EXPECT_EQ(static_cast<const NumberCell*>(c)->selectedLook, c->DataIndex == 9)
          << "entry " << c->DataIndex;
    }
  }
}

}  // namespace
}  // namespace kits::test
