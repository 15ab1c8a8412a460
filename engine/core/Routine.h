#pragma once
// Timed routines as C++20 coroutines. A component starts one with
// StartRoutine; it runs at once until its first wait, then resumes on the main
// loop when its wait is over:
//
//   Engine::Routine Blink() {
//       co_await Engine::WaitSeconds(0.5f);   // scaled game time
//       co_await Engine::WaitNextFrame();
//       co_await Engine::WaitUntil([&] { return ready; });
//       co_await Fade();                       // a nested routine, to its end
//   }
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace Engine {

class RoutineScheduler;

enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, ScaledSeconds, RealSeconds, Until, While, Child };

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine;

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    double deadline = 0.0;
    std::function<bool()> condition;
    uint64_t child = 0;
    RoutineScheduler* scheduler = nullptr;
    uint64_t id = 0;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // `co_await SomeRoutine()` runs the nested routine to its end, owned by
    // the same component.
    struct ChildAwaiter {
        RoutinePromise* self;
        uint64_t childId;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<RoutinePromise>) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine child);
    template <typename A>
    A&& await_transform(A&& a) noexcept {
        return std::forward<A>(a);
    }
};

class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

inline Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

namespace detail {
template <WaitKind K>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept { h.promise().wait = K; }
    void await_resume() const noexcept {}
};
}  // namespace detail

using WaitNextFrame = detail::SimpleWait<WaitKind::NextFrame>;
using WaitEndOfFrame = detail::SimpleWait<WaitKind::EndOfFrame>;
using WaitFixedStep = detail::SimpleWait<WaitKind::FixedStep>;

// Scaled game seconds: stands still while the time scale is 0.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

// Real seconds: go on whatever the time scale.
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

// Checked once a frame, after Update.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
        h.promise().wait = WaitKind::Until;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
        h.promise().wait = WaitKind::While;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
