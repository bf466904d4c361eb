// The mission's panels: won (statistics, coins, next, the bonus and the double-coin video),
// lost (the skip-level video), pause, the reward choice and the control layout editor, with
// the notices the video offers show when no video is ready.
#include <string>

#include "game/frontend/control_layout_editor.h"
#include "game/frontend/mouse_drag_behaviour.h"
#include "game/mission/gameplay.h"
#include "game/mission/mission_hud.h"
#include "game/monetisation/banner_clearance.h"
#include "game/monetisation/vidnet_ads_rewarded_button.h"
#include "scenes/gameplay/mission_ui.h"
#include "scenes/menu/menu_style.h"

namespace outpost {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui::Place;

namespace {

// Returns the page, not the box drawn on it: callers store the page in a mission field as the
// thing to show or hide, and reach the box through BoxOf to fill it.
GameObject* Box(MissionUi& ui, const std::string& name, Vector2 size, const std::string& title,
                Color titleColour = art::kOliveDark) {
  GameObject* page = style::Page(ui.canvas, name, false);
  GameObject* box = style::Dialog(page, size);
  // The panels come with the large banner at the bottom right and the two at the top.
  box->AddComponent<BannerClearance>();
  // Hangs from the top centre, 34 units down. The width leaves 40 units free on each side, so the
  // 1180 wide box gets an 1100 wide title.
  style::Caption(box, "Title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -34}, {size.x - 80, 100}},
                 title, 70, titleColour);
  return page;
}

// Works only on pages made by Box: it finds the child by the name "Box" and uses the result
// unchecked, so that name must stay as style::Dialog gives it.
GameObject* BoxOf(GameObject* page) { return page->transform()->Find("Box")->gameObject(); }

// Measured from the middle of the box's bottom edge to the middle of the button's own, so at.y is
// the gap underneath. HOME at {-360, 190}, 300 wide, spans x from -510 to -210.
engine::Button* Action(GameObject* box, const std::string& name, Vector2 at, Vector2 size,
                       const std::string& caption, const art::SpritePtr& face, int font = 44) {
  return style::Button(box, name, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, at, size}, caption, face, font);
}

// A statistics row: caption on the left, the value (returned) on the right.
engine::Text* Row(GameObject* box, const std::string& name, float y, const std::string& caption) {
  // Hung from the box's top edge, so y is negative and grows downwards. The 760 units are split 60
  // to 40: 456 for the caption, 304 for the value.
  GameObject* row = ui::Panel(box, name, Place::At({0.5f, 1}, {0, y}, {760, 64}));
  style::Caption(row, "Caption", {{0, 0}, {0.6f, 1}, {0, 0.5f}, {0, 0}, {0, 0}}, caption, 36,
                 art::kSteel, engine::TextAnchor::MiddleLeft);
  // The value is a direct child of the row, which WonPanel relies on when it takes the value's
  // parent to get at the whole row.
  return style::Caption(row, "Value", {{0.6f, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {0, 0}}, "0", 40,
                        art::kOrangeDark, engine::TextAnchor::MiddleRight);
}

// A video offer: the film icon before the caption.
engine::Button* VideoOffer(GameObject* box, const std::string& name, Vector2 at,
                           const std::string& caption, VidnetAdsRewardedButton* offers,
                           const char* op) {
  const art::MenuArt& a = art::GetMenuArt();
  // The leading spaces keep the caption clear of the icon, which covers 24 to 94 units from the
  // button's left edge.
  engine::Button* b = Action(box, name, at, {470, 110}, "      " + caption, a.secondary, 38);
  style::Picture(b->gameObject(), "Video", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {70, 70}},
                 a.video);
  return style::Bind(b, offers, op);
}

// Writes into the mission, the HUD and the offers' bindings, so ui.mission and ui.hud must be set
// before this runs.
void WonPanel(MissionUi& ui) {
  const art::MenuArt& a = art::GetMenuArt();
  Gameplay* g = ui.mission;
  GameObject* page = Box(ui, "CompletePannel", {1180, 860}, "MISSION COMPLETE");
  g->CompletePannel = page;
  GameObject* box = BoxOf(page);
  g->HeadShot = Row(box, "Headshots", -170, "HEADSHOTS");
  g->My_KilNo = Row(box, "MyKills", -246, "YOUR KILLS");
  engine::Text* team = Row(box, "TeamKills", -322, "SQUAD KILLS");
  g->Team_KilNo = team;
  // Holds the row, not the text, so that switching it off hides the caption together with the
  // value. It starts off.
  g->T_killText = team->transform()->parent()->gameObject();
  g->T_killText->SetActive(false);
  g->Damage_Text = Row(box, "Damage", -398, "DAMAGE DEALT");
  // Collected from top to bottom, the hidden squad row included. The coins follow as the last
  // entry, so the list's order is the order on screen.
  for (engine::Text* t : {g->HeadShot.get(), g->My_KilNo.get(), team, g->Damage_Text.get()})
    ui.hud->statRows.emplace_back(t->transform()->parent()->gameObject());
  GameObject* coins = ui::Panel(box, "Coins", Place::At({0.5f, 1}, {0, -474}, {400, 80}));
  style::Picture(coins, "Coin", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {70, 70}}, a.coin);
  // The amount starts 130 units in, past the coin that ends at 110, and the matching -130 keeps
  // its right end at the panel's edge: 270 of 400 units.
  ui.hud->coinsWon =
      style::Caption(coins, "Amount", {{0, 0}, {1, 1}, {0, 0.5f}, {130, 0}, {-130, 0}}, "+200", 56,
                     art::kOrangeDark, engine::TextAnchor::MiddleLeft);
  ui.hud->statRows.emplace_back(coins);  // under the last row shown
  // Equals the step between the y values above: -170, -246, -322, -398 and the coins at -474.
  // Change the two together.
  ui.hud->statPitch = 76;
  style::Bind(Action(box, "Home", {-360, 190}, {300, 110}, "HOME", a.steel), g, "Home");
  style::Bind(Action(box, "Restart", {0, 190}, {300, 110}, "RESTART", a.steel), g, "Restart");
  engine::Button* next = Action(box, "Next", {360, 190}, {300, 110}, "NEXT", a.primary, 50);
  style::Bind(next, g, "Next");
  g->Next_B = next->gameObject();
  engine::Button* bonus = Action(box, "Bonus", {-260, 60}, {400, 110}, "BONUS", a.primary);
  // This one is answered by the HUD, while the row above it goes to the mission and the video
  // offer beside it to ui.offers.
  style::Bind(bonus, ui.hud, "OpenReward");
  ui.hud->bonusButton = bonus->gameObject();
  // Kept as an object, like the bonus button, so the HUD can reach the whole offer. The lower row
  // ends at 60 + 110 = 170, 20 units under the upper one.
  ui.hud->doubleCoinOffer =
      VideoOffer(box, "DoubleCoins", {240, 60}, "DOUBLE COINS", ui.offers, "DoubleCoin")
          ->gameObject();
}

