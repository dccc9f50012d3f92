#pragma once
// One piece of work (a solve) away from the frame's thread, so that a frame never waits for
// it (unless it asks to, on a virtual clock). The work is done in steps: on a thread it runs
// in one go; where there are no threads (the browser build) each Take works one slice of a
// frame, so the work goes on over many frames and no frame waits for more than the slice.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <thread>
#define UPTURN_BACKGROUND_THREADS 1
#endif

enum class TaskRunner { thread, frames };
#ifdef UPTURN_BACKGROUND_THREADS
inline constexpr TaskRunner kDefaultRunner = TaskRunner::thread;
#else
inline constexpr TaskRunner kDefaultRunner = TaskRunner::frames;
#endif

template <class T, TaskRunner runner = kDefaultRunner>
class BackgroundTask {
 public:
  // Works for at most the seconds it is given (0: as long as the work takes) and gives the
  // result once there is one; called again, it goes on where it stopped.
  using Steps = std::function<std::optional<T>(double seconds)>;
  // Makes the steps of one piece of work, given the flag that cancels it; cancelled work
  // should end at its next step with whatever result it has.
  using Work = std::function<Steps(const std::atomic<bool>& cancel)>;

  static constexpr bool kThreaded = runner == TaskRunner::thread;
  // Without threads, the time one frame gives the work.
  static constexpr double kFrameSlice = 0.004;

  BackgroundTask() = default;
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;
  ~BackgroundTask() { Cancel(); }

  // Cancels the work still running, then starts this one.
  void Start(Work work) {
    Cancel();
    cancel_ = false;
    done_ = false;
    running_ = true;
    steps_ = work(cancel_);
    if constexpr (kThreaded) {
#ifdef UPTURN_BACKGROUND_THREADS
      thread_ = std::thread([this] { Step(0); });
#endif
    }
  }

  // The result, once, when the work has ended; nothing while it runs or when none was
  // started. Without threads, each call first works a frame's slice.
  std::optional<T> Take() {
    if (!running_) return std::nullopt;
    if constexpr (!kThreaded) Step(kFrameSlice);
    if (!done_.load(std::memory_order_acquire)) return std::nullopt;
    return Finish();
  }

  // Waits for the work to end, then gives its result as Take does.
  std::optional<T> Wait() {
    if (!running_) return std::nullopt;
    if constexpr (!kThreaded) Step(0);
    return Finish();
  }

  bool Running() const {
    return running_;
  }

  // Stops the work (the solver looks at the flag every few hundred positions) and waits for
  // its thread; the result is dropped.
  void Cancel() {
    if (!running_) return;
    cancel_ = true;
    Join();
    running_ = false;
    result_.reset();
    steps_ = nullptr;
  }

 private:
  void Step(double seconds) {
    if (done_.load(std::memory_order_relaxed)) return;
    do {
      result_ = steps_(seconds);
    } while (!result_ && seconds <= 0);
    if (result_) done_.store(true, std::memory_order_release);
  }

  std::optional<T> Finish() {
    Join();
    running_ = false;
    steps_ = nullptr;
    return std::exchange(result_, std::nullopt);
  }

  void Join() {
#ifdef UPTURN_BACKGROUND_THREADS
    if (thread_.joinable()) thread_.join();
#endif
  }

  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  bool running_ = false;
  Steps steps_;
  std::optional<T> result_;
#ifdef UPTURN_BACKGROUND_THREADS
  std::thread thread_;
#endif
};

// The steps of a worker that is made on the first step, so that making it (a solve's tables)
// costs the work's thread, not the frame's. `make` returns a std::unique_ptr to anything whose
// Work(seconds) gives std::optional<T> as Steps do.
template <class T, class Make>
std::function<std::optional<T>(double)> StepsOf(Make make) {
  using Worker = typename decltype(make())::element_type;
  return [make = std::move(make), worker = std::shared_ptr<Worker>()](double seconds) mutable {
    if (!worker) worker = make();
    return worker->Work(seconds);
  };
}
