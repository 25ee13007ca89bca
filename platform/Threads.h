// Port: the threads of the main window — the drawing lock, the sound thread's wake-up event,
// a worker thread with a running flag, and the priority call the scroll thread needs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace qv {

// The main window's drawing lock: taken by both drawing threads for every use of the two
// surfaces and of the panes. Re-entrant, so a drawing primitive may run inside a larger
// locked operation of the same thread.
class FrameLock {
 public:
  void lock() { mutex_.lock(); }
  void unlock() { mutex_.unlock(); }
  bool try_lock() { return mutex_.try_lock(); }

 private:
  std::recursive_mutex mutex_;
};

using FrameGuard = std::lock_guard<FrameLock>;

// An auto-reset event with pulse semantics: Pulse releases a thread that is waiting at that
// moment and is otherwise lost. Cancel opens the event for good, so a thread that is about to
// wait when the program ends cannot miss its last wake-up.
class PulseEvent {
 public:
  // Returns after a pulse that arrived while waiting, or at once once cancelled.
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (cancelled_) return;
    if (kept_) {
      kept_ = false;
      return;
    }
    std::uint64_t seen = generation_;
    ++waiters_;
    changed_.wait(lock, [&] { return generation_ != seen || cancelled_; });
    --waiters_;
  }
  void Pulse() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (waiters_ == 0) return;  // nobody waits: the pulse is lost
    ++generation_;
    changed_.notify_all();
  }
  // A pulse that is kept when nobody waits yet: the next Wait returns at once. For a request
  // made before the waiting thread has reached its wait for the first time.
  void HandOver() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (waiters_ == 0) {
      kept_ = true;
      return;
    }
    ++generation_;
    changed_.notify_all();
  }
  // Whether a thread waits at this moment (a pulse now would release it).
  bool Waiting() {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiters_ > 0;
  }
  void Cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t generation_ = 0;
  int waiters_ = 0;
  bool kept_ = false;
  bool cancelled_ = false;
};

// The platform's thread priorities; the scroll thread asks for time-critical.
class ThreadPriority {
 public:
  virtual ~ThreadPriority() = default;
  virtual void RaiseCurrentThreadToTimeCritical() = 0;
};

// A worker that runs body() repeatedly while its running flag is set. Stop clears the flag;
// Join waits for the thread to end; Left tells whether it has left its loop.
class WorkerThread {
 public:
  WorkerThread() = default;
  ~WorkerThread() { Join(); }
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // body runs once per loop pass; prologue once at the start of the thread.
  void Start(std::function<void()> body, std::function<void()> prologue = {}) {
    running_ = true;
    left_ = false;
    thread_ = std::thread([this, body = std::move(body), prologue = std::move(prologue)] {
      if (prologue) prologue();
      while (running_) body();
      left_ = true;
    });
  }
  void Stop() { running_ = false; }
  bool Running() const { return running_; }
  bool Started() const { return thread_.joinable(); }
  bool Left() const { return !thread_.joinable() || left_; }
  void Join() {
    running_ = false;
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  }

 private:
  std::atomic<bool> running_{false};
  std::atomic<bool> left_{true};
  std::thread thread_;
};

}  // namespace qv
