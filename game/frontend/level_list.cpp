/*
 * Shows numbered levels in pooled cells and tracks the chosen one for each mode. A press travels
 * from the cell's button through the shared context to the list, which scrolls there and either
 * updates the choice in the cell class's statics or shows a notice. The completion counter in the
 * preferences decides what is open: entries up to and including it can be chosen.
 */
#include "game/frontend/level_list.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/menu_internal.h"
#include "game/frontend/menu_labels.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost {

OUTPOST_REGISTER(Example02ScrollViewCell);
OUTPOST_REGISTER(Example02ScrollView);
OUTPOST_REGISTER(Example02Scene);

// Shared by all cells, so a choice set by a list is seen by each cell at its next UpdateContent.
int Example02ScrollViewCell::CheckNum = 0;
int Example02ScrollViewCell::CheckNumTeam = 0;

namespace {
// Read from the preferences on each call rather than cached, so a refresh picks up new progress.
int Counter(int mode) { return engine::Prefs::GetInt(progress::CompletionCounterKey(mode)); }
}  // namespace

// [SECTION] Cell

Example02ScrollViewCell::Example02ScrollViewCell()
    : scrollTriggerHash(engine::Animator::StringToHash("scroll")) {}

void Example02ScrollViewCell::Reflect(engine::Reflector<Example02ScrollViewCell>& r) {
  r.Field("animator", &Example02ScrollViewCell::animator)
      .Field("message", &Example02ScrollViewCell::message)
      .Field("image", &Example02ScrollViewCell::image)
      .Field("button", &Example02ScrollViewCell::button)
      .Field("Lock", &Example02ScrollViewCell::Lock)
      .Computed("Selected",
                [](const Example02ScrollViewCell& c) {
                  return c.Selected ? engine::Value::Text(c.Selected->name) : engine::Value::None();
                })
      .Computed("UnSelected",
                [](const Example02ScrollViewCell& c) {
                  return c.UnSelected ? engine::Value::Text(c.UnSelected->name)
                                      : engine::Value::None();
                })
      .Field("scrollTriggerHash", &Example02ScrollViewCell::scrollTriggerHash)
      .Computed("context",
                [](const Example02ScrollViewCell& c) {
                  return engine::Value::Bool(c.context != nullptr);
                })
      .Static("CheckNum", &Example02ScrollViewCell::CheckNum)
      .Static("CheckNumTeam", &Example02ScrollViewCell::CheckNumTeam)
      .Field("TeamMode", &Example02ScrollViewCell::TeamMode);
  r.Op("OnPressedCell", &Example02ScrollViewCell::OnPressedCell);
}

void Example02ScrollViewCell::Start() {
  // Each cell's Start sets both shared choices to their mode's counter, which is the last open
  // level.
  CheckNum = Counter(progress::kSoloList);
  CheckNumTeam = Counter(progress::kSquadList);
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) {
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetAnchoredPosition({0, 0});
  }
  UpdatePosition(0);
  if (button) {
    engine::Ref<Example02ScrollViewCell> self(this);
    button->onClick.AddListener([self] {
      if (self) self->OnPressedCell();
    });
  }
}

void Example02ScrollViewCell::SetContext(std::shared_ptr<Example02ScrollViewContext> c) {
  context = std::move(c);
}

void Example02ScrollViewCell::UpdateContent(const Example02CellDto& entry) {
  if (message) message->text = entry.Message;
  const int counter = Counter(TeamMode ? progress::kSquadList : progress::kSoloList);
  const int chosen = TeamMode ? CheckNumTeam : CheckNum;
  // With a counter of 4, entry 4 is open and entry 5 gets the lock. A locked entry has the
  // unselected look even if the list has moved to it.
  if (entry.num > counter) {
    if (Lock) Lock->SetEnabled(true);
    if (image) image->sprite = UnSelected;
    return;
  }
  if (Lock) Lock->SetEnabled(false);
  if (!context) return;
  // The look follows the chosen level, not the context's SelectedIndex, so scrolling to an entry
  // doesn't by itself make it look selected.
  if (image) image->sprite = DataIndex == chosen ? Selected : UnSelected;
}

