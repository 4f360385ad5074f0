// Waiting routines. A routine is a C++ coroutine returning `Coroutine` that yields what it waits
// for:
//     co_yield NextFrame{};            // resume in the next frame
//     co_yield WaitForSeconds{0.1f};   // after 0.1 s of game time
//     co_yield WaitForEndOfFrame{};    // at the end of this frame, after rendering
//     co_yield WaitUntil{[&] { return ready; }};  // checked once a frame
// Routines are started with MonoBehaviour::StartCoroutine, run at once up to their first yield,
// and are resumed by the engine in its frame order. Write them as member functions of the owning
// behaviour (never as capturing lambdas): the routine ends with its owner.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace engine {

struct NextFrame {};
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

using YieldInstruction = std::variant<NextFrame, WaitForSeconds, WaitForEndOfFrame, WaitUntil>;
using CoroutineId = uint64_t;

class Coroutine {
public:
    struct promise_type {
        YieldInstruction current;
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        template <class W>
        std::suspend_always yield_value(W wait) {
            current = YieldInstruction(std::move(wait));
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // Runs the routine to its next yield; rethrows what escaped the routine.
    void Resume() {
        handle_.resume();
        if (handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, {}));
    }
    const YieldInstruction& Current() const { return handle_.promise().current; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace engine
