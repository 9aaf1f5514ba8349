#include "platform/runtime/Scheduler.h"

#include <algorithm>

namespace edgeball {

void Scheduler::StartRoutine(const void* target, const std::string& name, float delay, Routine step) {
    entries[Key{target, name}] = Entry{current + std::max(0.0f, delay), nextOrder++, std::move(step)};
}

void Scheduler::Invoke(const void* target, const std::string& name, float delay, std::function<void()> fn) {
    StartRoutine(target, name, delay, [fn = std::move(fn)]() { fn(); return -1.0f; });
}

void Scheduler::InvokeRepeating(const void* target, const std::string& name, float delay, float interval,
                                std::function<void()> fn) {
    StartRoutine(target, name, delay, [fn = std::move(fn), interval]() { fn(); return interval; });
}

void Scheduler::Cancel(const void* target, const std::string& name) { entries.erase(Key{target, name}); }

void Scheduler::CancelAll(const void* target) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->first.target == target) it = entries.erase(it);
        else ++it;
    }
}

bool Scheduler::IsScheduled(const void* target, const std::string& name) const {
    return entries.count(Key{target, name}) > 0;
}

void Scheduler::RunDue(double now) {
    // Entries armed while this runs wait for the next frame; a repeating routine that fell
    // behind (a long frame) catches up, but never more than kMaxCatchUp steps per frame.
    constexpr int kMaxCatchUp = 64;
    const std::uint64_t armedBefore = nextOrder;
    std::map<Key, int> runs;
    for (;;) {
        auto best = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const Entry& e = it->second;
            if (e.due > now || e.order >= armedBefore) continue;
            if (best == entries.end() || e.due < best->second.due ||
                (e.due == best->second.due && e.order < best->second.order)) best = it;
        }
        if (best == entries.end()) break;
        Key key = best->first;
        const std::uint64_t order = best->second.order;
        const double due = best->second.due;
        if (++runs[key] > kMaxCatchUp) { best->second.due = now + 1e-9; continue; }
        Routine step = best->second.step;  // the step may cancel or re-arm its own key
        current = due;
        float wait = step();
        current = now;
        auto it = entries.find(key);
        if (it == entries.end() || it->second.order != order) continue;  // cancelled or re-armed
        if (wait < 0.0f) entries.erase(it);
        else it->second.due = wait > 0.0f ? due + wait : now + 1e-9;
    }
    current = now;
}

}  // namespace edgeball