void LostPanel(MissionUi& ui) {
  const art::MenuArt& a = art::GetMenuArt();
  Gameplay* g = ui.mission;
  GameObject* page = Box(ui, "FailPannel", {1060, 600}, "MISSION FAILED", art::kRed);
  g->FailPannel = page;
  GameObject* box = BoxOf(page);
  style::Caption(box, "Line", Place::At({0.5f, 1}, {0, -170}, {900, 70}),
                 "Regroup and try again, or skip ahead with a video.", 34, art::kSteel,
                 engine::TextAnchor::MiddleCenter, false);
  style::Bind(Action(box, "Home", {-190, 200}, {340, 110}, "HOME", a.steel), g, "Home");
  style::Bind(Action(box, "Restart", {190, 200}, {340, 110}, "RETRY", a.primary, 50), g, "Restart");
  // Unlike the double-coin offer, nothing keeps a reference to this button; its binding is its
  // only link to the rest.
  VideoOffer(box, "SkipLevel", {0, 60}, "SKIP LEVEL", ui.offers, "SkipLevel");
}

void PausePanel(MissionUi& ui) {
  const art::MenuArt& a = art::GetMenuArt();
  Gameplay* g = ui.mission;
  GameObject* page = Box(ui, "PausePannel", {860, 760}, "PAUSED");
  g->PausePannel = page;
  GameObject* box = BoxOf(page);
  style::Bind(Action(box, "Resume", {0, 500}, {520, 120}, "RESUME", a.primary, 54), g, "Resume");
  style::Bind(Action(box, "Restart", {0, 365}, {520, 110}, "RESTART", a.secondary), g, "Restart");
  // The layout editor takes the pause's place: the pause is lifted, the editor pauses again.
  engine::Button* layout = Action(box, "Controls", {0, 240}, {520, 110}, "CONTROLS", a.secondary);
  // Both operations hang on one button, and their order matters: Resume lifts the pause before
  // ControlSettingOn opens the editor, which needs the pause for itself.
  style::Bind(layout, g, "Resume");
  style::Bind(layout, g, "ControlSettingOn");
  style::Bind(Action(box, "Home", {0, 95}, {520, 110}, "HOME", a.steel), g, "Home");
}

