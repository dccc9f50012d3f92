#pragma once
// Frame routines as C++20 coroutines.
//
//   Routine Blink(Node* n) {
//     n->SetActive(false);
//     co_await WaitForSeconds{0.5f};   // scaled time: frozen while the time scale is 0
//     n->SetActive(true);
//     co_await NextFrame{};
//     co_await OtherRoutine();          // runs the nested routine to its end
//   }
//
// A routine does nothing until a behaviour starts it (Behaviour::StartCoroutine); its first
// step then runs inside that call. It belongs to that behaviour and is stopped, without
// further steps, when the behaviour's node is deactivated or destroyed.

#include <coroutine>
#include <cstdint>
#include <exception>

namespace host {

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What the suspended routine waits for.
  struct Wait {
    enum class Kind { None, NextFrame, Scaled, Realtime, Nested } kind = Kind::None;
    double until = 0;    // on the scaled or unscaled clock
    uint64_t frame = 0;  // the frame and the pass it was requested in
    uint64_t pass = 0;
  };

  struct promise_type {
    Wait wait;
    Handle parent;  // the routine awaiting this one, if nested
    Handle child;   // the nested routine this one awaits
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    struct NestedAwaiter {
      Handle child;
      bool await_ready() noexcept;
      std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
      void await_resume();  // passes a failure of the nested routine on to its parent
    };
    NestedAwaiter await_transform(Routine&& nested);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// Identifies a started routine; stays valid (and reports not running) after it ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  bool IsRunning() const;
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  uint64_t id_ = 0;
};

}  // namespace host
