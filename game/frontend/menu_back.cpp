// Menu: the back key. The open page or dialog closes and the one before comes back, the
// topmost first; on the main page the exit question opens. A mission on its way (the loading
// page) is not stopped.
#include "engine/core/vector3.h"
#include "game/frontend/menu.h"
#include "game/frontend/menu_internal.h"

namespace outpost {

using menu_detail::Show;

namespace {

bool Open(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

// The list panels stay active and are shown by their scale.
bool OpenByScale(const engine::Ref<engine::GameObject>& o) {
  return Open(o) && o->transform()->localScale().x > 0;
}

}  // namespace

void Menu::Back() {
  if (Open(LoadingPannel)) return;
  // Dialogs over a page first, then the pages, each going back where its own back button goes.
  struct Step {
    bool open;
    void (Menu::*close)();
  };
  const Step steps[] = {
      {Open(ExitPanenl), &Menu::CancelQuit},
      {Open(SettingPannel), &Menu::CloseSetting},
      {Open(WeaponPannel), &Menu::CloseWeaponPannel},
      {Open(StorePannel), &Menu::CloseStore},
      {(LevelPannel.size() > 0 && Open(LevelPannel[0])) ||
           (LevelPannel.size() > 1 && Open(LevelPannel[1])),
       &Menu::CloseLevelPannel},
      {OpenByScale(ScrollPannel), &Menu::CloseScrollPannel},
      {OpenByScale(ScrollPannelTeamMode), &Menu::CloseScrollTeamPannel},
      {Open(ModePannel), &Menu::OpenMianPannel},
  };
  for (const Step& s : steps)
    if (s.open) {
      (this->*s.close)();
      return;
    }
  // The main page: ask before leaving (OpenExitPannel itself quits at once).
  if (Open(MainPannel)) Show(ExitPanenl, true);
}

}  // namespace outpost
