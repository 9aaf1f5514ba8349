/*
 * Builds the animator state machine of clips, timed events and transitions, either from a JSON
 * file or from a built-in table. Loading parses the text strictly into a temporary controller,
 * states before transitions, and hands it over only when everything is valid; an unreadable or
 * rejected file is logged and replaced as a whole by the built-in machine. The built-in lead times
 * place the impact events of the built-in strokes and also serve as defaults when lead times are
 * read back from a controller's clips.
 */
#include "rally/AnimationClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/Paths.h"

namespace edgeball {

namespace {

using nlohmann::json;

// The swing clips' kind part, by hit kind.
constexpr const char* kSwingNames[kHitKindCount] = {"Serve", "Block", "Cut", "Stroke", "Drive", "Smash"};

// Returns false so that a parser can set the message and give up in a single return statement.
bool Fail(std::string& error, const std::string& what) {
    error = what;
    return false;
}

// A missing optional key counts as success and leaves out untouched, so the caller's default
// stands. A key that is present with the wrong type fails even when it is optional.
bool ReadNumber(const json& object, const char* key, float& out, bool required) {
    auto it = object.find(key);
    if (it == object.end()) return !required;
    if (!it->is_number()) return false;
    const double value = it->get<double>();
    if (!std::isfinite(value)) return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadBool(const json& object, const char* key, bool& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// Unlike the other readers it has no optional form: a missing key, a wrong type and an empty
// string all fail.
bool ReadString(const json& object, const char* key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return !out.empty();
}

// Only JSON integers pass, so 3.0 is refused. The range is checked on the wide value, before the
// cast to int could change it.
bool ReadInt(const json& object, const char* key, int& out, bool required) {
    auto it = object.find(key);
    if (it == object.end()) return !required;
    if (!it->is_number_integer()) return false;
    const auto value = it->get<long long>();
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

// Needs clip.name for its messages and clip.length for the bounds check, so ParseState must have
// read both first.
bool ParseEvents(const json& list, AnimationClip& clip, std::string& error) {
    if (!list.is_array()) return Fail(error, "state '" + clip.name + "': events must be a list");
    for (const json& e : list) {
        AnimationEvent event;
        if (!e.is_object() || !ReadNumber(e, "time", event.time, true) || !ReadString(e, "function", event.function) ||
            !ReadInt(e, "intParameter", event.intParameter, false))
            return Fail(error, "state '" + clip.name + "': an event needs a time and a function");
        // Both ends are allowed: an event at exactly the clip length is valid, and the built-in
        // clips use this for their closing events.
        if (event.time < 0.0f || event.time > clip.length)
            return Fail(error, "state '" + clip.name + "': event '" + event.function + "' lies outside the clip");
        clip.events.push_back(event);
    }
    // Events may stand in any order in the file. The stable sort keeps file order for equal times,
    // and SwingLeadTimes relies on time order to find the earliest hit.
    std::stable_sort(clip.events.begin(), clip.events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return true;
}

// Follows the same pattern as ParseEvents, but here the frame number is required and must not be
// negative. Keys of different parts share one list, ordered by time.
bool ParseFrames(const json& list, AnimationClip& clip, std::string& error) {
    if (!list.is_array()) return Fail(error, "state '" + clip.name + "': frames must be a list");
    for (const json& f : list) {
        SpriteFrameKey key;
        if (!f.is_object() || !ReadNumber(f, "time", key.time, true) || !ReadString(f, "part", key.part) ||
            !ReadInt(f, "frame", key.frame, true) || key.frame < 0)
            return Fail(error, "state '" + clip.name + "': a frame key needs a time, a part and a frame");
        if (key.time < 0.0f || key.time > clip.length) return Fail(error, "state '" + clip.name + "': frame key outside the clip");
        clip.frames.push_back(key);
    }
    std::stable_sort(clip.frames.begin(), clip.frames.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return true;
}

// Name and length are read first because the event and frame parsers use them. Both lists are
// optional; a state without them is still valid.
bool ParseState(const json& s, AnimatorController& out, std::string& error) {
    AnimationClip clip;
    if (!s.is_object() || !ReadString(s, "name", clip.name)) return Fail(error, "a state needs a name");
    if (!ReadNumber(s, "length", clip.length, true) || clip.length <= 0.0f)
        return Fail(error, "state '" + clip.name + "': length must be a positive number");
    if (!ReadBool(s, "loop", clip.loop)) return Fail(error, "state '" + clip.name + "': loop must be true or false");
    if (s.contains("events") && !ParseEvents(s["events"], clip, error)) return false;
    if (s.contains("frames") && !ParseFrames(s["frames"], clip, error)) return false;
    // Checked before storing, since the assignment below would silently replace the earlier state
    // of that name.
    if (out.states.count(clip.name)) return Fail(error, "state '" + clip.name + "' appears twice");
    out.states[clip.name] = std::move(clip);
    return true;
}

// Kind names must match exactly, including case. On failure out may be partly filled, so the
// caller must drop it, as ParseTransition does.
bool ParseCondition(const json& c, AnimatorCondition& out) {
    std::string kind;
    if (!c.is_object() || !ReadString(c, "kind", kind) || !ReadString(c, "parameter", out.parameter)) return false;
    if (kind == "Trigger") out.kind = AnimatorCondition::Kind::Trigger;
    else if (kind == "IfTrue") out.kind = AnimatorCondition::Kind::IfTrue;
    else if (kind == "IfFalse") out.kind = AnimatorCondition::Kind::IfFalse;
    else return false;
    return true;
}

bool ParseTransition(const json& t, AnimatorController& out, std::string& error) {
    AnimatorTransition transition;
    if (!t.is_object() || !ReadString(t, "from", transition.from) || !ReadString(t, "to", transition.to))
        return Fail(error, "a transition needs from and to");
    const std::string label = transition.from + " -> " + transition.to;
    // "Any" is a wildcard accepted only as the source. Every other name must already be in
    // out.states, which is why all states are parsed before the first transition.
    if (transition.from != "Any" && !out.states.count(transition.from)) return Fail(error, label + ": unknown state");
    if (!out.states.count(transition.to)) return Fail(error, label + ": unknown state");
    // All three settings are optional and keep the defaults of AnimatorTransition when left out;
    // only a value of the wrong type is an error.
    if (!ReadBool(t, "hasExitTime", transition.hasExitTime) || !ReadNumber(t, "exitTime", transition.exitTime, false) ||
        !ReadBool(t, "canTransitionToSelf", transition.canTransitionToSelf))
        return Fail(error, label + ": bad exit time or self flag");
    if (t.contains("conditions")) {
        if (!t["conditions"].is_array()) return Fail(error, label + ": conditions must be a list");
        for (const json& c : t["conditions"]) {
            AnimatorCondition condition;
            if (!ParseCondition(c, condition)) return Fail(error, label + ": a condition needs a kind and a parameter");
            transition.conditions.push_back(condition);
        }
    }
    out.transitions.push_back(std::move(transition));
    return true;
}

// --- The built-in machine -----------------------------------------------------------

AnimationClip Clip(std::string name, float length, bool loop, std::vector<AnimationEvent> events) {
    // The last, empty list is the frame keys: built-in clips carry timing and events but no sprite
    // frames.
    return AnimationClip{std::move(name), length, loop, std::move(events), {}};
}

// Fires on the trigger alone, without waiting for an exit time, and may re-enter the state it is
// already in, so a repeated trigger can restart the clip.
AnimatorTransition OnTrigger(const std::string& trigger, const std::string& to, const std::string& from = "Any") {
    return AnimatorTransition{from, to, {{AnimatorCondition::Kind::Trigger, trigger}}, false, 1.0f, true};
}

// Has no conditions: the exit time alone drives it, and it may not lead back into its own state.
AnimatorTransition AtEnd(const std::string& from, const std::string& to) { return AnimatorTransition{from, to, {}, true, 1.0f, false}; }

}  // namespace

// Everything is collected in a local result and moved to out at the very end, so after a failure
// out is unchanged and error holds the first problem found.
bool ParseAnimatorController(std::string_view text, AnimatorController& out, std::string& error) {
    // The last argument turns exceptions off; bad syntax then yields a discarded value, which the
    // next line tests.
    const json data = json::parse(text, nullptr, false);
    if (data.is_discarded()) return Fail(error, "the text is not valid JSON");
    AnimatorController result;
    if (!data.is_object()) return Fail(error, "the file must hold an object");
    if (!ReadString(data, "defaultState", result.defaultState)) return Fail(error, "defaultState is missing");
    if (!data.contains("states") || !data["states"].is_array() || data["states"].empty()) return Fail(error, "states are missing");
    for (const json& s : data["states"]) {
        if (!ParseState(s, result, error)) return false;
    }
    // Can only be checked once every state is known, because the default may name any of them.
    if (!result.states.count(result.defaultState)) return Fail(error, "defaultState '" + result.defaultState + "' is no state");
    if (data.contains("transitions")) {
        if (!data["transitions"].is_array()) return Fail(error, "transitions must be a list");
        for (const json& t : data["transitions"]) {
            if (!ParseTransition(t, result, error)) return false;
        }
    }
    out = std::move(result);
    return true;
}

// Always returns a usable controller. The endsPoints flag matters only for the built-in machine; a
// file that loads brings its own events and is not altered.
AnimatorController LoadAnimatorController(const std::string& path, bool endsPoints) {
    std::ifstream file(path);
    if (!file) {
        spdlog::warn("animation file {} cannot be read; using the built-in clips", path);
        return FallbackAnimatorController(endsPoints);
    }
    std::ostringstream text;
    text << file.rdbuf();
    AnimatorController controller;
    std::string error;
    if (!ParseAnimatorController(text.str(), controller, error)) {
        spdlog::warn("animation file {} rejected: {}; using the built-in clips", path, error);
        return FallbackAnimatorController(endsPoints);
    }
    return controller;
}

AnimatorController FallbackAnimatorController(bool endsPoints) {
    AnimatorController c;
    c.defaultState = "Idle";
    c.states["Idle"] = Clip("Idle", 1.0f, true, {{0.0f, "SideToFront", 0}});
    c.states["ServeIdle"] = Clip("ServeIdle", 1.0f, true, {{0.0f, "SideToFront", 0}});
    c.states["Serve"] = Clip("Serve", 0.8f, false,
                             {{0.1f, "BallInvisibleWhenServe", 0}, {0.5f, "HitBall", 0}, {0.8f, "SwingRaketFalse", 0}});
    // One clip per stroke, its impact at the stroke's lead time; lunges play as a Block.
    std::vector<std::pair<std::string, float>> kinds;
    // Starts at Block because Serve has its own clip above with a different set of events. Each
    // stroke is paired with its impact time for the loop further down.
    for (int kind = kBlock; kind < kHitKindCount; ++kind)
        kinds.emplace_back(kSwingNames[kind], BuiltInLeadTimes()[static_cast<std::size_t>(kind)]);
    // The impact at 0.099 equals Block's entry in BuiltInLeadTimes but is written out here, so a
    // change to one needs the same change to the other.
    c.states["Lunge"] = Clip("Lunge", 0.3f, false, {{0.099f, "HitBall", 0}, {0.15f, "MoveFarHpReduce", 0}, {0.3f, "SwingRaketFalse", 0}});
    std::vector<AnimationEvent> pointEnd;
    // GameRestart sits at the very end of the 1.5 second clip. Without endsPoints the clip plays
    // the same length but restarts nothing.
    if (endsPoints) pointEnd.push_back({1.5f, "GameRestart", 0});
    c.states["Point"] = Clip("Point", 1.5f, false, pointEnd);

    for (const char* name : {"Idle", "ServeIdle"}) c.transitions.push_back(OnTrigger(name, name));
    c.transitions.push_back(OnTrigger("ChallengeIdle", "Idle"));
    // The serve is the one trigger here tied to a source state: it is taken only from the two idle
    // states, so it cannot interrupt a stroke.
    for (const char* from : {"Idle", "ServeIdle"}) c.transitions.push_back(OnTrigger("Serve", "Serve", from));
    for (const auto& [kind, impact] : kinds) {
        // The clip runs 0.2 seconds past the impact. Cut, for example, hits at 0.286 and lasts
        // 0.486, where SwingRaketFalse fires on the last moment.
        c.states[kind] = Clip(kind, impact + 0.2f, false, {{impact, "HitBall", 0}, {impact + 0.2f, "SwingRaketFalse", 0}});
        // Side and tap variants have separate triggers but share one clip: CutLF, CutLFTap, CutL
        // and so on all lead to Cut. That makes eight triggers for each stroke.
        for (const char* side : {"LF", "L", "R", "RF"}) {
            c.transitions.push_back(OnTrigger(kind + side, kind));
            c.transitions.push_back(OnTrigger(kind + side + "Tap", kind));
        }
    }
    for (const char* lunge : {"SwingLF", "SwingRF"}) c.transitions.push_back(OnTrigger(lunge, "Lunge"));
    for (const char* result : {"WinScore1", "WinScore2", "WinScore3", "LoseScore1", "LoseScore2", "LoseScore3", "WinGame", "LoseGame"})
        c.transitions.push_back(OnTrigger(result, "Point"));
    // Must come after all states are added, since it walks the finished map. Every clip that does
    // not loop gets a way back to Idle; a state added below this loop would have none.
    for (const auto& [name, clip] : c.states) {
        if (!clip.loop) c.transitions.push_back(AtEnd(name, "Idle"));
    }
    return c;
}

// Indexed by hit kind, in seconds from the start of the clip to the impact. The Serve entry is 0
// and is not used by the loops here, which begin at Block. The table is static, so the returned
// reference stays valid.
const LeadTimes& BuiltInLeadTimes() {
    static constexpr LeadTimes kTimes = {0.0f, 0.099f, 0.286f, 0.11f, 0.286f, 0.495f};
    return kTimes;
}

LeadTimes SwingLeadTimes(const AnimatorController& clips) {
    LeadTimes times = BuiltInLeadTimes();
    for (int kind = kBlock; kind < kHitKindCount; ++kind) {
        // Looks for the left-side clip, such as CutL, as the measure for the kind. The built-in
        // machine names its states without a side, so nothing is found there and the built-in
        // times remain, which are the ones its clips were made from.
        auto clip = clips.states.find(std::string(kSwingNames[kind]) + "L");
        if (clip == clips.states.end()) continue;
        for (const AnimationEvent& e : clip->second.events) {
            // The first HitBall in the list decides. Parsed events are sorted by time, so this is
            // the earliest impact; a clip without one keeps the built-in value.
            if (e.function != "HitBall") continue;
            times[static_cast<std::size_t>(kind)] = e.time;
            break;
        }
    }
    return times;
}

std::string AnimationAssetPath(const std::string& fileName) { return AssetDir() + "/anim/" + fileName; }

}  // namespace edgeball
