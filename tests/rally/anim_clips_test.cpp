// The characters' clip files: every state the rally triggers exists, swings hit at their
// stroke's lead time and end by clearing the swing flag, serves hide the ball before the
// impact, lunges cost HP and the player's point clips start the next rally. A broken file
// falls back to the built-in clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Animator.h"
#include "rally/AnimationClips.h"

namespace edgeball::testing {
namespace {

// Loads the player's and the opponent's clip files and checks them twice over: as data, event by
// event, and as behaviour, by driving an Animator through triggers and flags. The parameterized
// tests run once per character and build the expected state names from the stroke kinds and sides
// below, so a new kind or side widens the checks by itself. The remaining tests edit a loaded
// controller, feed in bad JSON or load unreadable paths. The lead times in this table are compared
// with exact float equality, so a clip file must hold the same decimal values.
const std::map<std::string, float> kReady = {
    {"Block", 0.099f}, {"Cut", 0.286f}, {"Stroke", 0.11f}, {"Drive", 0.286f}, {"Smash", 0.495f}};
// Appended to a stroke kind to form a state name, for example "Cut" + "RF" gives "CutRF".
const std::vector<std::string> kSides = {"LF", "L", "R", "RF"};
// The same strings serve as bool parameters and as state names, so a movement flag and its clip
// must share a name.
const std::vector<std::string> kMoves = {"MoveR", "MoveL", "MoveRF", "MoveLF", "MoveUp", "MoveDown"};
// Trigger name and state name in one: setting "WinGame" has to lead to the state "WinGame".
const std::vector<std::string> kPoints = {"WinScore1", "WinScore2", "WinScore3", "LoseScore1",
                                          "LoseScore2", "LoseScore3", "WinGame", "LoseGame"};

// The operations each driver answers to (its event table).
const std::vector<std::string> kPlayerOperations = {
    "AllBoolFalse", "SwingRaketFalse", "HitBall", "MoveFarHpReduce", "GameRestart", "BallInvisibleWhenServe",
    "InvisibleAniBallInIdle", "SideToFront", "Side", "BodyToFront", "PlayerHeadToIdle", "HandToFist"};
// Names are matched as exact strings, so the spelling here must equal the one in the clip file.
// "GameRestart" is absent on purpose of the check: an opponent clip that fired it would fail.
const std::vector<std::string> kOpponentOperations = {
    "AllBoolFalse", "SwingRaketFalse", "HitBall", "MoveFarHpReduce", "BallInvisibleWhenServe", "InvisibleAniBallInIdle",
    "SideToFront", "Side", "BodyToFront", "OppoenentHeadToIdle", "OppoenentHeadToWin", "OpponentHeadToLose",
    "OpponentHeadToDown", "HandToFist"};

// One run of the parameterized tests. The player flag decides whether Tap swings are expected,
// which operations are known and whether point clips must fire GameRestart.
struct Side {
    const char* file;
    bool player;
};

// Reads the whole file and parses it without the built-in fallback, so a broken file shows up as a
// failure instead of being replaced. The checks are EXPECT because gtest's ASSERT macros need a
// void function; after a failure the caller still gets a controller and has to look a state up
// before using it.
AnimatorController LoadStrict(const std::string& file) {
    std::ifstream in(AnimationAssetPath(file));
    EXPECT_TRUE(in.good()) << file;
    std::ostringstream text;
    text << in.rdbuf();
    AnimatorController controller;
    std::string error;
    EXPECT_TRUE(ParseAnimatorController(text.str(), controller, error)) << file << ": " << error;
    return controller;
}

// Returns pointers into clip.events in their stored order. They stay valid only while the clip
// lives and its event vector is not changed, so callers keep the controller in a local variable.
std::vector<const AnimationEvent*> EventsNamed(const AnimationClip& clip, const std::string& function) {
    std::vector<const AnimationEvent*> found;
    for (const auto& e : clip.events)
        if (e.function == function) found.push_back(&e);
    return found;
}

// Swing name -> stroke kind name (a lunge plays as a Block).
std::map<std::string, std::string> SwingNames(bool player) {
    // The two lunges are entered by hand because their names do not follow the kind + side
    // pattern. With 5 kinds and 4 sides the opponent gets 2 + 20 = 22 names, the player 2 + 40 =
    // 42 with the Tap variants.
    std::map<std::string, std::string> names = {{"SwingLF", "Block"}, {"SwingRF", "Block"}};
    for (const auto& [kind, ready] : kReady) {
        for (const auto& side : kSides) {
            names[kind + side] = kind;
            if (player) names[kind + side + "Tap"] = kind;
        }
    }
    return names;
}

class AnimClips : public ::testing::TestWithParam<Side> {};

TEST_P(AnimClips, SwingsHitAtTheLeadTimeAndEndBySwingRaketFalse) {
    const AnimatorController c = LoadStrict(GetParam().file);
    for (const auto& [name, kind] : SwingNames(GetParam().player)) {
        SCOPED_TRACE(name);
        // ASSERT ends the test here, since at() on the next line would throw for a missing state.
        ASSERT_TRUE(c.states.count(name));
        const AnimationClip& clip = c.states.at(name);
        const auto hits = EventsNamed(clip, "HitBall");
        // Exactly one impact per swing: none would leave the ball unanswered, two would call the
        // hit operation twice.
        ASSERT_EQ(hits.size(), 1u);
        // The kind, not the state name, selects the time: "SwingLF" maps to "Block" and must hit
        // at 0.099.
        EXPECT_EQ(hits[0]->time, kReady.at(kind));
        ASSERT_FALSE(clip.events.empty());
        EXPECT_EQ(clip.events.back().function, "SwingRaketFalse");
        // The closing event sits exactly on the clip's end, so the swing flag is cleared no
        // earlier than the last moment of the swing.
        EXPECT_EQ(clip.events.back().time, clip.length);
        EXPECT_FALSE(clip.loop);
        // Both lunges must charge HP once; an ordinary swing must not charge it at all.
        const bool lunge = name == "SwingLF" || name == "SwingRF";
        EXPECT_EQ(EventsNamed(clip, "MoveFarHpReduce").size(), lunge ? 1u : 0u);
    }
}

// The racket's lead times and the built-in clips' are the ones the clip files hold.
TEST_P(AnimClips, LeadTimesReadFromTheClipsEqualTheCodes) {
    // Three sources have to agree: the clip file, the built-in table and the fallback clips. A
    // lead time changed in one place alone fails here.
    const LeadTimes fromClips = SwingLeadTimes(LoadStrict(GetParam().file));
    EXPECT_EQ(fromClips, BuiltInLeadTimes());
    EXPECT_EQ(SwingLeadTimes(FallbackAnimatorController(GetParam().player)), BuiltInLeadTimes());
    // Slot 0 belongs to no stroke kind and stays 0; the others follow in the order Block, Cut,
    // Stroke, Drive, Smash. The extra parentheses keep the macro from splitting the braced list at
    // its commas.
    EXPECT_EQ(fromClips, (LeadTimes{0.0f, kReady.at("Block"), kReady.at("Cut"), kReady.at("Stroke"), kReady.at("Drive"),
                                    kReady.at("Smash")}));
}

TEST_P(AnimClips, ServeHidesTheBallBeforeItsImpactAndPointClipsEndRight) {
    const AnimatorController c = LoadStrict(GetParam().file);
    ASSERT_TRUE(c.states.count("Serve"));
    const AnimationClip& serve = c.states.at("Serve");
    const auto hide = EventsNamed(serve, "BallInvisibleWhenServe");
    const auto hit = EventsNamed(serve, "HitBall");
    ASSERT_EQ(hide.size(), 1u);
    ASSERT_EQ(hit.size(), 1u);
    // Strictly earlier: hiding the ball at the very time of the impact would not pass.
    EXPECT_LT(hide[0]->time, hit[0]->time);
    EXPECT_EQ(serve.events.back().function, "SwingRaketFalse");

    for (const auto& name : kPoints) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(c.states.count(name));
        const AnimationClip& clip = c.states.at(name);
        const auto restart = EventsNamed(clip, "GameRestart");
        // Only the player's machine moves the game on; a second call would reset twice.
        ASSERT_EQ(restart.size(), GetParam().player ? 1u : 0u);
        if (GetParam().player) {
            // The restart must be the last event and lie on the clip's end, so the point animation
            // plays out before the next rally begins.
            EXPECT_EQ(clip.events.back().function, "GameRestart");
            EXPECT_EQ(restart[0]->time, clip.length);
        }
    }
}

TEST_P(AnimClips, EveryEventNamesAnOperationOfItsDriver) {
    const AnimatorController c = LoadStrict(GetParam().file);
    // Both branches are const vectors of the same type, so the reference binds to the chosen list
    // without a copy.
    const auto& known = GetParam().player ? kPlayerOperations : kOpponentOperations;
    for (const auto& [name, clip] : c.states) {
        for (const auto& e : clip.events)
            EXPECT_NE(std::find(known.begin(), known.end(), e.function), known.end()) << name << ": " << e.function;
    }
}

TEST_P(AnimClips, EveryTriggerAndFlagReachesItsState) {
    const AnimatorController c = LoadStrict(GetParam().file);
    std::vector<std::pair<std::string, std::string>> triggers;  // trigger -> state
    for (const char* s : {"Idle", "ServeIdle", "ChallengeIdle"}) triggers.emplace_back(s, s);
    for (const auto& s : kPoints) triggers.emplace_back(s, s);
    for (const auto& [name, kind] : SwingNames(GetParam().player)) triggers.emplace_back(name, name);
    for (const auto& [trigger, state] : triggers) {
        // The triggers have to work from rest, from a movement clip and from the serve pose alike.
        for (const char* from : {"Idle", "MoveLF", "ServeIdle"}) {
            // A new Animator for each pair keeps a trigger or state left from the previous pair
            // out of the result.
            Animator a;
            a.controller = &c;
            a.Play(from);
            a.SetTrigger(trigger);
            // A step of zero seconds must already take the transition, with no clip time passing.
            a.Update(0.0f);
            EXPECT_EQ(a.CurrentClipName(), state) << trigger << " from " << from;
        }
    }
    // The serve starts from the resting poses.
    for (const char* from : {"ServeIdle", "Idle"}) {
        Animator a;
        a.controller = &c;
        a.Play(from);
        a.SetTrigger("Serve");
        a.Update(0.0f);
        EXPECT_EQ(a.CurrentClipName(), "Serve") << from;
    }
    // One movement flag at a time moves the figure; with none it rests.
    for (const auto& flag : kMoves) {
        Animator a;
        a.controller = &c;
        a.Play("Idle");
        for (const auto& other : kMoves) {
            // Exactly one flag is true after this loop. The old flag drops in the same step as the
            // new one rises, so after the first move the figure must go straight from one movement
            // clip to the next, for example from MoveR to MoveL.
            for (const auto& f : kMoves) a.SetBool(f, f == other);
            a.Update(0.02f);
            EXPECT_EQ(a.CurrentClipName(), other) << "to " << other;
        }
        for (const auto& f : kMoves) a.SetBool(f, false);
        a.Update(0.02f);
        EXPECT_EQ(a.CurrentClipName(), "Idle") << flag;
    }
    // Clips that end go back to rest.
    Animator a;
    a.controller = &c;
    a.Play("StrokeR");
    // 30 steps of 1/60 s make half a second, in which StrokeR must finish and return to Idle
    // without a trigger.
    for (int i = 0; i < 30; ++i) a.Update(1.0f / 60.0f);
    EXPECT_EQ(a.CurrentClipName(), "Idle");
}

// The last argument supplies the test name suffix. gtest needs unique names, so a third entry
// would need more than the player flag to tell it apart.
INSTANTIATE_TEST_SUITE_P(BothCharacters, AnimClips,
                         ::testing::Values(Side{"player.json", true}, Side{"opponent.json", false}),
                         [](const auto& testCase) { return testCase.param.player ? std::string("Player") : std::string("Opponent"); });

TEST(AnimClipFiles, LeadTimesFollowTheClipAndKeepTheBuiltInTimeWithoutOne) {
    AnimatorController clips = LoadStrict("player.json");
    // Only the loaded copy is edited, and only CutL: the other Cut clips keep 0.286, yet the time
    // for the whole kind must become 0.25.
    for (AnimationEvent& e : clips.states.at("CutL").events)
        if (e.function == "HitBall") e.time = 0.25f;
    // With this state gone there is no event to read, so Smash must take the built-in time.
    clips.states.erase("SmashL");
    const LeadTimes times = SwingLeadTimes(clips);
    EXPECT_EQ(times[kCut], 0.25f);
    EXPECT_EQ(times[kSmash], BuiltInLeadTimes()[kSmash]);
    EXPECT_EQ(times[kBlock], BuiltInLeadTimes()[kBlock]);
}

// --- Broken files -----------------------------------------------------------------------

TEST(AnimClipFiles, MalformedControllersAreRejectedWithAReason) {
    struct Case {
        const char* name;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"not an object", "[1, 2]"},
        {"no default state", R"({"states": [{"name": "Idle", "length": 1}]})"},
        {"default state missing", R"({"defaultState": "Run", "states": [{"name": "Idle", "length": 1}]})"},
        {"zero length", R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 0}]})"},
        {"length is text", R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": "1"}]})"},
        {"event past the end",
         R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "events": [{"time": 1.5, "function": "HitBall"}]}]})"},
        {"event without a function",
         R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "events": [{"time": 0.5}]}]})"},
        {"state twice", R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 1}, {"name": "Idle", "length": 2}]})"},
        {"transition to nowhere",
         R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 1}], "transitions": [{"from": "Any", "to": "Run"}]})"},
        {"unknown condition kind",
         R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 1}, {"name": "Run", "length": 1}],
             "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"kind": "Maybe", "parameter": "Go"}]}]})"},
        {"negative frame",
         R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "frames": [{"time": 0, "part": "Head", "frame": -1}]}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing without exceptions proves that the text is well-formed JSON, so the rejection
        // below has to come from the controller's own rules and not from a syntax error.
        ASSERT_FALSE(nlohmann::json::parse(c.text, nullptr, false).is_discarded());
        AnimatorController out;
        // A marker value: a rejected text must leave the caller's controller as it was, even if
        // the error is found late.
        out.defaultState = "untouched";
        std::string error;
        EXPECT_FALSE(ParseAnimatorController(c.text, out, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.defaultState, "untouched");
    }
}

