#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/World.h"

namespace edgeball {
namespace {

class Probe : public Behaviour {
public:
    explicit Probe(World& w) : Behaviour(w, "Probe") {}
    std::vector<std::string> log;
};

struct ScaleCase {
    float timeScale;
    int framesUntilFired;  // -1: never within 200 frames
};

class SchedulerTimeScale : public ::testing::TestWithParam<ScaleCase> {};

// A 1-second delayed call at 60 fps waits 60 frames, 30 at double speed, forever when stopped.
TEST_P(SchedulerTimeScale, DelayedCallFollowsGameTime) {
    World world(Services{});
    Probe& probe = world.Create<Probe>();
    world.Step(1.0f / 60.0f);
    world.time.timeScale = GetParam().timeScale;
    probe.Invoke("Serve", 1.0f, [&] { probe.log.push_back("Serve"); });
    int fired = -1;
    for (int frame = 1; frame <= 200 && fired < 0; ++frame) {
        world.Step(1.0f / 60.0f);
        if (!probe.log.empty()) fired = frame;
    }
    if (GetParam().framesUntilFired < 0) {
        EXPECT_EQ(fired, -1);
    } else {
        EXPECT_NEAR(fired, GetParam().framesUntilFired, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, SchedulerTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 60}, ScaleCase{2.0f, 30}, ScaleCase{0.0f, -1}));

TEST(Scheduler, ReArmingByNameReplacesTheEarlierCall) {
    Scheduler s;
    int a = 0, b = 0;
    int key = 0;
    s.Invoke(&key, "next", 1.0f, [&] { ++a; });
    s.Invoke(&key, "next", 2.0f, [&] { ++b; });
    s.RunDue(1.5);
    EXPECT_EQ(a + b, 0);
    s.RunDue(2.0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(Scheduler, CancelByNameLeavesOtherNamesAndTargets) {
    Scheduler s;
    int target1 = 0, target2 = 0;
    std::vector<std::string> fired;
    s.Invoke(&target1, "x", 1.0f, [&] { fired.push_back("1x"); });
    s.Invoke(&target1, "y", 1.0f, [&] { fired.push_back("1y"); });
    s.Invoke(&target2, "x", 1.0f, [&] { fired.push_back("2x"); });
    s.Cancel(&target1, "x");
    EXPECT_FALSE(s.IsScheduled(&target1, "x"));
    s.RunDue(5.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"1y", "2x"}));
}

TEST(Scheduler, RepeatingRoutineKeepsItsRhythmAcrossLongFrames) {
    Scheduler s;
    int key = 0, ticks = 0;
    s.InvokeRepeating(&key, "tick", 0.05f, 0.05f, [&] { ++ticks; });
    s.RunDue(0.26);  // one long frame: five steps are due and all run
    EXPECT_EQ(ticks, 5);
    s.RunDue(0.31);
    EXPECT_EQ(ticks, 6);
}

TEST(Scheduler, CallArmedWhileRunningWaitsForTheNextCheck) {
    Scheduler s;
    int key = 0, inner = 0;
    s.Invoke(&key, "outer", 0.0f, [&] { s.Invoke(&key, "inner", 0.0f, [&] { ++inner; }); });
    s.RunDue(0.0);
    EXPECT_EQ(inner, 0);
    s.RunDue(0.1);
    EXPECT_EQ(inner, 1);
}

// What a running routine does to its own key: the step that runs is the one that was armed,
// and what it leaves behind (nothing, a new call, its next step) is what runs after.
struct OwnKeyCase {
    const char* name;
    int action;                      // 0 repeats, 1 cancels itself, 2 cancels its target, 3 re-arms its key
    std::vector<std::string> fired;  // over three due checks, 1 s apart
};

class SchedulerOwnKey : public ::testing::TestWithParam<OwnKeyCase> {};

TEST_P(SchedulerOwnKey, RoutineChangingItsOwnKeyRunsWhatItLeft) {
    Scheduler s;
    int key = 0;
    std::vector<std::string> fired;
    const int action = GetParam().action;
    // A long name and a capture-heavy step: neither fits in place, both must survive the run.
    const std::string name = "a routine with a rather long name";
    const std::string label(40, 'r');
    s.StartRoutine(&key, name, 1.0f, [&, label, action] {
        fired.push_back(label.substr(0, 1));
        if (action == 1) s.Cancel(&key, name);
        if (action == 2) s.CancelAll(&key);
        if (action == 3) s.Invoke(&key, name, 1.0f, [&] { fired.push_back("new"); });
        return 1.0f;
    });
    for (double now : {1.0, 2.0, 3.0}) s.RunDue(now);
    EXPECT_EQ(fired, GetParam().fired);
    EXPECT_EQ(s.IsScheduled(&key, name), action == 0);
}

INSTANTIATE_TEST_SUITE_P(Actions, SchedulerOwnKey,
                         ::testing::Values(OwnKeyCase{"repeats", 0, {"r", "r", "r"}},
                                           OwnKeyCase{"cancels_itself", 1, {"r"}},
                                           OwnKeyCase{"cancels_its_target", 2, {"r"}},
                                           OwnKeyCase{"rearms_its_key", 3, {"r", "new"}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Scheduler, RemovedObjectsLoseTheirCalls) {
    World world(Services{});
    Probe& probe = world.Create<Probe>();
    int fired = 0;
    probe.Invoke("later", 0.1f, [&] { ++fired; });
    world.DestroyNow(probe);
    for (int i = 0; i < 20; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(fired, 0);
}

TEST(World, SceneLoadRemovesSceneObjectsButKeepsSurvivors) {
    World world(Services{});
    int titleBuilt = 0, mainBuilt = 0;
    world.RegisterScene("Title", [&](World& w) {
        ++titleBuilt;
        w.Create<Probe>().DontDestroyOnLoad();
        w.Create<Probe>();
    });
    world.RegisterScene("Main", [&](World& w) {
        ++mainBuilt;
        w.Create<Probe>();
    });
    ASSERT_TRUE(world.LoadSceneNow("Title"));
    world.Step(0.016f);
    EXPECT_EQ(world.Behaviours().size(), 2u);
    ASSERT_TRUE(world.LoadScene("Main"));
    world.Step(0.016f);  // the change happens at the end of the frame
    world.Step(0.016f);
    EXPECT_EQ(world.ActiveScene(), "Main");
    EXPECT_EQ(world.Behaviours().size(), 2u);  // the survivor and Main's own
    EXPECT_FALSE(world.LoadScene("Nowhere"));
}

}  // namespace
}  // namespace edgeball
