/*
 * Turns stored progress and the player's current choice into caption strings, and lets small
 * components copy them into text widgets. The label components rebuild their string on every
 * Update, so nothing has to notify them when a counter or a choice changes. The mode number
 * selects the source: a completion counter for the campaigns and lists, the difficulty rung for
 * team deathmatch. LockedLevelPress has no Update and works only when clicked.
 */
#include "game/frontend/menu_labels.h"

#include "engine/prefs/prefs.h"
#include "engine/ui/selectable.h"
#include "game/frontend/level_list.h"
#include "game/frontend/menu.h"
#include "game/frontend/menu_internal.h"
#include "game/progress/difficulty.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost {

OUTPOST_REGISTER(ModeProgressLabel);
OUTPOST_REGISTER(PlayLevelLabel);
OUTPOST_REGISTER(LoadingMissionLabel);
OUTPOST_REGISTER(LockedLevelPress);

namespace {

constexpr const char* kModeNames[5] = {"DESERT CAMPAIGN", "SNOW CAMPAIGN", "SOLO MISSIONS",
                                       "SQUAD MISSIONS", "TEAM DEATHMATCH"};

// Guards the index into kModeNames, since StoredMissionTitle passes on whatever mode number is
// stored.
bool KnownMode(int mode) { return mode >= 0 && mode < 5; }

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  // Labels call this every frame, so the widget is written only when the string has really
  // changed.
  if (t && t->text != s) t->text = s;
}

}  // namespace

std::string ModeProgressText(int mode) {
  switch (mode) {
    case progress::kDesertCampaign:
    case progress::kSnowCampaign: {
      int done = progress::CompletionCounter(mode);
      // Keeps the caption within range whatever is stored: with 15 levels, a counter of 17 reads
      // "15 / 15 DONE" and -1 reads "0 / 15 DONE".
      if (done < 0) done = 0;
      if (done > progress::kCampaignLevelCount) done = progress::kCampaignLevelCount;
      return std::to_string(done) + " / " + std::to_string(progress::kCampaignLevelCount) + " DONE";
    }
    case progress::kSoloList:
    case progress::kSquadList:
      return "REACHED LEVEL " + progress::LevelLabel(progress::CompletionCounter(mode));
    case progress::kTeamDeathmatch:
      return "RUNG " + std::to_string(progress::DifficultyRung()) + " OF " +
             std::to_string(progress::kMaxDifficulty);
    default:
      return {};
  }
}

std::string MissionTitle(int mode, int level) {
  if (!KnownMode(mode)) return "UNKNOWN MODE " + std::to_string(mode);
  const std::string name = kModeNames[mode];
  if (mode == progress::kTeamDeathmatch) return name + " - RUNG " + std::to_string(level);
  return name + " - LEVEL " + progress::LevelLabel(level);
}

std::string StoredMissionTitle() {
  const int mode = engine::Prefs::GetInt(progress::kMode);
  // An empty key means the mode has no level counter, and the difficulty rung is used instead. For
  // an unknown mode the number does not matter, because MissionTitle returns before using it.
  const std::string_view key = progress::LevelCounterKey(mode);
  return MissionTitle(mode, key.empty() ? progress::DifficultyRung() : engine::Prefs::GetInt(key));
}

std::string LockedLevelHint(int completionCounter) {
  return "COMPLETE LEVEL " + progress::LevelLabel(completionCounter) + " FIRST";
}

int ChosenLevel(int mode) {
  switch (mode) {
    case progress::kDesertCampaign:
      // Menu::i is empty until Menu::Start has run; the caption then falls back to level index 0.
      return Menu::i ? Menu::i->LevelNo : 0;
    case progress::kSnowCampaign:
      return Menu::i ? Menu::i->LevelNo1 : 0;
    case progress::kSoloList:
      return Example02ScrollViewCell::CheckNum;
    case progress::kSquadList:
      return Example02ScrollViewCell::CheckNumTeam;
    default:
      return 0;
  }
}

void ModeProgressLabel::Reflect(engine::Reflector<ModeProgressLabel>& r) {
  r.Field("mode", &ModeProgressLabel::mode).Field("text", &ModeProgressLabel::text);
}
void ModeProgressLabel::Update() { SetText(text, ModeProgressText(mode)); }

void PlayLevelLabel::Reflect(engine::Reflector<PlayLevelLabel>& r) {
  r.Field("mode", &PlayLevelLabel::mode).Field("text", &PlayLevelLabel::text);
}
void PlayLevelLabel::Update() { SetText(text, "LEVEL " + progress::LevelLabel(ChosenLevel(mode))); }

void LoadingMissionLabel::Reflect(engine::Reflector<LoadingMissionLabel>& r) {
  r.Field("text", &LoadingMissionLabel::text);
}
void LoadingMissionLabel::Update() { SetText(text, StoredMissionTitle()); }

void LockedLevelPress::Reflect(engine::Reflector<LockedLevelPress>& r) {
  r.Field("mode", &LockedLevelPress::mode).Field("hint", &LockedLevelPress::hint);
}

void LockedLevelPress::OnPointerClick(engine::PointerEventData&) {
  const auto* button = GetComponent<engine::Button>();
  // A press on an unlocked button is left to the button's own action.
  if (!button || button->IsInteractable()) return;
  // The counter doubles as the index of the frontier level, the one to finish next, so it is
  // passed on without adjustment.
  menu_detail::ShowNotice(hint, LockedLevelHint(progress::CompletionCounter(mode)));
}

}  // namespace outpost
