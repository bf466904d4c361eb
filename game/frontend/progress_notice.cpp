/*
 * Each refresh matches the notice object to whether the progress store reports trouble, touching
 * it only when its state differs.
 */
#include "game/frontend/progress_notice.h"

#include "engine/prefs/prefs.h"

namespace outpost {

OUTPOST_REGISTER(ProgressNotice);

void ProgressNotice::Reflect(engine::Reflector<ProgressNotice>& r) {
  r.Field("notice", &ProgressNotice::notice);
}

void ProgressNotice::Refresh() {
  if (!notice) return;
  const bool show = !engine::Prefs::Trouble().empty();
  if (notice->activeSelf() != show) notice->SetActive(show);
}

}  // namespace outpost
