/*
 * Keeps the mission HUD and the won panel in step with the mission controller. Each frame Update
 * reads the state of Gameplay::ins, works out what should be visible and switches only the objects
 * whose state differs. LayOutRows then moves the counters and statistics rows, but only when the
 * set of visible ones has changed since the last layout. OpenReward swaps the won panel for the
 * reward panel and sets a flag, which makes the next Update hide the bonus button.
 */
#include "game/mission/mission_hud.h"

#include <span>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/mission/gameplay.h"

namespace outpost {

OUTPOST_REGISTER(MissionHud);

void MissionHud::Reflect(engine::Reflector<MissionHud>& r) {
  r.Field("controls", &MissionHud::controls).Field("allies", &MissionHud::allies);
  r.Field("bonusButton", &MissionHud::bonusButton);
  r.Field("doubleCoinOffer", &MissionHud::doubleCoinOffer).Field("coinsWon", &MissionHud::coinsWon);
  r.Field("pauseButton", &MissionHud::pauseButton).Field("missionTitle", &MissionHud::missionTitle);
  r.Field("counterPitch", &MissionHud::counterPitch).Field("statRows", &MissionHud::statRows);
  r.Field("statPitch", &MissionHud::statPitch);
  r.Op("OpenReward", &MissionHud::OpenReward);
}

namespace {
// Update calls this every frame, so an object already in the wanted state is not switched again;
// an unassigned one is ignored.
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void MissionHud::Update() {
  Gameplay* g = Gameplay::ins.get();
  if (!g) return;
  const bool decided = g->CompleteFlag || g->FailFlag;
  // The layout editor shows copies of the controls in their place, alone.
  const bool editing = g->ControlSet && g->ControlSet->activeSelf();
  Show(controls, !decided && !editing);
  Show(pauseButton, !decided && !editing);
  // The title is only ever hidden here, so it does not come back when the mission resumes.
  if (missionTitle && (decided || g->PauseFlag)) Show(missionTitle, false);
  const bool squad = (g->TeamAiDesert && g->TeamAiDesert->activeSelf()) ||
                     (g->TeamAiSnow && g->TeamAiSnow->activeSelf());
  // Enemy_T is switched on by the deathmatch set-up, so its being visible tells a deathmatch from
  // a squad mission; the squad is active in both.
  Show(allies, squad && !(g->Enemy_T && g->Enemy_T->activeSelf()));
  // Runs after the allies' counter has been switched, because that counter is part of the row
  // being measured.
  LayOutRows(*g);
  Show(bonusButton, g->CompleteFlag && !rewardOpened_);
  Show(doubleCoinOffer, g->CompleteFlag && !g->doubleCoinsPaid());
  if (coinsWon) {
    std::string paid = "+";  // not "+" + to_string(n): GCC 12 warns falsely on that form
    paid += std::to_string(Gameplay::kWinCoins * (g->doubleCoinsPaid() ? 2 : 1));
    coinsWon->text = paid;
  }
  // The panels above still need updating after the end; only the auto-fire key stops working.
  if (decided) return;
  if (engine::Input::GetKeyDown(kAutoFireKey) && g->A_Fire && !g->PauseFlag)
    g->A_Fire->SetIsOn(!g->A_Fire->isOn());
}

namespace {

// Which of the objects are on, a bit each.
unsigned ShownMask(std::span<engine::GameObject* const> objects) {
  // Object k sets bit k: with the first and third shown the mask is 1 + 4 = 5. This limits a row
  // to as many objects as an unsigned has bits.
  unsigned shown = 0;
  for (size_t k = 0; k < objects.size(); ++k)
    if (objects[k] && objects[k]->activeSelf()) shown |= 1u << k;
  return shown;
}

// The objects that are on, pitch apart: across, centred on the middle; else down from start.
void Spread(std::span<engine::GameObject* const> objects, float pitch, bool across, float start) {
  int count = 0;
  for (engine::GameObject* o : objects) count += o && o->activeSelf() ? 1 : 0;
  // Three counters at pitch 182 start at -0.5 * 182 * 2 = -182 and stand at -182, 0 and 182. A
  // single one lands on 0.
  float at = across ? -0.5f * pitch * static_cast<float>(count - 1) : start;
  for (engine::GameObject* o : objects)
    if (o && o->activeSelf())
      if (auto* r = engine::AsRect(o->transform())) {
        const engine::Vector2 p = r->anchoredPosition();
        r->SetAnchoredPosition(across ? engine::Vector2{at, p.y} : engine::Vector2{p.x, at});
        at += across ? pitch : -pitch;
      }
}

}  // namespace

void MissionHud::LayOutRows(const Gameplay& g) {
  engine::GameObject* const row[] = {g.Level_T.get(), g.Player_T.get(), g.Target_T.get(),
                                     g.Enemy_T.get(), allies.get()};
  // The stored mask starts with all bits set, which five counters can't produce, so the first call
  // always lays out the row.
  if (const unsigned shown = ShownMask(row); shown != countersShown_) {
    countersShown_ = shown;
    Spread(row, counterPitch, true, 0);
  }
  std::vector<engine::GameObject*> rows;
  for (const auto& r : statRows) rows.push_back(r.get());
  if (const unsigned shown = ShownMask(rows); shown != rowsShown_ && !rows.empty() && rows[0]) {
    // Only before the first layout does the first row still stand where it was designed. Later it
    // may be hidden or moved, so its height is taken once.
    if (rowsShown_ == ~0u)
      if (auto* first = engine::AsRect(rows[0]->transform()))
        statTop_ = first->anchoredPosition().y;
    rowsShown_ = shown;
    Spread(rows, statPitch, false, statTop_);
    // The box fits the rows shown: the buttons below close up too.
    if (auto* box = engine::AsRect(rows[0]->transform()->parent())) {
      // The full height is also taken once. Measuring an already shortened box would shrink it
      // further at each change; from the stored height, two hidden rows at pitch 70 always take
      // off 140.
      if (statBoxHeight_ < 0) statBoxHeight_ = box->sizeDelta().y;
      float hidden = 0;
      for (engine::GameObject* r : rows) hidden += r && !r->activeSelf() ? 1 : 0;
      box->SetSizeDelta({box->sizeDelta().x, statBoxHeight_ - hidden * statPitch});
    }
  }
}

void MissionHud::OpenReward() {
  Gameplay* g = Gameplay::ins.get();
  if (!g || !g->CompleteFlag || rewardOpened_) return;
  rewardOpened_ = true;
  if (g->CompletePannel) g->CompletePannel->SetActive(false);
  if (g->RewardPannel) g->RewardPannel->SetActive(true);
}

}  // namespace outpost
