/*
 * Keeps timed work in a pool of reusable slots and runs it against a clock the caller supplies.
 * The scheduling methods pack their callback into a Work and go through Arm, which claims or
 * re-arms the slot of a key; RunDue later picks slots by due time, then frees or reschedules each
 * from the wait its work returns. The order number stamped by Arm breaks ties and tells a slot's
 * present arming from an earlier one.
 */
#include "platform/runtime/Scheduler.h"

#include <algorithm>

namespace edgeball {

std::vector<Scheduler::Slot> Scheduler::ReadySlots() {
    std::vector<Slot> ready(kReadySlots);
    for (Slot& slot : ready) slot.name.reserve(kNameRoom);
    return ready;
}

Scheduler::Slot* Scheduler::Find(const void* target, std::string_view name) {
    for (Slot& slot : slots)
        if (slot.used && slot.target == target && slot.name == name) return &slot;
    return nullptr;
}

const Scheduler::Slot* Scheduler::Find(const void* target, std::string_view name) const {
    return const_cast<Scheduler*>(this)->Find(target, name);
}

void Scheduler::Free(Slot& slot) {
    slot.used = false;
    // Releases whatever the callbacks captured now, while the name keeps its capacity for the next
    // key.
    slot.work = Work{};
}

void Scheduler::Arm(const void* target, std::string_view name, float delay, Work work) {
    Slot* slot = Find(target, name);
    if (slot == nullptr) {
        // A free slot whose name already fits, else any free slot, else a new one.
        for (Slot& s : slots) {
            if (s.used) continue;
            if (slot == nullptr || (s.name.capacity() >= name.size() && slot->name.capacity() < name.size())) slot = &s;
        }
        if (slot == nullptr) slot = &slots.emplace_back();
        slot->used = true;
        slot->target = target;
        slot->name.assign(name);
    }
    // Inside a running step `current` is that step's due time, not the frame's: a step due at 1.00
    // but run at 1.03 that arms a delay of 0.5 gets 1.50, so chained calls do not drift.
    slot->due = current + std::max(0.0f, delay);
    slot->order = nextOrder++;
    slot->work = std::move(work);
    slot->runPass = 0;
    slot->runs = 0;
}

void Scheduler::StartRoutine(const void* target, std::string_view name, float delay, Routine step) {
    Arm(target, name, delay, Work{std::move(step), {}, -1.0f});
}

void Scheduler::Invoke(const void* target, std::string_view name, float delay, Call fn) {
    Arm(target, name, delay, Work{{}, std::move(fn), -1.0f});
}

void Scheduler::InvokeRepeating(const void* target, std::string_view name, float delay, float interval, Call fn) {
    Arm(target, name, delay, Work{{}, std::move(fn), interval});
}

void Scheduler::Cancel(const void* target, std::string_view name) {
    if (Slot* slot = Find(target, name)) Free(*slot);
}

void Scheduler::CancelAll(const void* target) {
    for (Slot& slot : slots)
        if (slot.used && slot.target == target) Free(slot);
}

bool Scheduler::IsScheduled(const void* target, std::string_view name) const { return Find(target, name) != nullptr; }

std::size_t Scheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.used; }));
}

void Scheduler::RunDue(double now) {
    // Entries armed while this runs wait for the next frame; a repeating routine that fell
    // behind (a long frame) catches up, but never more than kMaxCatchUp steps per frame.
    constexpr int kMaxCatchUp = 64;
    const std::uint64_t armedBefore = nextOrder;
    const std::uint64_t pass = ++passes;
    for (;;) {
        Slot* best = nullptr;
        for (Slot& s : slots) {
            if (!s.used || s.due > now || s.order >= armedBefore) continue;
            if (best == nullptr || s.due < best->due || (s.due == best->due && s.order < best->order)) best = &s;
        }
        if (best == nullptr) break;
        if (best->runPass != pass) best->runPass = pass, best->runs = 0;
        // Past the limit the backlog is dropped: 100 steps behind, 64 run and the key next comes
        // due just after `now`.
        if (++best->runs > kMaxCatchUp) { best->due = now + 1e-9; continue; }
        const void* target = best->target;
        runningName = best->name;
        const std::uint64_t order = best->order;
        const double due = best->due;
        // The slot stays in use meanwhile, so IsScheduled still finds the key unless the step
        // cancels it.
        Work work = std::move(best->work);  // the step may cancel or re-arm its own key
        current = due;
        float wait = work.Run();
        current = now;
        Slot* slot = Find(target, runningName);  // the step may have added slots
        // A key cancelled and armed again is found, but with a newer order; its fresh work and due
        // time must not be overwritten.
        if (slot == nullptr || slot->order != order) continue;  // cancelled or re-armed
        if (wait < 0.0f) Free(*slot);
        else {
            slot->work = std::move(work);
            // Counting from `due` keeps a steady rhythm. A zero wait lands just past `now`, or
            // this pass would pick the slot again at once.
            slot->due = wait > 0.0f ? due + wait : now + 1e-9;
        }
    }
    current = now;
}

}  // namespace edgeball
