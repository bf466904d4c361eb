// The "Menu" scene: the controller's object, the canvas with its backdrop and coin bar, the
// main page, the mode page, the settings and exit dialogs and the loading page; the other
// pages come from menu_campaign_pages.cpp, menu_list_pages.cpp and menu_store_pages.cpp.
#include "scenes/menu/menu_scene.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"
#include "game/frontend/back_key.h"
#include "game/frontend/level_list.h"
#include "game/frontend/menu.h"
#include "game/frontend/menu_labels.h"
#include "game/frontend/progress_notice.h"
#include "game/frontend/ui_behaviours.h"
#include "scenes/common/progress_fill.h"
#include "scenes/common/ui_builder.h"
#include "scenes/menu/menu_content.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/menu/menu_style.h"

namespace outpost {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui::Place;

namespace menu_scene {

namespace {

// Assembles the whole menu on one canvas. BuildMenuScene fills a Build with the art, the content,
// the controller and the canvas, then passes it to one builder after another; each hangs its part
// on the canvas and hands the controller what it needs. Later parts are drawn over earlier ones,
// so the order of the calls is also the stacking order. MainPage has to run before
// SettingsAndExit, which looks up the Exit button made there. Click sounds are added once
// everything stands.
struct ModeCard {
  const char* title;
  const char* line;
};
// The position in this table is the mode number. ModePage uses it for the texts, for the picture
// in the art's modes, for the progress label and as the argument to OpenLevelPannel, so moving a
// row means moving its picture and its meaning in the controller too.
constexpr ModeCard kModes[5] = {
    {"DESERT\nCAMPAIGN", "15 missions in the burning sands"},
    {"SNOW\nCAMPAIGN", "15 missions on the frozen front"},
    {"SOLO\nMISSIONS", "Endless missions, one soldier against them all"},
    {"SQUAD\nMISSIONS", "Lead your squad through endless fights"},
    {"TEAM\nDEATHMATCH", "Team battle that gets tougher with every win"},
};

}  // namespace

// Buttons here are wired in three ways: most call a Menu handler by name, AIR COMBAT loads its
// scene directly, and EXIT gets no handler until SettingsAndExit has built the question it opens.
void MainPage(Build& b) {
  const art::MenuArt& a = *b.art;
  GameObject* page = style::Page(b.canvas, "MainPannel", true);
  b.menu->MainPannel = page;

  style::Picture(page, "Emblem", Place::At({0.5f, 0.5f}, {0, 318}, {190, 190}), a.emblem);
  engine::Text* title = style::Caption(
      page, "Title", Place::At({0.5f, 0.5f}, {0, 160}, {1400, 170}), "OUTPOST", 150, art::kSand);
  (void)title;
  style::Caption(page, "Subtitle", Place::At({0.5f, 0.5f}, {0, 62}, {1200, 60}),
                 "FRONTLINE  OPERATIONS", 40, art::kOrange);

  style::Bind(style::Button(page, "Play", Place::At({0.5f, 0.5f}, {0, -110}, {640, 170}), "PLAY",
                            a.primary, 96),
              b.menu, "OpenModePannel");
  // The air-combat game has a menu of its own.
  style::Button(page, "AirCombat", Place::At({0.5f, 0.5f}, {590, -110}, {380, 125}), "AIR COMBAT",
                a.steel, 40, art::kSand)
      ->onClick.AddListener([] { engine::SceneManager::LoadScene("Mainmenu"); });

  // op is the name of a Menu handler; in the row below, null leaves the button unwired. name
  // becomes the object's name, and "Exit" is searched for later, so renaming that entry would cut
  // the button off from its dialog.
  struct Entry {
    const char* name;
    const char* caption;
    const char* op;
  };
  // The row under PLAY: an entry added here takes its place in the row, which stays centred.
  const std::vector<Entry> row = {{"Weapons", "WEAPONS", "OpenWeaponPannel"},
                                  {"Shop", "SHOP", "OpenStorePannel"},
                                  {"Settings", "SETTINGS", "OpenSettingPannel"},
                                  {"Exit", "EXIT", nullptr}};
  // Four entries would get 430 each and are held to 380; five get 344, which keeps the row within
  // 1720. Buttons are 30 narrower than the pitch, so the gap stays the same however many there
  // are.
  const float pitch = std::min(380.0f, 1720.0f / static_cast<float>(row.size()));
  for (size_t k = 0; k < row.size(); ++k) {
    // Measures from the middle of the row: four entries at a pitch of 380 land at -570, -190, 190
    // and 570. The count is cast before 1 is taken off, so the sum is done in floats and not in
    // unsigned numbers.
    const float x = pitch * (static_cast<float>(k) - (static_cast<float>(row.size()) - 1) / 2);
    engine::Button* btn =
        style::Button(page, row[k].name, Place::At({0.5f, 0.5f}, {x, -305}, {pitch - 30, 125}),
                      row[k].caption, a.secondary, 48);
    if (row[k].op) style::Bind(btn, b.menu, row[k].op);
  }

  // Tall enough for a thumb: 96 of the 1080 lines.
  const Entry links[3] = {{"RateUs", "RATE US", "RateUs"},
                          {"MoreGames", "MORE GAMES", "MoreGames"},
                          {"Privacy", "PRIVACY", "PrivacyPolicy"}};
  // Unlike the row above, this one does not adapt: the links sit at -370, 0 and 370 with 40
  // between them. A fourth link needs a new starting x as well as a new count, and each entry must
  // have an op, as null is not checked here.
  for (int k = 0; k < 3; ++k)
    style::Bind(style::Button(page, links[k].name,
                              Place::At({0.5f, 0}, {-370.0f + 370.0f * k, 78}, {330, 96}),
                              links[k].caption, a.steel, 34, art::kSand),
                b.menu, links[k].op);
}

void ModePage(Build& b) {
  const art::MenuArt& a = *b.art;
  GameObject* page = style::Page(b.canvas, "ModePannel", false);
  b.menu->ModePannel = page;
  style::Header(page, "SELECT MODE");
  // Cards are 340 wide at a pitch of 360, from -720 to 720, so the third one is centred and 20 is
  // left between neighbours.
  for (int m = 0; m < 5; ++m) {
    engine::Button* card = style::Button(
        page, "Mode" + std::to_string(m),
        Place::At({0.5f, 0.5f}, {-720.0f + 360.0f * m, -20}, {340, 560}), "", a.card, 10);
    style::Bind(card, b.menu, "OpenLevelPannel", m);
    GameObject* c = card->gameObject();
    style::Picture(c, "Picture", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -18}, {304, 170}},
                   a.modes[static_cast<size_t>(m)]);
    style::Caption(c, "Name", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -196}, {320, 110}},
                   kModes[m].title, 38, art::kSand);
    style::Caption(c, "Line", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -310}, {300, 96}},
                   kModes[m].line, 27, style::kText, engine::TextAnchor::UpperCenter, false);
    // How far the player has come in this mode.
    auto* progress = c->AddComponent<ModeProgressLabel>();
    progress->mode = m;
    progress->text = style::Caption(
        c, "Progress", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -410}, {320, 46}}, "", 28, art::kGold);
    engine::Image* go =
        ui::Image(c, "Go", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 22}, {230, 64}}, Color::white);
    go->sprite = a.primary;
    // SELECT only looks like a button. The handler is on the card, so a press anywhere on the card
    // chooses the mode.
    go->raycastTarget = false;
    style::Caption(go->gameObject(), "Text", Place::Stretch(), "SELECT", 32, art::kSandLight);
  }
  // Handler names are passed as text and must match the controller's spelling exactly, odd as it
  // is here.
  style::BackButton(page, b.menu, "OpenMianPannel");
  // The range to learn the controls on, below the cards.
  engine::Button* training =
      style::Button(page, "Training", Place::At({0.5f, 0.5f}, {0, -370}, {440, 96}), "TRAINING",
                    a.steel, 40, art::kSand);
  // Loads the scene straight away without going through the controller, so this handler does not
  // bring up the loading page.
  training->onClick.AddListener([] { engine::SceneManager::LoadScene("Training"); });
}