void Example02ScrollViewCell::UpdatePosition(float position) {
  // The "scroll" state lays the cell's look out along the list; without an animator that has
  // it the cell follows the list's straight path.
  if (animator) {
    for (int layer = 0; layer < animator->layerCount(); ++layer) {
      if (!animator->HasState(layer, scrollTriggerHash)) continue;
      // The position serves as the time within the state, so 0.5 shows its halfway pose. The zero
      // speed below holds that pose; otherwise the animation would run on by itself.
      animator->Play(scrollTriggerHash, -1, position);
      animator->speed = 0;
      return;
    }
  }
  Place(position);
}

void Example02ScrollViewCell::OnPressedCell() {
  if (context && context->OnPressedCell) context->OnPressedCell(this);
}

// [SECTION] List

void Example02ScrollView::Reflect(engine::Reflector<Example02ScrollView>& r) {
  r.Field("Team", &Example02ScrollView::Team)
      .Field("scrollController", &Example02ScrollView::scrollController)
      .Field("lockedHint", &Example02ScrollView::lockedHint);
  r.Op("CellSelected", &Example02ScrollView::CellSelected);
}

void Example02ScrollView::Awake() {
  if (scrollController) {
    FollowController(scrollController.get());
    engine::Ref<Example02ScrollView> self(this);
    scrollController->OnItemSelected.AddListener([self](int index) {
      if (self) self->CellSelected(index);
    });
  }
  auto c = std::make_shared<Example02ScrollViewContext>();
  engine::Ref<Example02ScrollView> self(this);
  // The cells share ownership of the context, so it can outlive the list; the handler therefore
  // tests a Ref instead of using a plain this.
  c->OnPressedCell = [self](Example02ScrollViewCell* cell) {
    if (self) self->OnPressedCell(cell);
  };
  // The context is in place before the base class wakes.
  SetContext(std::move(c));
  ListBase::Awake();
}

void Example02ScrollView::UpdateData(int count) {
  UpdateContents(count, LevelEntry);
  // The controller takes its count from the list after the contents are set, so both cover the
  // same entries.
  if (scrollController) scrollController->SetDataCount(entryCount());
}

void Example02ScrollView::OnPressedCell(Example02ScrollViewCell* cell) {
  if (!cell) return;
  // Taken before the list moves, since a pooled cell's DataIndex changes when the cell is reused
  // for another entry.
  const int index = cell->DataIndex;
  if (scrollController) scrollController->ScrollTo(index, 0.4f);
  if (context) context->SelectedIndex = index;
  Refresh();
  // Each list tests its own mode's counter. With a solo counter of 4, pressing entry 4 in the solo
  // list sets CheckNum to 4, while pressing entry 5 leaves the choice alone and shows the notice.
  // The scroll above happens in both cases.
  if (index <= Counter(progress::kSoloList) && !Team) {
    Example02ScrollViewCell::CheckNum = index;
  } else if (index <= Counter(progress::kSquadList) && Team) {
    Example02ScrollViewCell::CheckNumTeam = index;
  } else {
    menu_detail::ShowNotice(
        lockedHint, LockedLevelHint(Counter(Team ? progress::kSquadList : progress::kSoloList)));
  }
}

// Runs when the scroll controller reports an item. It records where the list is but leaves
// CheckNum and CheckNumTeam alone, so scrolling can't change the chosen level.
void Example02ScrollView::CellSelected(int index) {
  if (context) context->SelectedIndex = index;
  Refresh();
}

// [SECTION] Scene

void Example02Scene::Reflect(engine::Reflector<Example02Scene>& r) {
  r.Field("scrollView", &Example02Scene::scrollView)
      .Field("scrollView2", &Example02Scene::scrollView2);
}

// The index goes into num as well as the label, because UpdateContent compares num with the
// completion counter.
Example02CellDto LevelEntry(int k) { return {progress::LevelLabel(k), k}; }

void Example02Scene::Start() {
  // Made as cells show them: two lists of every level would cost more than the menu's start.
  if (scrollView) scrollView->UpdateData(progress::kListLevelCount);
  // Both lists get the same number of entries whatever the player's progress; each cell works out
  // from its mode's counter whether its entry is open.
  if (scrollView2) scrollView2->UpdateData(progress::kListLevelCount);
}

}  // namespace outpost
