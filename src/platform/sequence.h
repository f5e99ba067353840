// Timed sequences: C++20 coroutines that start eagerly inside the call that
// creates them and suspend on `co_await wait(seconds)`. The world resumes
// them in the order they were started and destroys them with their owner.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace sr {

class Sequence {
public:
    struct promise_type {
        double resume_at = 0;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    double resume_at() const { return h_ ? h_.promise().resume_at : 0; }
    // Runs the next step. Returns the error the step threw, if any.
    std::exception_ptr resume() {
        h_.resume();
        return std::exchange(h_.promise().error, nullptr);
    }
    std::exception_ptr take_error() { return h_ ? std::exchange(h_.promise().error, nullptr) : nullptr; }
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

private:
    Handle h_;
};

// A started sequence as the script that started it sees it: running() from
// its start until it ends, is cancelled, or its object is on its way out.
// A script guards against a second run with it: `if (check_.running()) return;`.
class Task {
public:
    Task() = default;
    bool running() const;

private:
    friend class World;
    Task(std::shared_ptr<const bool> alive, const class Script* owner) : alive_(std::move(alive)), owner_(owner) {}
    std::shared_ptr<const bool> alive_;
    const class Script* owner_ = nullptr;
};

// What `co_await wait(s)` suspends on: the deadline in world time.
struct WaitUntil {
    double deadline;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().resume_at = deadline; }
    void await_resume() const noexcept {}
};

}  // namespace sr
