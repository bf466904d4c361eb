// Menu: the mode page, the two campaign panels, the two level lists and the mission loading
// sequence.
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"
#include "game/frontend/level_list.h"
#include "game/frontend/menu.h"
#include "game/frontend/menu_internal.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost {

using engine::Prefs;
using menu_detail::Ads;
using menu_detail::SetSprite;
using menu_detail::Show;
using menu_detail::ShowByScale;

namespace {

constexpr const char* kMissionScene = "GamePlay";

// Reads the completion counter, which drives the locks, the marker and the lists' starting
// position. WriteLevel goes through LevelCounterKey instead, the lookup StoredMissionTitle uses to
// name the mission on the loading page.
int Counter(int mode) { return Prefs::GetInt(progress::CompletionCounterKey(mode)); }

void WriteLevel(int mode, int level) { Prefs::SetInt(progress::LevelCounterKey(mode), level); }

// A campaign panel's buttons follow that campaign's own counter: levels up to it open, later
// ones show their lock, the frontier carries the marker (the button's third child).
void ApplyCampaignLocks(std::vector<engine::Ref<engine::GameObject>>& buttons, int counter) {
  // Sets both states on every button it finds, so a second call after progress moves the marker
  // instead of adding another. With a counter of 3, buttons 0 to 3 are open and only button 3
  // shows the marker.
  for (int j = 0; j < static_cast<int>(buttons.size()); ++j) {
    engine::GameObject* button = buttons[static_cast<size_t>(j)].get();
    // An empty slot is skipped but still uses up its index, so the later buttons keep their level
    // numbers.
    if (!button) continue;
    const bool open = progress::IsUnlocked(j, counter);
    if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(open);
    if (engine::Transform* lock = button->transform()->Find("Lock"))
      lock->gameObject()->SetActive(!open);
    // The marker is found by position, unlike the lock, which is found by name. Reordering a
    // button's children in the scene would switch the wrong object.
    if (engine::Transform* marker = button->transform()->GetChild(2))
      marker->gameObject()->SetActive(j == counter);
  }
}

void TypeBriefing(const engine::Ref<AutoType>& typer, int level) {
  if (typer) typer->TextChange(level);
}

// The build position the loading sequence reads: 2, or wherever "GamePlay" is when the build
// list is wrong (the start-up check has said so in the log).
int MissionBuildIndex() {
  if (engine::SceneManager::GetSceneNameByBuildIndex(2) == kMissionScene) return 2;
  // LoadGame takes a negative index as "no mission scene" and gives up with an error.
  return engine::SceneManager::BuildIndexOf(kMissionScene);
}

}  // namespace

void Menu::OpenLevelPannel(int a) {
  // The mode is stored before anything opens, because the loading page builds its title from it
  // and the team deathmatch case starts loading within this same call.
  Prefs::SetInt(progress::kMode, a);
  switch (a) {
    case progress::kDesertCampaign:
      Show(ModePannel, false);
      if (!LevelPannel.empty()) Show(LevelPannel[0], true);
      TypeBriefing(Check1, selnum);
      TypeBriefing(Check2, selnum);
      // With nothing completed, level 0 is the frontier, so the selection and the level to play
      // both go back to it.
      if (Counter(progress::kDesertCampaign) == 0) {
        if (!Level_Button.empty()) SetSprite(Level_Button[0], Sel_Pic);
        selnum = 0;
        LevelNo = 0;
      }
      ApplyCampaignLocks(Level_Button, Counter(progress::kDesertCampaign));
      // Marks the remembered choice again. The range check also covers an empty button list, where
      // even index 0 is out of range.
      if (selnum >= 0 && selnum < static_cast<int>(Level_Button.size()))
        SetSprite(Level_Button[static_cast<size_t>(selnum)], Sel_Pic);
      break;
    case progress::kSnowCampaign:
      Show(ModePannel, false);
      if (LevelPannel.size() > 1) Show(LevelPannel[1], true);
      TypeBriefing(Check3, selnum1);
      TypeBriefing(Check4, selnum1);
      // Same steps as the desert case, but on the snow campaign's own buttons, selection and
      // counter, so the two choices stay independent.
      if (Counter(progress::kSnowCampaign) == 0) {
        if (!Level_Button1.empty()) SetSprite(Level_Button1[0], Sel_Pic);
        selnum1 = 0;
        LevelNo1 = 0;
      }
      ApplyCampaignLocks(Level_Button1, Counter(progress::kSnowCampaign));
      if (selnum1 >= 0 && selnum1 < static_cast<int>(Level_Button1.size()))
        SetSprite(Level_Button1[static_cast<size_t>(selnum1)], Sel_Pic);
      break;
    case progress::kSoloList: {
      Show(ModePannel, false);
      ShowByScale(ScrollPannel, true);
      const int counter = Counter(progress::kSoloList);
      // Preselects the frontier level, so pressing PLAY without tapping a cell plays that one:
      // PlayScroll stores whatever CheckNum holds.
      Example02ScrollViewCell::CheckNum = counter;
      if (ScrollPosition) ScrollPosition->ScrollTo(counter, 1.0f);
      break;
    }
    case progress::kSquadList: {
      Show(ModePannel, false);
      ShowByScale(ScrollPannelTeamMode, true);
      const int counter = Counter(progress::kSquadList);
      Example02ScrollViewCell::CheckNumTeam = counter;
      // The squad list's scroll controller is looked up on the panel itself, while the solo list
      // uses the ScrollPosition field.
      if (ScrollPannelTeamMode)
        if (auto* c = ScrollPannelTeamMode->GetComponent<kits::ScrollPositionController>())
          c->ScrollTo(counter, 1.0f);
      break;
    }
    case progress::kTeamDeathmatch:
      Show(ModePannel, false);
      // There is no level page for this mode, since its rung comes from the stored difficulty; the
      // mission starts loading at once.
      StartLoadGame();
      break;
    default:
      break;
  }
}

