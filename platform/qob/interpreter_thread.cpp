#include "qob/interpreter_thread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>

namespace {

class InterpreterThread {
 public:
  InterpreterThread() : thread_([this] { loop(); }) { thread_.detach(); }

  int64_t run(const std::function<int64_t()>& fn) {
    std::packaged_task<int64_t()> task(fn);
    std::future<int64_t> result = task.get_future();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(task));
    }
    ready_.notify_one();
    return result.get();
  }

  std::thread::id id() const { return id_; }

 private:
  void loop() {
    id_ = std::this_thread::get_id();
    for (;;) {
      std::packaged_task<int64_t()> task;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return !queue_.empty(); });
        task = std::move(queue_.front());
        queue_.pop_front();
      }
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::packaged_task<int64_t()>> queue_;
  std::atomic<std::thread::id> id_{};
  std::thread thread_;
};

// Never destroyed: the thread waits for work until the process ends.
InterpreterThread& interpreterThread() {
  static auto* t = new InterpreterThread;
  return *t;
}

}  // namespace

int64_t qob_invoke_on_interpreter_thread(const std::function<int64_t()>& fn) {
  InterpreterThread& t = interpreterThread();
  if (std::this_thread::get_id() == t.id()) return fn();
  return t.run(fn);
}

std::thread::id qob_interpreter_thread_id() { return interpreterThread().id(); }
