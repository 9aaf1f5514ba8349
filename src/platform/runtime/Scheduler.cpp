#include "platform/runtime/Scheduler.h"

#include <algorithm>

namespace edgeball {

void Scheduler::StartRoutine(const void* target, const std::string& name, float delay, Routine step) {
    Entry entry{current + std::max(0.0f, delay), nextOrder++, std::move(step)};
    auto it = entries.find(KeyLess::View{target, name});
    if (it != entries.end()) it->second = std::move(entry);
    else entries.emplace(Key{target, name}, std::move(entry));
}

void Scheduler::Invoke(const void* target, const std::string& name, float delay, std::function<void()> fn) {
    StartRoutine(target, name, delay, [fn = std::move(fn)]() { fn(); return -1.0f; });
}

void Scheduler::InvokeRepeating(const void* target, const std::string& name, float delay, float interval,
                                std::function<void()> fn) {
    StartRoutine(target, name, delay, [fn = std::move(fn), interval]() { fn(); return interval; });
}

void Scheduler::Cancel(const void* target, const std::string& name) {
    auto it = entries.find(KeyLess::View{target, name});
    if (it != entries.end()) entries.erase(it);
}

void Scheduler::CancelAll(const void* target) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->first.target == target) it = entries.erase(it);
        else ++it;
    }
}

bool Scheduler::IsScheduled(const void* target, const std::string& name) const {
    return entries.find(KeyLess::View{target, name}) != entries.end();
}

void Scheduler::RunDue(double now) {
    // Entries armed while this runs wait for the next frame; a repeating routine that fell
    // behind (a long frame) catches up, but never more than kMaxCatchUp steps per frame.
    constexpr int kMaxCatchUp = 64;
    const std::uint64_t armedBefore = nextOrder;
    const std::uint64_t pass = ++passes;
    for (;;) {
        auto best = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const Entry& e = it->second;
            if (e.due > now || e.order >= armedBefore) continue;
            if (best == entries.end() || e.due < best->second.due ||
                (e.due == best->second.due && e.order < best->second.order)) best = it;
        }
        if (best == entries.end()) break;
        Entry& entry = best->second;
        if (entry.runPass != pass) entry.runPass = pass, entry.runs = 0;
        if (++entry.runs > kMaxCatchUp) { entry.due = now + 1e-9; continue; }
        const void* target = best->first.target;
        runningName = best->first.name;
        const std::uint64_t order = entry.order;
        const double due = entry.due;
        Routine step = std::move(entry.step);  // the step may cancel or re-arm its own key
        current = due;
        float wait = step();
        current = now;
        auto it = entries.find(KeyLess::View{target, runningName});
        if (it == entries.end() || it->second.order != order) continue;  // cancelled or re-armed
        if (wait < 0.0f) entries.erase(it);
        else {
            it->second.step = std::move(step);
            it->second.due = wait > 0.0f ? due + wait : now + 1e-9;
        }
    }
    current = now;
}

}  // namespace edgeball
