/*
 * Runs coroutines cooperatively, each one until its next wait. Start runs a routine immediately up
 * to its first wait, and each ResumeDue pass then continues those whose wait is over. Two
 * thread-local pointers tell BeginWait which routine and scheduler are executing. A finished or
 * stopped routine is only marked done; its entry stays in the list until Compact or Clear, so
 * indices hold while routines start and stop one another during a pass.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
thread_local RoutineState* gCurrent = nullptr;
thread_local Scheduler* gScheduler = nullptr;
// Frame steps are sums of doubles; a wait that is due "exactly" must not slip a frame.
constexpr double kTimeSlack = 1e-7;
}  // namespace

RoutineState::~RoutineState() {
  if (root) root.destroy();
}

RoutineState* Scheduler::Current() { return gCurrent; }

void Scheduler::BeginWait(double seconds, bool realtime) {
  RoutineState* r = gCurrent;
  if (!r || !gScheduler || !gScheduler->clock_) return;
  const Clock& c = *gScheduler->clock_;
  // The starting frame is kept because ResumeDue demands a later one, so even a wait of 0 seconds
  // lasts until the next frame.
  r->wait.frame = c.frame;
  r->wait.until = (realtime ? c.realtime : c.time) + seconds;
}

std::shared_ptr<RoutineState> Scheduler::Start(Coroutine routine, const Object* owner,
                                               bool isInvoke) {
  if (!routine.valid()) return nullptr;
  auto s = std::make_shared<RoutineState>();
  s->root = routine.Release();
  s->root.promise().routine = s.get();
  s->leaf = s->root;
  if (owner) s->owner = owner->lifeline();
  s->ownerObject = owner;
  s->isInvoke = isInvoke;
  // Registered before the first Resume, so StopAllOf and AnyOf already see the routine while it
  // runs its opening stretch.
  routines_.push_back(s);
  ++perOwner_[owner];
  Resume(s);
  return s;
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& s) {
  if (s->done || s->running) return;
  // Resumes nest when a running routine starts another, so the outer pointers are saved here and
  // restored afterwards.
  RoutineState* prev = gCurrent;
  Scheduler* prevSched = gScheduler;
  gCurrent = s.get();
  gScheduler = this;
  s->running = true;
  s->wait.kind = Wait::Kind::None;
  s->leaf.resume();
  s->running = false;
  gCurrent = prev;
  gScheduler = prevSched;
  // Stop was called while the routine ran; now that it is suspended, its frame can be destroyed.
  if (s->stopAsked) {
    s->waiters.clear();
    if (s->root) {
      s->root.destroy();
      s->root = {};
    }
  } else if (s->done) {
    Finish(s);
  }
}

void Scheduler::Finish(const std::shared_ptr<RoutineState>& s) {
  s->done = true;
  if (s->root) {
    s->root.destroy();
    s->root = {};
  }
  dirty_ = true;
  // Whoever waited for this routine carries on in the same pass, as if it had just returned.
  auto waiters = std::move(s->waiters);
  for (auto& w : waiters)
    if (auto ws = w.lock(); ws && !ws->done && ws->wait.kind == Wait::Kind::Routine) Resume(ws);
}

void Scheduler::ResumeDue(const Clock& clock) {
  clock_ = &clock;
  // Routines started during the pass land beyond n and are first polled in the next one. The
  // second bound covers a list that shrinks meanwhile.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    std::shared_ptr<RoutineState> s = routines_[i];
    if (s->done) continue;
    if (s->owner.expired() || !s->owner.lock()->target) {
      Stop(s);
      continue;
    }
    const Wait& w = s->wait;
    bool due = false;
    switch (w.kind) {
      case Wait::Kind::Seconds:
        // A 0.5 second wait begun at 2.0 is due at 2.5; a clock of 2.49999995 falls within the
        // slack and counts.
        due = clock.frame > w.frame && clock.time + kTimeSlack >= w.until;
        break;
      case Wait::Kind::Realtime:
        due = clock.frame > w.frame && clock.realtime + kTimeSlack >= w.until;
        break;
      case Wait::Kind::NextFrame:
        due = clock.frame > w.frame;
        break;
      case Wait::Kind::Until:
        due = clock.frame > w.frame && (!w.predicate || w.predicate());
        break;
      // Not polled: Finish resumes a routine that waits for another.
      case Wait::Kind::Routine:
      case Wait::Kind::None:
        break;
    }
    if (due) Resume(s);
  }
  Compact();
}

void Scheduler::Stop(const std::shared_ptr<RoutineState>& s) {
  if (!s || s->done) return;
  if (s->running) {
    // Cannot free a frame that is executing; it ends at its next wait.
    s->stopAsked = true;
    s->done = true;
    dirty_ = true;
    return;
  }
  s->done = true;
  if (s->root) {
    s->root.destroy();
    s->root = {};
  }
  s->waiters.clear();
  dirty_ = true;
}

void Scheduler::StopAllOf(const Object* owner, bool invokesOnly) {
  if (!perOwner_.contains(owner)) return;
  // Indexed, with a copied pointer, because destroying a frame runs destructors that may add
  // routines and reallocate the list.
  for (size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (!s->done && s->ownerObject == owner && (!invokesOnly || s->isInvoke)) Stop(s);
  }
}

bool Scheduler::AnyOf(const Object* owner, bool invokesOnly) const {
  if (!perOwner_.contains(owner)) return false;
  for (auto& s : routines_)
    if (!s->done && s->ownerObject == owner && (!invokesOnly || s->isInvoke)) return true;
  return false;
}

void Scheduler::Clear() {
  for (auto& s : routines_) Stop(s);
  routines_.clear();
  perOwner_.clear();
  dirty_ = false;
}

void Scheduler::Compact() {
  if (!dirty_) return;
  std::erase_if(routines_, [this](const std::shared_ptr<RoutineState>& s) {
    if (!s->done || s->running) return false;
    if (s->root) {
      s->root.destroy();
      s->root = {};
    }
    // The count includes done routines until they are removed here, which is why StopAllOf and
    // AnyOf still test done after finding the owner.
    if (auto it = perOwner_.find(s->ownerObject); it != perOwner_.end() && --it->second <= 0)
      perOwner_.erase(it);
    return true;
  });
  dirty_ = false;
}

}  // namespace engine
