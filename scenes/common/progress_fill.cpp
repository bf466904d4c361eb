/*
 * Sets an image's fill from the time since the component was last enabled, so enabling it again
 * starts the bar over.
 */
#include "scenes/common/progress_fill.h"

#include <cmath>

#include "engine/core/time.h"

namespace outpost {

OUTPOST_REGISTER(ProgressFill);

void ProgressFill::Reflect(engine::Reflector<ProgressFill>& r) {
  r.Field("target", &ProgressFill::target)
      .Field("duration", &ProgressFill::duration)
      .Field("loop", &ProgressFill::loop);
}

void ProgressFill::OnEnable() {
  startedAt_ = engine::Time::unscaledTime();
  if (target) target->fillAmount = 0;
}

void ProgressFill::Update() {
  if (!target || duration <= 0) return;
  float t = (engine::Time::unscaledTime() - startedAt_) / duration;
  // Five seconds into a duration of 2, t is 2.5: looping keeps 0.5, otherwise it stays at 1.
  t = loop ? t - std::floor(t) : (t > 1 ? 1 : t);
  target->fillAmount = t;
}

}  // namespace outpost
