/*
 * Passes control between nested coroutine frames and records what a suspended routine waits for. A
 * frame awaiting another Coroutine stores itself as the continuation, and the final awaiter hands
 * control back to it. RoutineState::leaf follows the innermost frame through these handovers,
 * while the timed waits fill in the routine's Wait and then call Scheduler::BeginWait.
 */
#include "engine/core/coroutine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"

namespace engine {

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
  // Without this test a self-move would destroy the frame it is about to keep.
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Coroutine::await_suspend(std::coroutine_handle<> parent) noexcept {
  auto& p = handle_.promise();
  p.continuation = parent;
  p.routine = Scheduler::Current();
  if (p.routine) p.routine->leaf = handle_;
  return handle_;
}

// The frame stays suspended at its end, so its owning Coroutine can still destroy it. Without a
// continuation this was the outermost frame: the routine is marked done and the noop handle
// returns control to whoever resumed it.
std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.routine) p.routine->leaf = p.continuation;
    return p.continuation;
  }
  if (p.routine) p.routine->done = true;
  return std::noop_coroutine();
}

// The exception is swallowed here and the frame goes on to its final suspend, so a parent awaiting
// it resumes as after a normal end.
void Coroutine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a timed routine stopped on an exception: ") + e.what());
  } catch (...) {
    Log::Error("a timed routine stopped on an unknown exception");
  }
}

namespace {
RoutineState* CurrentOrComplain(const char* what) {
  RoutineState* r = Scheduler::Current();
  if (!r)
    Log::Error(std::string(what) + " awaited outside a started routine; it will never resume");
  return r;
}
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<>) const noexcept {
  if (RoutineState* r = CurrentOrComplain("WaitForSeconds")) {
    r->wait = Wait{};
    r->wait.kind = Wait::Kind::Seconds;
  }
  Scheduler::BeginWait(seconds, false);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<>) const noexcept {
  if (RoutineState* r = CurrentOrComplain("WaitForSecondsRealtime")) {
    r->wait = Wait{};
    r->wait.kind = Wait::Kind::Realtime;
  }
  Scheduler::BeginWait(seconds, true);
}

void NextFrame::await_suspend(std::coroutine_handle<>) const noexcept {
  if (RoutineState* r = CurrentOrComplain("NextFrame")) {
    r->wait = Wait{};
    r->wait.kind = Wait::Kind::NextFrame;
  }
  Scheduler::BeginWait(0, false);
}

void WaitUntil::await_suspend(std::coroutine_handle<>) noexcept {
  if (RoutineState* r = CurrentOrComplain("WaitUntil")) {
    r->wait = Wait{};
    r->wait.kind = Wait::Kind::Until;
    r->wait.predicate = std::move(predicate);
  }
  Scheduler::BeginWait(0, false);
}

bool CoroutineHandle::running() const {
  auto s = state_.lock();
  return s && !s->done;
}

void CoroutineHandle::await_suspend(std::coroutine_handle<>) const noexcept {
  RoutineState* r = CurrentOrComplain("a routine handle");
  auto target = state_.lock();
  if (!r || !target) return;
  r->wait = Wait{};
  r->wait.kind = Wait::Kind::Routine;
  // Held weakly, so this list does not keep a stopped waiter alive.
  target->waiters.push_back(r->weak_from_this());
}

}  // namespace engine