void Menu::CloseLevelPannel() {
  // Hides the campaign panels without asking which one was open, so the same close step serves
  // both.
  for (auto& p : LevelPannel) Show(p, false);
  Show(ModePannel, true);
}

void Menu::CloseScrollPannel() {
  ShowByScale(ScrollPannel, false);
  Show(ModePannel, true);
}

void Menu::CloseScrollTeamPannel() {
  ShowByScale(ScrollPannelTeamMode, false);
  Show(ModePannel, true);
}

void Menu::SelectLevel(int a) {
  // The level is stored before loading starts, so the loading page can already name it.
  WriteLevel(progress::kSoloList, a);
  StartLoadGame();
}

void Menu::SetLevel(int a) { SelectLevel(a); }

// Shared by both campaigns: selected refers to selnum or selnum1, and levelNo to the matching
// LevelNo or LevelNo1. Going from level 2 to level 5 gives button 5 Sel_Pic, gives button 2
// Sel_Pic2, and sets both numbers to 5.
void Menu::SelectCampaignLevel(std::vector<ObjectRef>& buttons, int& selected, int& levelNo, int a,
                               AutoType* first, AutoType* second) {
  if (a < 0 || a >= static_cast<int>(buttons.size())) {
    engine::Log::Warning("menu: no campaign level button " + std::to_string(a));
    return;
  }
  SetSprite(buttons[static_cast<size_t>(a)], Sel_Pic);
  // Pressing the chosen button again must skip this, or the sprite just set would be replaced by
  // the unselected one. It also has to run before selected is overwritten, while the old index is
  // still known.
  if (a != selected && selected >= 0 && selected < static_cast<int>(buttons.size()))
    SetSprite(buttons[static_cast<size_t>(selected)], Sel_Pic2);
  selected = a;
  levelNo = a;
  if (first) first->TextChange(a);
  if (second) second->TextChange(a);
}

void Menu::SelectLevel1(int a) {
  SelectCampaignLevel(Level_Button, selnum, LevelNo, a, Check1.get(), Check2.get());
}

void Menu::SelectLevel2(int a) {
  SelectCampaignLevel(Level_Button1, selnum1, LevelNo1, a, Check3.get(), Check4.get());
}

void Menu::PlayLevel() {
  // Goes to the mission by scene name, without the loading page, ads or background read of
  // LoadGame. The chosen level has to be stored before the scene is requested.
  WriteLevel(progress::kDesertCampaign, LevelNo);
  engine::SceneManager::LoadScene(kMissionScene);
}

void Menu::PlayLevel2() {
  WriteLevel(progress::kSnowCampaign, LevelNo1);
  engine::SceneManager::LoadScene(kMissionScene);
}

void Menu::PlayScroll() {
  // The choice is stored before the list is scaled away and the loading page takes over.
  WriteLevel(progress::kSoloList, Example02ScrollViewCell::CheckNum);
  ShowByScale(ScrollPannel, false);
  StartLoadGame();
}

void Menu::PlayTeamScroll() {
  WriteLevel(progress::kSquadList, Example02ScrollViewCell::CheckNumTeam);
  ShowByScale(ScrollPannelTeamMode, false);
  StartLoadGame();
}

// LoadGame is a coroutine, so it is handed to StartCoroutine on this component, which carries it
// across its waits.
void Menu::StartLoadGame() { StartCoroutine(LoadGame()); }

engine::Coroutine Menu::LoadGame() {
  Show(LoadingPannel, true);
  if (AdsScript* ads = Ads()) ads->ShowBottomRightLargeBanner();
  co_await engine::WaitForSeconds{0.5f};
  // The ad manager is looked up again after the wait instead of keeping the earlier pointer, which
  // might no longer be valid by then.
  if (AdsScript* ads = Ads()) ads->ShowInterstitial();
  co_await engine::WaitForSeconds{0.5f};
  const int index = MissionBuildIndex();
  if (index < 0) {
    engine::Log::Error("menu: no \"GamePlay\" scene in the build list; the mission cannot load");
    co_return;
  }
  engine::Log::Write("menu: reading build position " + std::to_string(index) +
                     " in the background");
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(index);
  if (!load) co_return;
  // Holds the scene back while it is being read. The loop below checks once a frame: at progress
  // 0.5 the flag stays false, from 0.9 on it is set, and polling goes on until the operation
  // reports done.
  load->allowSceneActivation = false;
  while (!load->isDone()) {
    if (load->progress() >= 0.9f) load->allowSceneActivation = true;
    co_await engine::NextFrame{};
  }
}

}  // namespace outpost