// Each choice is one table entry, so another bonus needs an entry with its picture and an
// operation the mission offers under that name, plus new x values: at ±230 the 400 wide cards
// leave 60 units between them.
void RewardPanel(MissionUi& ui) {
  const art::MenuArt& a = art::GetMenuArt();
  Gameplay* g = ui.mission;
  GameObject* page = Box(ui, "RewardPannel", {1060, 640}, "CHOOSE YOUR BONUS");
  g->RewardPannel = page;
  GameObject* box = BoxOf(page);
  struct Choice {
    const char* name;
    const char* caption;
    art::SpritePtr icon;
    const char* op;
    float x;
  };
  const Choice choices[] = {{"Grenade", "+1 GRENADE", a.grenade, "AddGrenadeReward", -230},
                            {"HealthKit", "+1 HEALTH KIT", a.medkit, "AddHealReward", 230}};
  for (const Choice& c : choices) {
    // The button's own caption stays empty because the card has its own: the icon fills 140 to 340
    // units above the card's bottom, the text 40 to 110.
    engine::Button* b = Action(box, c.name, {c.x, 80}, {400, 380}, "", a.card, 10);
    style::Picture(b->gameObject(), "Icon", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {200, 200}},
                   c.icon);
    style::Caption(b->gameObject(), "Caption", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 70}},
                   c.caption, 36, art::kSand);
    style::Bind(b, g, c.op);
  }
}

// Uses a bare page instead of Box, because a dialog would cover the controls being arranged.
void LayoutPanel(MissionUi& ui) {
  const art::MenuArt& a = art::GetMenuArt();
  Gameplay* g = ui.mission;
  GameObject* page = style::Page(ui.canvas, "ControlSet", false);
  g->ControlSet = page;
  ui::Image(page, "Dim", Place::Stretch(), Color{0, 0, 0, 0.55f});
  // Title and buttons in the middle, where no control sits.
  style::Caption(page, "Title", Place::At({0.5f, 0.5f}, {0, 230}, {600, 90}), "CONTROLS", 64,
                 art::kSand);
  style::Caption(page, "Hint", Place::At({0.5f, 0.5f}, {0, 150}, {520, 70}),
                 "Drag each control where your thumbs want it.", 28, style::kText,
                 engine::TextAnchor::MiddleCenter, false);
  GameObject* layout = ui::Panel(page, "Layout", Place::Stretch());
  auto* editor = page->AddComponent<ControlLayoutEditor>();
  // Copies ui.movables, so the HUD has to be built first; otherwise the editor has nothing to drag
  // and hudControls stays null.
  for (MouseDragBehaviour* m : BuildEditorCopies(ui, layout)) editor->controls.push_back(m);
  editor->hudControls = ui.controls;
  const float y = -200;
  style::Bind(style::Button(page, "Save", Place::At({0.5f, 0.5f}, {-230, y}, {200, 100}), "SAVE",
                            a.primary, 44),
              editor, "Save");
  style::Bind(style::Button(page, "Reset", Place::At({0.5f, 0.5f}, {0, y}, {200, 100}), "RESET",
                            a.secondary, 44),
              editor, "ResetLayout");
  engine::Button* close = style::Button(
      page, "Close", Place::At({0.5f, 0.5f}, {230, y}, {200, 100}), "CLOSE", a.steel, 44);
  // Close has two receivers: the editor, and the mission, whose ControlSettingOff is the
  // counterpart of the ControlSettingOn bound in PausePanel.
  style::Bind(close, editor, "Close");
  style::Bind(close, g, "ControlSettingOff");
  editor->savedNotice = style::Notice(page, "Saved", "LAYOUT SAVED", 54, 1.5f);
  ui.editor = editor;
}

}  // namespace

// Call after BuildMissionHud, with mission, hud, canvas and offers set: the panels dereference
// them, and LayoutPanel also reads the controls the HUD left in ui.
void BuildMissionPanels(MissionUi& ui) {
  WonPanel(ui);
  LostPanel(ui);
  PausePanel(ui);
  RewardPanel(ui);
  LayoutPanel(ui);
  // Over the panel that offered the video.
  ui.offers->DoubleCoinText =
      style::Notice(ui.canvas, "DoubleCoinText", "NO VIDEO READY\nTRY AGAIN SOON", 44);
  // The notices sit straight on the canvas, outside any Box, so each needs its own banner
  // clearance.
  ui.offers->DoubleCoinText->AddComponent<BannerClearance>();
  ui.offers->SkipLevelText =
      style::Notice(ui.canvas, "SkipLevelText", "NO VIDEO READY\nTRY AGAIN SOON", 44);
  ui.offers->SkipLevelText->AddComponent<BannerClearance>();
}

}  // namespace outpost
