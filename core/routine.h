#pragma once
// Routine: a stepwise routine written as a C++20 coroutine. It runs a step, waits one frame
// (co_await NextFrame()) or a number of seconds of game time (co_await WaitForSeconds(s)),
// and continues. Game time is scaled by the global time scale: a one-second wait lasts
// four real seconds in slow motion (scale 0.25).
//
//   Routine Finish::WinRoutine() {
//       co_await WaitForSeconds(1.0f);
//       man->WinReward();
//   }
//   StartRoutine(WinRoutine());
#include <cstdint>
#include <functional>
#include <utility>

#include "core/std_compat.h"

namespace cs {

enum class WaitKind { None, Frame, GameSeconds, RealSeconds, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;       // requested duration for the timed waits
    double deadline = -1;     // absolute clock value, set by the scheduler when it suspends
    uint64_t sinceFrame = 0;  // frame in which it suspended; a frame wait resumes after it
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    RoutineWait& wait() { return handle_.promise().wait; }
    void Resume() { handle_.resume(); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// co_await NextFrame(): continue in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {WaitKind::Frame, 0, -1, 0, {}}; }
    void await_resume() const noexcept {}
};

// co_await WaitForSeconds(s): continue once s seconds of game time have passed.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {WaitKind::GameSeconds, seconds, -1, 0, {}};
    }
    void await_resume() const noexcept {}
};

// co_await WaitForSecondsRealtime(s): unscaled time, for waits that must ignore slow motion.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {WaitKind::RealSeconds, seconds, -1, 0, {}};
    }
    void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): continue in the first frame in which pred() is true.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) { h.promise().wait = {WaitKind::Until, 0, -1, 0, std::move(predicate)}; }
    void await_resume() const noexcept {}
};

}  // namespace cs
