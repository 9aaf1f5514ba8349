#pragma once
// Delayed calls and timed routines on game time, keyed by (target, name): scheduling the
// same key again re-arms it, cancelling by key or by target removes it. Calls become due
// in time order; a call scheduled while others run waits for the next frame.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace edgeball {

class Scheduler {
public:
    // A routine step returns the seconds to wait before its next step, or a negative
    // number to finish.
    using Routine = std::function<float()>;
    using Call = std::function<void()>;

    // Calls fn once after `delay` game seconds (0: at the next due check).
    void Invoke(const void* target, std::string_view name, float delay, Call fn);
    // Calls fn after `delay` and then every `interval` game seconds until cancelled.
    void InvokeRepeating(const void* target, std::string_view name, float delay, float interval, Call fn);
    // Starts a routine whose first step runs after `delay` (a coroutine with waits).
    void StartRoutine(const void* target, std::string_view name, float delay, Routine step);

    void Cancel(const void* target, std::string_view name);
    void CancelAll(const void* target);
    bool IsScheduled(const void* target, std::string_view name) const;

    // Runs everything due at or before `now` (game seconds).
    void RunDue(double now);
    void SetNow(double now) { current = now; }
    double Now() const { return current; }
    std::size_t Count() const;

private:
    // What runs when an entry is due: a call (once, or every `interval` seconds) or a routine step.
    struct Work {
        Routine step;
        Call call;
        float interval = -1.0f;   // calls: negative runs once
        float Run() {
            if (!call) return step();
            call();
            return interval;
        }
    };
    // One scheduled key. Slots stay when their entry ends and take the next key armed, so
    // that arming and cancelling again and again allocates nothing once the slots exist.
    struct Slot {
        bool used = false;
        const void* target = nullptr;
        std::string name;
        double due = 0.0;
        std::uint64_t order = 0;   // generation: a re-armed key invalidates its old runs
        Work work;
        std::uint64_t runPass = 0; // the RunDue call that counted `runs`
        int runs = 0;              // steps run by that call
    };
    void Arm(const void* target, std::string_view name, float delay, Work work);
    Slot* Find(const void* target, std::string_view name);
    const Slot* Find(const void* target, std::string_view name) const;
    static void Free(Slot& slot);

    // Made up front: a rally's many short calls find a slot whose name fits.
    static constexpr std::size_t kReadySlots = 64;
    static constexpr std::size_t kNameRoom = 31;
    std::vector<Slot> slots = ReadySlots();
    static std::vector<Slot> ReadySlots();
    double current = 0.0;
    std::uint64_t nextOrder = 1;
    std::uint64_t passes = 0;
    std::string runningName;   // the key of the running step, kept without a fresh allocation
};

}  // namespace edgeball
