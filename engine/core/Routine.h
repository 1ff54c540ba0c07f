#pragma once
// Routines: C++20 coroutines that run across frames, owned by a component.
//
//   engine::Routine Blink(Node* n) {
//       co_await engine::Wait::Seconds(0.5f);   // game time
//       co_await engine::Wait::EndOfFrame();
//   }
//   component.StartRoutine(Blink(node));
//
// A routine runs synchronously until its first wait. Waits resume after the
// frame tick (seconds, real seconds, next frame, condition) or at the end of
// the frame (EndOfFrame), never in the frame in which they began, except
// EndOfFrame, which resumes at the end of the current frame.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct RoutineChildAwaiter;

enum class WaitKind { NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, Routine };

struct WaitState {
    WaitKind kind = WaitKind::NextFrame;
    double until = 0.0;  // game or real time to resume at
    std::function<bool()> condition;
    std::shared_ptr<bool> childDone;
    int64_t frame = 0;  // frame in which the wait began
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    HandleType Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

    // co_await on a routine inside another routine starts it (with the same
    // owner) and waits until it has finished.
    RoutineChildAwaiter operator co_await() &&;

private:
    HandleType handle;
};

struct RoutineChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::HandleType parent);
    void await_resume() const noexcept {}
};

inline RoutineChildAwaiter Routine::operator co_await() && {
    return RoutineChildAwaiter{std::move(*this)};
}

namespace Wait {

struct Awaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h);
    void await_resume() const noexcept {}
};

// Game seconds (stand still while the time scale is 0).
Awaiter Seconds(float seconds);
// Real seconds (go on while the time scale is 0).
Awaiter RealSeconds(float seconds);
Awaiter NextFrame();
Awaiter EndOfFrame();
// Checked once a frame, after the frame tick.
Awaiter Until(std::function<bool()> condition);
Awaiter While(std::function<bool()> condition);

}  // namespace Wait

}  // namespace engine
