// The solo and squad level lists: a masked viewport with a recycling list of level cells
// driven by a scroll-position controller, a help card and the play button. The panels stay
// active and are hidden by a zero scale.
#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/ui/mask.h"
#include "game/frontend/level_list.h"
#include "kits/ui_extensions/scroll_position_controller.h"
#include "scenes/common/ui_builder.h"
#include "scenes/menu/entry_name.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/menu/menu_style.h"

namespace outpost::menu_scene {

using engine::Color;
using engine::GameObject;
using ui::Place;

namespace {

// Builds the solo and squad list pages from one recipe. BuildList makes the page, its clipped
// viewport, the scroll controller and the list, and gives the list a cell from CellTemplate, whose
// animator uses the clip from CellController. What differs between the two pages comes in through
// ListSpec. LevelLists then hands both pages to the Menu controller and both lists to an
// Example02Scene on the root object, so the root and the menu must exist before it runs.
constexpr float kViewportHeight = 700;
// Comes to 350, which puts the centre of an end cell right on the viewport's edge. At 0.72 scale
// the cell is about 92 high, so some 46 units of it still show and the mask cuts the rest.
constexpr float kPath = kViewportHeight / 2;  // a cell's centre at the list's ends

// The cells' "scroll" clip: down the viewport, full size in the middle, smaller at the ends.
std::shared_ptr<engine::AnimatorController> CellController() {
  // Made on the first call and shared by both lists' cells, so a change to it affects solo and
  // squad alike.
  static const std::shared_ptr<engine::AnimatorController> controller = [] {
    auto clip = std::make_shared<engine::AnimationClip>("scroll", 1.0f, false);
    // The curves find their target by name, so the cell's moving child must stay called "Content".
    // Time is the place along the path: 0 is the top at 350, 0.25 gives 175, 0.5 the middle and 1
    // the bottom at -350.
    clip->SetCurve("Content", engine::TransformChannel::PositionY,
                   engine::AnimationCurve::Linear(0, kPath, 1, -kPath));
    engine::AnimationCurve scale({{0, 0.72f, 0, 0}, {0.5f, 1.0f, 0, 0}, {1, 0.72f, 0, 0}},
                                 engine::CurveInterpolation::Cubic);
    clip->SetCurve("Content", engine::TransformChannel::ScaleX, scale);
    clip->SetCurve("Content", engine::TransformChannel::ScaleY, scale);
    auto c = std::make_shared<engine::AnimatorController>("LevelCell");
    c->AddLayer("Base");
    c->AddState(0, "scroll", clip);
    return c;
  }();
  return controller;
}

// The root stretches over the viewport and carries the components, while its centred child
// "Content" is the part that moves and scales. With the child's origin in the middle, heights of
// 350 and -350 are the viewport's two edges.
GameObject* CellTemplate(GameObject* parent, const art::MenuArt& a, bool team) {
  GameObject* cell = ui::Panel(parent, "CellTemplate", Place::Stretch());
  auto* c = cell->AddComponent<Example02ScrollViewCell>();
  engine::Image* bg =
      ui::Image(cell, "Content", Place::At({0.5f, 0.5f}, {0, 0}, {600, 128}), Color::white);
  bg->sprite = a.cellUnselected;
  auto* button = bg->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = bg;
  GameObject* content = bg->gameObject();
  style::Caption(content, "Caption", {{0, 0}, {0, 1}, {0, 0.5f}, {44, 0}, {220, 0}}, "LEVEL", 40,
                 art::kSand, engine::TextAnchor::MiddleLeft);
  engine::Text* number =
      style::Caption(content, "Number", {{0, 0}, {0, 1}, {0, 0.5f}, {230, 0}, {260, 0}}, "1", 62,
                     art::kSandLight, engine::TextAnchor::MiddleLeft);
  engine::Image* lock = style::Picture(
      content, "Lock", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-34, 0}, {80, 80}}, a.lock);
  c->message = number;
  c->image = bg;
  c->button = button;
  c->Lock = lock;
  c->Selected = a.cellSelected;
  c->UnSelected = a.cellUnselected;
  c->TeamMode = team;
  c->placeTarget = static_cast<engine::RectTransform*>(content->transform());
  // The same ends and edge scale as the clip in CellController. The 0.72 is written in both
  // places, so change them together.
  c->pathStart = {0, kPath};
  c->pathEnd = {0, -kPath};
  c->edgeScale = 0.72f;
  c->animator = cell->AddComponent<engine::Animator>(CellController());
  cell->AddComponent<EntryName>();
  return cell;
}