TEST(AnimClipFiles, UnreadableFilesFallBackToClipsThatKeepARallyGoing) {
    const auto dir = std::filesystem::temp_directory_path() / "edgeball_anim_test";
    std::filesystem::create_directories(dir);
    const auto broken = dir / "broken.json";
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before it is loaded.
    std::ofstream(broken) << "{\"defaultState\": \"Idle\", \"states\": [";
    for (const std::string& path : {broken.string(), (dir / "missing.json").string()}) {
        SCOPED_TRACE(path);
        for (bool player : {true, false}) {
            const AnimatorController c = LoadAnimatorController(path, player);
            ASSERT_TRUE(c.states.count(c.defaultState));
            // A stroke swing still hits at its lead time and ends; the serve still hits.
            Animator a;
            a.controller = &c;
            std::vector<std::pair<std::string, float>> fired;
            float clock = 0.0f;
            // Both captures are references: the event is stamped with the clock of the current
            // step, which the loops advance before they call Update.
            a.onEvent = [&](const AnimationEvent& e) { fired.emplace_back(e.function, clock); };
            a.Update(0.0f);
            // Used for both characters, so the opponent's fallback must answer a Tap trigger too,
            // although its clip file is not required to.
            a.SetTrigger("SmashLTap");
            a.Update(0.0f);
            // Long enough for the slowest swing (Smash) to play out.
            for (int i = 0; i < 100; ++i) {
                clock += 0.01f;
                a.Update(0.01f);
            }
            // Gives the time of the first event with that name, or -1 if it did not fire.
            auto at = [&](const std::string& f) {
                for (const auto& [name, t] : fired)
                    if (name == f) return t;
                return -1.0f;
            };
            // The step is 0.01 s, so an event at 0.495 is seen at about 0.50. The tolerance is one
            // step plus rounding.
            EXPECT_NEAR(at("HitBall"), 0.495f, 0.011f);
            EXPECT_GT(at("SwingRaketFalse"), at("HitBall"));
            EXPECT_EQ(a.CurrentClipName(), c.defaultState);

            // Without this, at() would find the events of the smash before those of the serve.
            fired.clear();
            clock = 0.0f;
            a.SetTrigger("Serve");
            for (int i = 0; i < 100; ++i) {
                clock += 0.01f;
                a.Update(0.01f);
            }
            // Needed beside the next check, because the -1 of a missing event would also count as
            // earlier than the hit.
            EXPECT_GE(at("BallInvisibleWhenServe"), 0.0f);
            EXPECT_LT(at("BallInvisibleWhenServe"), at("HitBall"));
            EXPECT_GT(at("SwingRaketFalse"), at("HitBall"));

            a.SetTrigger("WinScore2");
            a.Update(0.0f);
            fired.clear();
            for (int i = 0; i < 300; ++i) a.Update(0.01f);
            // The clock stands still during these 3 seconds, so only whether the event fired
            // matters: it must for the player and must not for the opponent.
            EXPECT_EQ(at("GameRestart") >= 0.0f, player);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace edgeball::testing