// Builds both dialogs inactive and gives them to the controller. It runs after the pages and the
// coin bar so that the dialogs cover them, and after MainPage because it completes that page's
// Exit button.
void SettingsAndExit(Build& b) {
  const art::MenuArt& a = *b.art;
  GameObject* settings = style::Page(b.canvas, "SettingPannel", false);
  b.menu->SettingPannel = settings;
  GameObject* box = style::Dialog(settings, {960, 560});
  style::Caption(box, "Title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -30}, {800, 100}}, "SETTINGS",
                 64, art::kOliveDark);
  style::Picture(box, "Gear", {{0, 1}, {0, 1}, {0, 1}, {60, -30}, {90, 90}}, a.gear,
                 art::kOliveDark);
  style::Caption(box, "VolumeLabel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {780, 60}},
                 "MASTER VOLUME", 38, art::kSteel);
  engine::Slider* volume =
      style::Slider(box, "Volume", Place::At({0.5f, 0.5f}, {0, -20}, {760, 90}), 1);
  // Attached after the slider has been made with its starting value of 1, so building the scene
  // does not call Sound.
  volume->onValueChanged.AddDynamicCall(b.menu, "Sound");
  b.menu->Volume = volume;
  // Sits left of centre to leave room for the CONTROLS button, which ControlsPanel puts at 200 on
  // the same line of this box.
  style::Bind(style::Button(box, "Close", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-200, 50}, {360, 110}},
                            "CLOSE", a.primary, 46),
              b.menu, "CloseSetting");
  // Called once the settings page is on the canvas, so the controls page comes after it and is
  // drawn on top.
  ControlsPanel(b, box);

  GameObject* exitPanel = style::Page(b.canvas, "ExitPanenl", false);
  b.menu->ExitPanenl = exitPanel;
  GameObject* ebox = style::Dialog(exitPanel, {900, 460});
  style::Picture(ebox, "Power", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -30}, {90, 90}}, a.power,
                 art::kRed);
  style::Caption(ebox, "Question", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {820, 100}},
                 "LEAVE THE OUTPOST?", 56, art::kSteel);
  engine::Button* yes =
      style::Button(ebox, "Yes", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-190, 60}, {320, 110}}, "YES",
                    a.sandButton, 48, Color::black);
  engine::Button* no =
      style::Button(ebox, "No", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {190, 60}, {320, 110}}, "NO",
                    a.sandButton, 48, Color::black);
  yes->gameObject()->AddComponent<ColourChanger>();
  no->gameObject()->AddComponent<ColourChanger>();
  style::Bind(yes, b.menu, "Quit");
  style::Bind(no, b.menu, "CancelQuit");

  // The main page's exit button opens the question first; quitting is the dialog's business.
  engine::Transform* exitButton =
      b.menu->MainPannel ? b.menu->MainPannel->transform()->Find("Exit") : nullptr;
  // If the main page or its Exit button is not found, the wiring is skipped without a message and
  // the button does nothing.
  if (exitButton)
    if (auto* btn = exitButton->gameObject()->GetComponent<engine::Button>()) {
      // The handler keeps a Ref and tests it on each press, so it does not rely on the panel still
      // being there.
      engine::Ref<GameObject> panel(exitPanel);
      btn->onClick.AddListener([panel] {
        if (panel) panel->SetActive(true);
      });
    }
}

