/*
 * Runs a state machine of sprite clips: each Update() fires the events its step passes, sets the
 * part frames for the new time, then takes at most one transition. Triggers and bools may be set
 * at any point between steps and are read when transitions are checked. Enter() is the one way
 * into a state, and the marks it leaves, enteredCount and justEntered, show when an event handler
 * has moved the machine. The controller is borrowed and must outlive its use here.
 */
#include "platform/runtime/Animator.h"

#include <algorithm>
#include <cmath>

namespace edgeball {

bool Animator::GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

const AnimationClip* Animator::CurrentClip() const {
    // Null also when the state is empty or the controller does not know it; Update() then does
    // nothing more.
    if (!controller) return nullptr;
    auto it = controller->states.find(state);
    return it == controller->states.end() ? nullptr : &it->second;
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = CurrentClip();
    // A missing or zero-length clip counts as finished, which also avoids dividing by zero.
    if (!clip || clip->length <= 0.0f) return 1.0f;
    return stateTime / clip->length;
}

// Restarts the state even if it is already playing.
void Animator::Play(const std::string& next) { Enter(next); }

void Animator::Reset() {
    state.clear();
    stateTime = 0.0f;
    justEntered = false;
    // The names stay in the list, so setting them again allocates nothing. Part frames are left as
    // they are.
    for (auto& trigger : triggers) trigger.second = false;
    for (auto& value : bools) value.second = false;
}

void Animator::RaiseTrigger(const std::string& name, bool raised) {
    for (auto& [known, set] : triggers) {
        if (known == name) {
            set = raised;
            return;
        }
    }
    // Clearing an unknown trigger adds no entry, since TriggerRaised() reports it as clear anyway.
    if (raised) triggers.emplace_back(name, true);
}

// Every trigger the controller's transitions name, known (and clear) before it is first set.
void Animator::KnowTriggers() {
    for (const AnimatorTransition& t : controller->transitions) {
        for (const AnimatorCondition& c : t.conditions) {
            if (c.kind != AnimatorCondition::Kind::Trigger) continue;
            const bool known = std::any_of(triggers.begin(), triggers.end(),
                                           [&](const auto& trigger) { return trigger.first == c.parameter; });
            if (!known) triggers.emplace_back(c.parameter, false);
        }
    }
}

bool Animator::TriggerRaised(const std::string& name) const {
    for (const auto& [known, set] : triggers)
        if (known == name) return set;
    return false;
}

void Animator::Enter(const std::string& next) {
    ++enteredCount;
    state = next;
    stateTime = 0.0f;
    justEntered = true;
    // Frames at time 0 show at once; parts the clip has no such key for keep their previous frame.
    if (const AnimationClip* clip = CurrentClip()) ApplyFrames(*clip, 0.0f);
}

void Animator::FireRange(const AnimationClip& clip, float from, float to, bool includeFrom) {
    if (!onEvent) return;
    for (const AnimationEvent& e : clip.events) {
        // The start is normally left out because the previous step ended there: an event at 0.5
        // fires in the step up to 0.5, not in the one after.
        bool after = includeFrom ? e.time >= from : e.time > from;
        if (after && e.time <= to) {
            // Copy: the handler may switch states and invalidate the clip's storage. The copy
            // reuses one buffer, unless a handler fires events of this animator again.
            const std::uint64_t before = enteredCount;
            // An outer handler still holds a reference to firing, so a nested call needs a copy of
            // its own.
            if (firingDepth > 0) {
                const AnimationEvent copy = e;
                onEvent(copy);
            } else {
                firing = e;
                ++firingDepth;
                onEvent(firing);
                --firingDepth;
            }
            // The count also reveals a switch whose justEntered flag a nested Update() has already
            // cleared.
            if (enteredCount != before || justEntered) return;  // handler moved the machine on
        }
    }
}

void Animator::ApplyFrames(const AnimationClip& clip, float t) {
    for (const SpriteFrameKey& k : clip.frames) {
        // Keys are sorted by time, so the last one at or before t wins for each part.
        if (k.time <= t) partFrames[k.part] = k.frame;
    }
}

// Only reads the triggers, so a transition that is partly met uses none up. An empty list holds.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        switch (c.kind) {
        case AnimatorCondition::Kind::Trigger: if (!TriggerRaised(c.parameter)) return false; break;
        case AnimatorCondition::Kind::IfTrue: if (!GetBool(c.parameter)) return false; break;
        case AnimatorCondition::Kind::IfFalse: if (GetBool(c.parameter)) return false; break;
        }
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        if (c.kind == AnimatorCondition::Kind::Trigger) RaiseTrigger(c.parameter, false);
    }
}

void Animator::Update(float dt) {
    if (!controller) return;
    if (state.empty()) {
        KnowTriggers();
        Enter(controller->defaultState);
    }
    const AnimationClip* clip = CurrentClip();
    if (!clip) return;

    float from = stateTime;
    float to = stateTime + dt * speed;
    bool includeFrom = justEntered;
    justEntered = false;
    if (clip->loop && clip->length > 0.0f) {
        // Fire per loop pass so every cycle's events are seen once.
        float passStart = std::floor(from / clip->length) * clip->length;
        float cursor = from;
        // Example: length 1 and a step from 0.75 to 2.25 fire three ranges in clip time: 0.75 to
        // 1, 0 to 1, and 0 to 0.25.
        while (to > passStart && clip == CurrentClip() && !justEntered) {
            float passEnd = passStart + clip->length;
            FireRange(*clip, cursor - passStart, std::fmin(to, passEnd) - passStart, includeFrom && cursor == from);
            includeFrom = true;
            if (to < passEnd) break;
            passStart = passEnd;
            cursor = passEnd;
            if (to == passEnd) break;
        }
    } else {
        FireRange(*clip, from, std::fmin(to, clip->length), includeFrom);
    }
    // The time set by Enter() must stand, and the old clip's frames must not overwrite the new
    // ones.
    if (clip != CurrentClip() || justEntered) return;  // an event changed the state
    stateTime = to;
    // Only the local time wraps. stateTime keeps growing, so an exitTime of 2 means two full
    // loops.
    float local = clip->loop && clip->length > 0.0f ? std::fmod(stateTime, clip->length) : stateTime;
    ApplyFrames(*clip, local);

    for (const AnimatorTransition& t : controller->transitions) {
        if (t.from != state && t.from != "Any") continue;
        if (t.from == "Any" && t.to == state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
        // With neither an exit time nor a condition it would fire on every step.
        if (!t.hasExitTime && t.conditions.empty()) continue;
        if (!ConditionsHold(t)) continue;
        ConsumeTriggers(t);
        Enter(t.to);
        break;
    }
}

}  // namespace edgeball
