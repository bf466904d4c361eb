// Timed routines on C++20 coroutines. A routine is a function returning Coroutine; inside it:
//   co_await WaitForSeconds{s};          scaled time
//   co_await WaitForSecondsRealtime{s};  unscaled time
//   co_await NextFrame{};                the next frame
//   co_await WaitUntil{pred};            the first frame pred() holds
//   co_await Other();                    run another routine inline and wait for its end
//   co_await StartCoroutine(Other());    wait for a routine started on its own
// The Scheduler (scheduler.h) resumes them. Leans on nothing else.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

struct RoutineState;

class Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine waiting on this one inline
    RoutineState* routine = nullptr;       // the scheduled routine this frame belongs to
    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Coroutine& operator=(Coroutine&& o) noexcept;
  Coroutine(const Coroutine&) = delete;
  ~Coroutine();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a Coroutine runs it inline inside the current routine.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// What a suspended routine waits for.
struct Wait {
  enum class Kind { None, Seconds, Realtime, NextFrame, Until, Routine };
  Kind kind = Kind::None;
  double until = 0;                 // Seconds / Realtime: the clock value to reach
  std::function<bool()> predicate;  // Until
  long long frame = 0;              // the frame the wait began; checked from the next one on
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(std::coroutine_handle<>) noexcept;
  void await_resume() const noexcept {}
};

// A started routine. Awaitable: waits for the routine's end. Empty when it could not start.
class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  explicit CoroutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const;
  explicit operator bool() const { return !state_.expired(); }
  const std::weak_ptr<RoutineState>& state() const { return state_; }

  bool await_ready() const noexcept { return !running(); }
  void await_suspend(std::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}

 private:
  std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
