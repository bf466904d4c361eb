/*
 * Serves each clock reading from the TimeState of the world that is current at the moment of the
 * call. With no current world, getters and setters share one static fallback state, so a call made
 * then neither crashes nor carries over into a world.
 */
#include "engine/core/time.h"

#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {
namespace {
TimeState& T() {
  static TimeState none;
  World* w = World::Current();
  return w ? w->time() : none;
}
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return T().smoothDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// The floor of 0.0001 keeps the step positive, so 0 or a negative s cannot produce a step without
// length.
void Time::SetFixedDeltaTime(float s) { T().fixedDeltaTime = s > 0.0001f ? s : 0.0001f; }
float Time::time() { return static_cast<float>(T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeSinceLevelLoad() {
  World* w = World::Current();
  double start = w && w->activeScene() ? w->activeScene()->loadTime : 0;
  // Subtracts as doubles and narrows afterwards, so a short scene time keeps its precision late in
  // a long run.
  return static_cast<float>(T().time - start);
}
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
long long Time::frameCount() { return T().frameCount; }

}  // namespace engine
