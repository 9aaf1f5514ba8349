#pragma once
// Delayed calls and timed routines on game time, keyed by (target, name): scheduling the
// same key again re-arms it, cancelling by key or by target removes it. Calls become due
// in time order; a call scheduled while others run waits for the next frame.
#include <functional>
#include <map>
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

    // Calls fn once after `delay` game seconds (0: at the next due check).
    void Invoke(const void* target, const std::string& name, float delay, std::function<void()> fn);
    // Calls fn after `delay` and then every `interval` game seconds until cancelled.
    void InvokeRepeating(const void* target, const std::string& name, float delay, float interval,
                         std::function<void()> fn);
    // Starts a routine whose first step runs after `delay` (a coroutine with waits).
    void StartRoutine(const void* target, const std::string& name, float delay, Routine step);

    void Cancel(const void* target, const std::string& name);
    void CancelAll(const void* target);
    bool IsScheduled(const void* target, const std::string& name) const;

    // Runs everything due at or before `now` (game seconds).
    void RunDue(double now);
    void SetNow(double now) { current = now; }
    double Now() const { return current; }
    std::size_t Count() const { return entries.size(); }

private:
    struct Key {
        const void* target;
        std::string name;
    };
    // Orders keys, and finds one by (target, name) without building a Key.
    struct KeyLess {
        using is_transparent = void;
        using View = std::pair<const void*, std::string_view>;
        static View Of(const Key& k) { return {k.target, k.name}; }
        static View Of(const View& v) { return v; }
        template <class A, class B> bool operator()(const A& a, const B& b) const { return Of(a) < Of(b); }
    };
    struct Entry {
        double due = 0.0;
        std::uint64_t order = 0;   // generation: a re-armed key invalidates its old runs
        Routine step;
        std::uint64_t runPass = 0; // the RunDue call that counted `runs`
        int runs = 0;              // steps run by that call
    };
    std::map<Key, Entry, KeyLess> entries;
    double current = 0.0;
    std::uint64_t nextOrder = 1;
    std::uint64_t passes = 0;
    std::string runningName;   // the key of the running step, kept without a fresh allocation
};

}  // namespace edgeball
