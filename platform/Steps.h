#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace velkotvar::platform {

// Opens a message and returns at once; calls `closed` later, once the user has closed it.
using OpenMessageFn = std::function<void(const std::string& text, std::function<void()> closed)>;

// Steps that may wait for the user between them: a coroutine that pauses at each co_await of
// Message() and goes on when the message is closed. Nothing waits in a nested event loop, so a
// web page needs no means of suspending its whole stack, and the window's events (timer ticks
// among them) are handled as usual meanwhile. It starts when Start is called, and its end, or
// the exception that ended it, is handed to the function given to Start.
class Steps {
 public:
  using Done = std::function<void(std::exception_ptr error)>;

  struct promise_type {
    Done done;
    std::exception_ptr error;

    Steps get_return_object() {
      return Steps(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Finish {
        bool await_ready() noexcept { return false; }
        // The frame goes before `done` runs: done may start new steps of its own.
        void await_suspend(std::coroutine_handle<promise_type> handle) noexcept {
          Done report = std::move(handle.promise().done);
          const std::exception_ptr ending = handle.promise().error;
          handle.destroy();
          if (report) report(ending);
        }
        void await_resume() noexcept {}
      };
      return Finish{};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Steps(Steps&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Steps& operator=(Steps&&) = delete;
  ~Steps() {
    if (handle_) handle_.destroy();  // never started
  }

  // Runs up to the first message, or to the end; from then on the frame owns itself.
  void Start(Done done) && {
    auto handle = std::exchange(handle_, {});
    handle.promise().done = std::move(done);
    handle.resume();
  }

 private:
  explicit Steps(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

// co_await Message(open, text): opens the message and goes on once the user has closed it.
class Message {
 public:
  Message(const OpenMessageFn& open, std::string text) : open_(open), text_(std::move(text)) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> paused) const {
    open_(text_, [paused] { paused.resume(); });
  }
  void await_resume() const noexcept {}

 private:
  const OpenMessageFn& open_;
  std::string text_;
};

}  // namespace velkotvar::platform
