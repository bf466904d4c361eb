// The two campaign panels of the menu: fifteen level buttons in a grid (number, lock, frontier
// marker), a briefing card typed by two typewriters, and the play button.
#include "engine/audio/audio_source.h"
#include "game/frontend/auto_type.h"
#include "game/frontend/menu_labels.h"
#include "scenes/common/ui_builder.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/menu/menu_sounds.h"
#include "scenes/menu/menu_style.h"

namespace outpost::menu_scene {

using engine::Color;
using engine::GameObject;
using ui::Place;

namespace {

// Fifteen buttons in five columns make the three rows that the grid's height is sized for, so a
// change here affects that height too.
constexpr int kColumns = 5;
// Distance from one button centre to the next. The buttons are 150 wide, which leaves 22 between
// them.
constexpr float kCell = 172;

std::vector<std::string> Titles(const std::vector<Briefing>& v) {
  std::vector<std::string> out;
  for (const Briefing& x : v) out.push_back(x.title);
  return out;
}

std::vector<std::string> Texts(const std::vector<Briefing>& v) {
  std::vector<std::string> out;
  for (const Briefing& x : v) out.push_back(x.text);
  return out;
}

// bold decides more than the look: true fills the typer with titles, false with the briefing
// texts. Each typer receives the lists of both campaigns, whichever page it sits on.
AutoType* Typer(GameObject* parent, const std::string& name, const Place& p, int fontSize,
                Color color, engine::TextAnchor align, bool bold, float pause, const Build& b) {
  engine::Text* t = style::Caption(parent, name, p, "", fontSize, color, align, bold);
  auto* src = t->gameObject()->AddComponent<engine::AudioSource>();
  // Keeps the source from sounding by itself when the page is first shown.
  src->playOnAwake = false;
  src->volume = 0.6f;
  auto* typer = t->gameObject()->AddComponent<AutoType>();
  typer->letterPause = pause;
  typer->sound = LetterClip();
  const bool title = bold;
  typer->message = title ? Titles(b.content->desert) : Texts(b.content->desert);
  typer->message1 = title ? Titles(b.content->snow) : Texts(b.content->snow);
  return typer;
}

// selectOp and playOp are handed on as plain strings, so the compiler does not notice when one of
// them no longer matches the menu.
struct Campaign {
  const char* page;
  const char* title;
  const char* selectOp;
  const char* playOp;
  int mode;
};

// Hands its results back through the last three parameters. The page is appended to LevelPannel,
// so the order of the calls sets the index of each campaign.
void BuildCampaign(Build& b, const Campaign& c, std::vector<Menu::ObjectRef>& buttons,
                   engine::Ref<AutoType>& first, engine::Ref<AutoType>& second) {
  const art::MenuArt& a = *b.art;
  GameObject* page = style::Page(b.canvas, c.page, false);
  b.menu->LevelPannel.push_back(page);
  style::Header(page, c.title);

  GameObject* grid =
      ui::Panel(page, "Levels", Place::At({0.5f, 0.5f}, {-470, 10}, {kCell * kColumns, kCell * 3}));
  // Made before the grid is filled, drawn after it (moved last below).
  GameObject* hint = style::Notice(page, "LockedHint", "", 46);
  for (int j = 0; j < 15; ++j) {
    // Fills row by row from the top left corner. For j = 7 the column is 2 and the row 1, so the
    // button's centre is at (172 * 2.5, -172 * 1.5) = (430, -258).
    const int col = j % kColumns, row = j / kColumns;
    engine::Button* btn = style::Button(
        grid, "Level" + std::to_string(j + 1),
        {{0, 1}, {0, 1}, {0.5f, 0.5f}, {kCell * (col + 0.5f), -kCell * (row + 0.5f)}, {150, 150}},
        std::to_string(j + 1), a.levelUnselected, 64);
    style::Bind(btn, b.menu, c.selectOp, j);
    // The page starts with only the first level open. The lock and the NEXT marker below follow
    // the same test on j, so the three have to agree.
    btn->SetInteractable(j == 0);
    GameObject* g = btn->gameObject();
    // Each button gets one of these, and all fifteen on a page share the same hint object.
    auto* locked = g->AddComponent<LockedLevelPress>();
    locked->mode = c.mode;
    locked->hint = hint;
    // The number sits high so the lock fits under it.
    static_cast<engine::RectTransform*>(g->transform()->Find("Text"))->SetAnchoredPosition({0, 16});
    style::Picture(g, "Lock", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 8}, {46, 46}}, a.lock)
        ->gameObject()
        ->SetActive(j != 0);
    engine::Image* next =
        ui::Image(g, "Next", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {118, 38}}, Color::white);
    next->sprite = a.primary;
    // The marker overlaps the button's top edge and must not catch the taps meant for the button.
    next->raycastTarget = false;
    style::Caption(next->gameObject(), "Text", Place::Stretch(), "NEXT", 24, art::kSandLight);
    next->gameObject()->SetActive(j == 0);
    // Appended in level order, so with a list that starts empty, entry j is level j.
    buttons.push_back(g);
  }

  engine::Image* card =
      ui::Image(page, "Briefing", Place::At({0.5f, 0.5f}, {470, -10}, {800, 560}), Color::white);
  card->sprite = a.panel;
  GameObject* cg = card->gameObject();
  // A tap on the briefing shows it whole at once.
  auto* tap = cg->AddComponent<engine::Button>();
  style::Caption(cg, "Label", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -26}, {-80, 50}}, "MISSION BRIEFING",
                 30, art::kOrange, engine::TextAnchor::MiddleLeft);
  first = Typer(cg, "MissionTitle", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {-80, 70}}, 46,
                art::kSand, engine::TextAnchor::MiddleLeft, true, 0.04f, b);
  ui::Image(cg, "Rule", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -160}, {-80, 4}},
            Color{0.42f, 0.47f, 0.30f, 1})
      ->raycastTarget = false;
  // The anchors span the card, so the size is relative to its 800 by 560: the text box is 720 by
  // 340. It begins 200 below the card's top, clear of the rule at 160.
  second = Typer(cg, "MissionText", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -90}, {-80, -220}}, 36,
                 style::kText, engine::TextAnchor::UpperLeft, false, 0.03f, b);
  // Bound only now because both typers have to exist first. One tap finishes title and text
  // together.
  style::Bind(tap, first.get(), "Finish");
  style::Bind(tap, second.get(), "Finish");
  style::PlayButton(page, Place::At({0.5f, 0.5f}, {470, -375}, {440, 130}), b.menu, c.playOp,
                    c.mode);
  style::BackButton(page, b.menu, "CloseLevelPannel");
  hint->transform()->SetAsLastSibling();
}

}  // namespace

void CampaignPanels(Build& b) {
  BuildCampaign(b, {"DesertPannel", "DESERT CAMPAIGN", "SelectLevel1", "PlayLevel", 0},
                b.menu->Level_Button, b.menu->Check1, b.menu->Check2);
  BuildCampaign(b, {"SnowPannel", "SNOW CAMPAIGN", "SelectLevel2", "PlayLevel2", 1},
                b.menu->Level_Button1, b.menu->Check3, b.menu->Check4);
  // Has to follow the first BuildCampaign call, which sets Check1. Only the desert page supplies
  // this text and the title list below.
  if (b.menu->Check1) b.menu->MisionText = b.menu->Check1->GetComponent<engine::Text>();
  b.menu->MissionTextString = Titles(b.content->desert);
}

}  // namespace outpost::menu_scene
