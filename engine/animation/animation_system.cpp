/*
 * Finds or creates a world's animation system, steps its animators after the update, then drops
 * those that are gone or switched off. An animator leaving the list has its registered flag
 * cleared, which keeps flag and list in step.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>
#include <memory>

#include "engine/animation/animator.h"

namespace engine {

AnimationSystem& AnimationSystem::For(World& world) {
  if (AnimationSystem* s = world.GetSystem<AnimationSystem>()) return *s;
  return *world.AddSystem(std::make_unique<AnimationSystem>(world));
}

AnimationSystem* AnimationSystem::Current() {
  World* w = World::Current();
  return w ? w->GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Add(Animator* animator) { animators_.push_back(Ref<Animator>(animator)); }

void AnimationSystem::AfterUpdate() {
  const TimeState& time = world_.time();
  // Animators enabled by an event or a handler wait for the next frame.
  const size_t n = animators_.size();
  // Goes by index because an Add during a step can reallocate the vector and would invalidate
  // iterators.
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].get();
    if (!a || !a->isActiveAndEnabled() || a->destroyPending()) continue;
    a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime
                                                                : time.deltaTime);
  }
  // Removal waits until the stepping is done, so no index shifts under the loop.
  std::erase_if(animators_, [](const Ref<Animator>& r) {
    Animator* a = r.get();
    if (!a) return true;
    if (a->isActiveAndEnabled()) return false;
    a->slot_.registered = false;  // its next OnEnable brings it back
    return true;
  });
}

}  // namespace engine