// Takes the canvas alone and not a Build, so it fetches the art itself. The caller stores the
// returned object in the controller, which needs it because the object is left inactive.
GameObject* CoinGain(GameObject* canvas) {
  // Beside the coin bar, clear of the page titles, on a dark pill so it reads on any page.
  engine::Image* pill = ui::Image(canvas, "CoinGain", Place::At({0.5f, 1}, {330, -125}, {210, 80}),
                                  Color{0.05f, 0.06f, 0.05f, 0.75f});
  pill->sprite = art::GetMenuArt().steel;
  // Neither the pill nor its text takes touches, so a payout shown over a page does not block the
  // buttons beneath it.
  pill->raycastTarget = false;
  style::Caption(pill->gameObject(), "Text", Place::Stretch(), "+300", 58, art::kGold)
      ->raycastTarget = false;
  auto* rising = pill->gameObject()->AddComponent<RisingText>();
  rising->rise = 80;
  rising->duration = 1.6f;
  pill->gameObject()->SetActive(false);
  return pill->gameObject();
}

// Built last, so when it is switched on it lies over the pages, the coin bar and the dialogs. Its
// own backdrop fills the canvas, with a dark shade over it to keep the texts readable.
void LoadingPage(Build& b) {
  const art::MenuArt& a = *b.art;
  GameObject* page = style::Page(b.canvas, "LoadingPannel", false);
  b.menu->LoadingPannel = page;
  ui::Image(page, "Backdrop", Place::Stretch(), Color::white)->sprite = a.background;
  ui::Image(page, "Shade", Place::Stretch(), Color{0, 0, 0, 0.45f});
  style::Picture(page, "Emblem", Place::At({0.5f, 0.5f}, {0, 200}, {200, 200}), a.emblem);
  style::Caption(page, "Title", Place::At({0.5f, 0.5f}, {0, 40}, {1400, 110}), "LOADING MISSION",
                 84, art::kSand);
  auto* mission = page->AddComponent<LoadingMissionLabel>();
  mission->text = style::Caption(page, "Mission", Place::At({0.5f, 0.5f}, {0, -40}, {1400, 60}), "",
                                 44, art::kOrange);
  engine::Image* track =
      ui::Image(page, "Track", Place::At({0.5f, 0.5f}, {0, -120}, {900, 26}), Color{0, 0, 0, 0.6f});
  engine::Image* fill = ui::Image(track->gameObject(), "Fill", Place::Stretch(), art::kOrange);
  // Progress is drawn by filling the image sideways, not by resizing it. The amount starts at 0,
  // so the track is empty when the page first appears.
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  // The bar is not fed any real loading progress here: it is given a duration of 1.2 and told to
  // loop, so a full bar does not mean that the mission is ready.
  auto* bar = page->AddComponent<ProgressFill>();
  bar->target = fill;
  bar->duration = 1.2f;
  bar->loop = true;
  style::Caption(page, "Tip", Place::At({0.5f, 0.5f}, {0, -200}, {1300, 80}),
                 "TIP: grenades clear rooms. Buy more in the shop.", 34, style::kText,
                 engine::TextAnchor::MiddleCenter, false);
}

