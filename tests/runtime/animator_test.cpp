/*
 * Drives an Animator by hand, one Update per frame, and checks what it reports: the current clip
 * name, the body part frames and the events sent through onEvent. Each test builds its own
 * AnimatorController and hands over only its address, so the controller is declared first and
 * outlives the animator. Triggers and booleans are set between updates, and a change of clip is
 * looked for only after the next Update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Animator.h"

namespace edgeball {
namespace {

// Swing has events at both ends of its 0.5 s and one between, so a skipped or repeated event shows
// in the count. Its way back to Idle carries no condition, and the tests expect it only once the
// last event has fired.
AnimatorController SwingController() {
    AnimatorController c;
    c.defaultState = "Idle";
    c.states["Idle"] = AnimationClip{"Idle", 1.0f, true, {}, {{0.0f, "arm", 0}}};
    c.states["Swing"] = AnimationClip{"Swing", 0.5f, false,
                                      {{0.0f, "SwingStart", 0}, {0.286f, "HitBall", 2}, {0.5f, "SwingRaketFalse", 0}},
                                      {{0.0f, "arm", 1}, {0.25f, "arm", 2}}};
    c.transitions.push_back({"Any", "Swing", {{AnimatorCondition::Kind::Trigger, "Drive"}}, false, 1.0f, false});
    c.transitions.push_back({"Swing", "Idle", {}, true, 1.0f, false});
    return c;
}

struct Fired {
    std::string name;
    float at;
};

// Steps an animator at a fixed frame time and records when each event fires.
std::vector<Fired> StepFrames(Animator& a, float frame, int frames, float& clock) {
    std::vector<Fired> fired;
    a.onEvent = [&](const AnimationEvent& e) { fired.push_back({e.function, clock}); };
    for (int i = 0; i < frames; ++i) {
        // The clock moves before Update, so an event is stamped with the end of its frame: with
        // 1/30 s frames, HitBall at 0.286 is recorded at about 0.3.
        clock += frame;
        a.Update(frame);
    }
    return fired;
}

TEST(Animator, EventsFireOnceInTheFrameThatReachesTheirTime) {
    for (float frame : {1.0f / 60.0f, 1.0f / 30.0f, 0.2f}) {
        AnimatorController c = SwingController();
        Animator a;
        a.controller = &c;
        a.Update(0.0f);
        a.SetTrigger("Drive");
        a.Update(0.0f);  // takes the transition
        ASSERT_EQ(a.CurrentClipName(), "Swing");
        float clock = 0.0f;
        // Enough frames to pass the end of the clip: 0.2 s frames give 3 + 2 = 5, or 1 s. The
        // spare frames would also reveal an event that fired twice.
        auto fired = StepFrames(a, frame, static_cast<int>(0.6f / frame) + 2, clock);
        ASSERT_EQ(fired.size(), 3u) << "frame " << frame;
        EXPECT_EQ(fired[0].name, "SwingStart");
        EXPECT_EQ(fired[1].name, "HitBall");
        // The impact fires in the first frame whose end reaches 0.286 s, even when slow.
        EXPECT_GE(fired[1].at + 1e-5f, 0.286f);
        EXPECT_LT(fired[1].at, 0.286f + frame + 1e-5f);
        EXPECT_EQ(fired[2].name, "SwingRaketFalse");
        EXPECT_EQ(a.CurrentClipName(), "Idle");
    }
}

TEST(Animator, FrameKeysSetBodyPartFrames) {
    AnimatorController c = SwingController();
    Animator a;
    a.controller = &c;
    a.Play("Swing");
    a.Update(0.1f);
    EXPECT_EQ(a.PartFrames().at("arm"), 1);
    // The time is now 0.3 s, past the arm key at 0.25, so frame 2 replaces the frame 1 set by the
    // key at 0.
    a.Update(0.2f);
    EXPECT_EQ(a.PartFrames().at("arm"), 2);
}

TEST(Animator, BooleansGateTransitions) {
    AnimatorController c;
    c.defaultState = "Idle";
    c.states["Idle"] = {"Idle", 1.0f, true, {}, {}};
    c.states["MoveL"] = {"MoveL", 1.0f, true, {}, {}};
    c.transitions.push_back({"Idle", "MoveL", {{AnimatorCondition::Kind::IfTrue, "isMoveL"}}, false, 1.0f, false});
    c.transitions.push_back({"MoveL", "Idle", {{AnimatorCondition::Kind::IfFalse, "isMoveL"}}, false, 1.0f, false});
    Animator a;
    a.controller = &c;
    // isMoveL has not been set yet, and an unset boolean must not satisfy IfTrue.
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentClipName(), "Idle");
    a.SetBool("isMoveL", true);
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentClipName(), "MoveL");
    a.SetBool("isMoveL", false);
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentClipName(), "Idle");
}

TEST(Animator, LoopingClipFiresEveryPass) {
    AnimatorController c;
    c.defaultState = "Idle";
    // Blink sits in mid clip, due at 0.25 and 0.75 s, so rounding in the sum of 60 frames cannot
    // add or lose one.
    c.states["Idle"] = {"Idle", 0.5f, true, {{0.25f, "Blink", 0}}, {}};
    Animator a;
    a.controller = &c;
    int blinks = 0;
    a.onEvent = [&](const AnimationEvent&) { ++blinks; };
    for (int i = 0; i < 60; ++i) a.Update(1.0f / 60.0f);  // one second: two passes
    EXPECT_EQ(blinks, 2);
}

}  // namespace
}  // namespace edgeball
