// Scheduler: owns the started routines and resumes them once per frame after Update, in the
// order they were started. Routines of a destroyed owner never resume. Leans on coroutine.h.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace engine {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Coroutine::Handle root;               // owned; destroying it unwinds inline children
  std::coroutine_handle<> leaf;         // innermost running frame, the one to resume
  std::weak_ptr<Lifeline> owner;        // the component that started it
  const Object* ownerObject = nullptr;  // identity for StopAll (owner may be mid-destroy)
  Wait wait;
  bool done = false;
  bool isInvoke = false;
  bool running = false;                              // being resumed right now
  bool stopAsked = false;                            // stopped while running; freed when it yields
  std::vector<std::weak_ptr<RoutineState>> waiters;  // routines waiting for this one's end
  ~RoutineState();
};

class Scheduler {
 public:
  struct Clock {
    double time = 0;      // scaled
    double realtime = 0;  // unscaled
    long long frame = 0;
  };

  // Starts a routine for owner and runs it to its first wait.
  std::shared_ptr<RoutineState> Start(Coroutine routine, const Object* owner, bool isInvoke);
  // One pass: resumes every routine whose wait is over.
  void ResumeDue(const Clock& clock);
  void Stop(const std::shared_ptr<RoutineState>& s);
  void StopAllOf(const Object* owner, bool invokesOnly = false);
  bool AnyOf(const Object* owner, bool invokesOnly) const;
  void Clear();
  size_t Count() const { return routines_.size(); }

  void SetClock(const Clock* clock) { clock_ = clock; }
  const Clock& clock() const { return *clock_; }

  // The routine being resumed right now (awaiters register their waits on it).
  static RoutineState* Current();
  // Stamps the current routine's wait with the clock: seconds from now (scaled or real).
  static void BeginWait(double seconds, bool realtime);

 private:
  void Resume(const std::shared_ptr<RoutineState>& s);
  void Finish(const std::shared_ptr<RoutineState>& s);
  void Compact();

  std::vector<std::shared_ptr<RoutineState>> routines_;
  // How many entries of routines_ each owner has: most objects that are switched off or freed
  // never started one, and need no walk over the list.
  std::unordered_map<const Object*, int> perOwner_;
  const Clock* clock_ = nullptr;
  bool dirty_ = false;
};

}  // namespace engine