// What sets one list page apart from the other. playOp and closeOp are names of Menu handlers,
// passed as text; team also picks the help wording, the controller's host object and the number
// given to the play button.
struct ListSpec {
  const char* page;
  const char* title;
  const char* playOp;
  const char* closeOp;
  bool team;
};

Example02ScrollView* BuildList(Build& b, const ListSpec& s, GameObject*& pageOut) {
  const art::MenuArt& a = *b.art;
  GameObject* page = style::Page(b.canvas, s.page, true);
  // The page is already active, so SetActive(true) will not bring it up; whoever opens it has to
  // restore the scale.
  page->transform()->SetLocalScale(engine::Vector3::zero);
  pageOut = page;
  style::Header(page, s.title);

  engine::Image* view =
      ui::Image(page, "Viewport", Place::At({0.5f, 0.5f}, {-300, -85}, {700, kViewportHeight}),
                Color{0, 0, 0, 0.35f});
  GameObject* viewport = view->gameObject();
  viewport->AddComponent<engine::RectMask2D>();
  // The squad panel carries its controller itself; the solo one keeps it on the viewport.
  GameObject* controllerHost = s.team ? page : viewport;
  auto* controller = controllerHost->AddComponent<kits::ScrollPositionController>();
  controller->viewport = static_cast<engine::RectTransform*>(viewport->transform());
  controller->directionOfRecognize = kits::ScrollDirection::Vertical;
  controller->movementType = kits::MovementType::Elastic;
  controller->scrollSensitivity = 5;

  auto* list = viewport->AddComponent<Example02ScrollView>();
  list->Team = s.team;
  list->scrollController = controller;
  // Both are fractions of the 700-unit path. A spacing of 0.2 puts centres 140 apart, which leaves
  // 12 between full-size cells 128 high, and an offset of 0.5 is the middle of the viewport.
  list->cellSpacing = 0.2f;
  list->cellOffset = 0.5f;
  list->cellTemplate = CellTemplate(viewport, a, s.team);

  engine::Image* help =
      ui::Image(page, "Help", Place::At({0.5f, 0.5f}, {470, 50}, {700, 420}), Color::white);
  help->sprite = a.panel;
  help->raycastTarget = false;
  style::Caption(help->gameObject(), "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-80, 60}},
                 s.team ? "SQUAD ORDERS" : "YOUR ORDERS", 40, art::kOrange,
                 engine::TextAnchor::MiddleLeft);
  style::Caption(help->gameObject(), "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {-80, -120}},
                 s.team ? "Swipe the list to browse the missions.\nTap an open mission to choose "
                          "it.\nWin a mission and the next one opens for your squad."
                        : "Swipe the list to browse the missions.\nTap an open mission to choose "
                          "it.\nWin a mission and the next one opens.",
                 32, style::kText, engine::TextAnchor::UpperLeft, false);
  style::PlayButton(page, Place::At({0.5f, 0.5f}, {470, -300}, {440, 140}), b.menu, s.playOp,
                    s.team ? 3 : 2);
  style::BackButton(page, b.menu, s.closeOp);
  // Added after the page's other parts so that it is drawn over them.
  list->lockedHint = style::Notice(page, "LockedHint", "", 46);
  return list;
}

}  // namespace

void LevelLists(Build& b) {
  GameObject* soloPage = nullptr;
  GameObject* squadPage = nullptr;
  Example02ScrollView* solo = BuildList(
      b, {"SoloList", "SOLO MISSIONS", "PlayScroll", "CloseScrollPannel", false}, soloPage);
  Example02ScrollView* squad =
      BuildList(b, {"SquadList", "SQUAD MISSIONS", "PlayTeamScroll", "CloseScrollTeamPannel", true},
                squadPage);
  b.menu->ScrollPannel = soloPage;
  b.menu->ScrollPannelTeamMode = squadPage;
  // The menu is given the solo controller alone; the squad one stays reachable through its page
  // and its list.
  b.menu->ScrollPosition = solo->scrollController;
  auto* scene = b.root->AddComponent<Example02Scene>();
  scene->scrollView = solo;
  scene->scrollView2 = squad;
}

}  // namespace outpost::menu_scene