// A line under the coin bar while progress cannot be kept (a full disk, a read-only store).
void ProgressNoticeLine(Build& b) {
  // The component sits on this holder, which stays active, and only the line below it is hidden.
  // On the hidden line itself it would be inactive too and could not bring the text back.
  GameObject* holder = ui::Panel(b.canvas, "ProgressNotice", Place::Stretch());
  engine::Text* line = style::Caption(holder, "Text", Place::At({0.5f, 1}, {0, -118}, {1100, 44}),
                                      ProgressNotice::kText, 30, art::kOrange);
  line->raycastTarget = false;
  line->gameObject()->SetActive(false);
  holder->AddComponent<ProgressNotice>()->notice = line->gameObject();
}

}  // namespace menu_scene

// The builders read their Build without checking it, so the art, content, root, menu and canvas
// are all set before the first of them is called.
void BuildMenuScene() {
  using namespace menu_scene;
  // Lives only until this function returns. Handlers that run later must capture the objects they
  // need, not a reference to this struct.
  Build b;
  b.art = &art::GetMenuArt();
  // Read on the first build and kept for the rest of the run, so the pointer stored below stays
  // valid after this function ends. Edited texts show up only after a restart.
  static const MenuContent content = LoadMenuContent();
  b.content = &content;

  b.root = GameObject::Create("Menu");
  // One source serves the clicks of the whole canvas. It must not play on awake, or the menu would
  // open with a sound.
  auto* clicks = b.root->AddComponent<engine::AudioSource>();
  clicks->playOnAwake = false;
  b.menu = b.root->AddComponent<Menu>();
  b.root->AddComponent<BackKey>()->menu = b.menu;
  b.menu->rateus = "https://outpost-game.example/rate";
  b.menu->moregame = "https://outpost-game.example/games";
  b.menu->Privacy = "https://outpost-game.example/privacy";
  b.menu->Sel_Pic = b.art->levelSelected;
  b.menu->Sel_Pic2 = b.art->levelUnselected;
  b.menu->S_P = b.art->shopTabOn;
  b.menu->S_D = b.art->shopTabOff;
  b.menu->A_P = b.art->groupTabOn;
  b.menu->A_D = b.art->groupTabOff;

  b.canvas = ui::Canvas("Canvas");
  // The first child of the canvas, so everything added later is drawn in front of it.
  ui::Image(b.canvas, "Background", Place::Stretch(), Color::white)->sprite = b.art->background;

  MainPage(b);
  ModePage(b);
  CampaignPanels(b);
  LevelLists(b);
  WeaponStore(b);
  Shop(b);

  // The coin bar sits over every page but under the dialogs and the loading page.
  engine::Text* coins =
      style::CoinBadge(b.canvas, "Coins", Place::At({0.5f, 1}, {0, -52}, {340, 82}));
  // Put at the front so that the coin bar is entry 0, whatever the page builders before it have
  // added to the list.
  b.menu->TotalCoinsText.insert(b.menu->TotalCoinsText.begin(), coins);
  b.menu->CoinGain = CoinGain(b.canvas);
  ProgressNoticeLine(b);

  SettingsAndExit(b);
  LoadingPage(b);
  // Comes last because the canvas must already hold the buttons that are to click.
  style::AddClicks(b.canvas, clicks);
}

}  // namespace outpost
