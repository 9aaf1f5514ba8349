#pragma once
// Animation state machines as data: clips with events at set times and frame-indexed
// body-part sprites, transitions on triggers, booleans and clip ends.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace edgeball {

struct AnimationEvent {
    float time = 0.0f;            // seconds from the clip's start
    std::string function;         // the operation the event calls
    int intParameter = 0;
};

// Sets a body part's sprite frame from `time` on.
struct SpriteFrameKey {
    float time = 0.0f;
    std::string part;
    int frame = 0;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;       // sorted by time
    std::vector<SpriteFrameKey> frames;       // sorted by time
};

struct AnimatorCondition {
    enum class Kind { Trigger, IfTrue, IfFalse } kind = Kind::Trigger;
    std::string parameter;
};

struct AnimatorTransition {
    std::string from;             // a state name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;     // only once the clip has played to exitTime (fraction of length)
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;
};

struct AnimatorController {
    std::string defaultState;
    std::map<std::string, AnimationClip> states;  // state name -> its clip
    std::vector<AnimatorTransition> transitions;  // checked in order; first match wins
};

class Animator {
public:
    const AnimatorController* controller = nullptr;
    float speed = 1.0f;
    // Called for every event whose time falls in the step; sees the event's clip too.
    std::function<void(const AnimationEvent&)> onEvent;

    void SetTrigger(const std::string& name) { RaiseTrigger(name, true); }
    void ResetTrigger(const std::string& name) { RaiseTrigger(name, false); }
    void SetBool(const std::string& name, bool value) { bools[name] = value; }
    bool GetBool(const std::string& name) const;
    // Jumps to a state from its start.
    void Play(const std::string& state);
    // Back to before its first step: no state entered yet, no trigger set, no bool true.
    void Reset();
    // Learns the triggers the controller's transitions name (done at the first step), so
    // that setting one later allocates nothing.
    void KnowTriggers();

    // The clip name playing on the base layer.
    const std::string& CurrentClipName() const { return state; }
    float StateTime() const { return stateTime; }
    // Normalized time: 1 at the clip's end (grows past 1 for looping clips).
    float NormalizedTime() const;
    // Current frame of each body part, as set by the clips' frame keys.
    const std::map<std::string, int>& PartFrames() const { return partFrames; }

    // Advances by dt seconds: fires events in (from, to], applies frame keys, then transitions.
    void Update(float dt);

private:
    void Enter(const std::string& next);
    void FireRange(const AnimationClip& clip, float from, float to, bool includeFrom);
    void ApplyFrames(const AnimationClip& clip, float t);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    const AnimationClip* CurrentClip() const;
    void RaiseTrigger(const std::string& name, bool raised);
    bool TriggerRaised(const std::string& name) const;

    std::string state;
    float stateTime = 0.0f;
    bool justEntered = false;
    std::uint64_t enteredCount = 0;   // states entered so far: an event handler that moves on shows here
    // Every trigger named so far and whether it is set: setting and consuming one allocates
    // nothing after its first use.
    std::vector<std::pair<std::string, bool>> triggers;
    AnimationEvent firing;            // the event being handled, copied (the handler may change clips)
    int firingDepth = 0;
    std::map<std::string, bool> bools;
    std::map<std::string, int> partFrames;
};

}  // namespace edgeball
