// Copies kept for reuse: removed, they wait out of sight and out of every search; taken back,
// they are the same objects, alive again, and their behaviours start again.
#include <gtest/gtest.h>

#include "platform/runtime/World.h"

namespace edgeball {
namespace {

struct Calls {
    int starts = 0, updates = 0, destroys = 0, freed = 0;
};

// Tells removal from freeing: OnDestroy counts the first and the destructor the second. A kept
// copy that waits shows destroys 1 and freed 0. Start is counted too, since a copy taken back must
// start again.
class Effect : public Behaviour {
public:
    Effect(World& w, Calls& c) : Behaviour(w, "Effect"), calls(c) {}
    ~Effect() override { ++calls.freed; }
    void Start() override { ++calls.starts; }
    void Update() override { ++calls.updates; }
    void OnDestroy() override { ++calls.destroys; }
    Calls& calls;
};

// Only the address matters: it is the key that KeepForReuse and Reuse must share.
const char kKey = 0;

class KeptCopies : public ::testing::Test {
protected:
    // A root with a sprite and a child, and the behaviours on it.
    Node& Build(int behaviourCount = 1) {
        Node& root = world.CreateNode("Spark", NodeSpace::World);
        root.AddSprite().sprite = "spark";
        world.CreateNode("Glow", NodeSpace::World, &root);
        // Both behaviours count into the same Calls, so with two of them the numbers are sums.
        first = &world.Create<Effect>(calls);
        second = behaviourCount > 1 ? &world.Create<Effect>(calls) : nullptr;
        // The copy is registered as it stands now, root, child and behaviours; what is added to
        // the root later is not part of it. With one behaviour the second entry is null, and the
        // tests expect the copy not to wait for it.
        world.KeepForReuse(&kKey, root, {first, second});
        return root;
    }
    void Step() { world.Step(1.0f / 60.0f); }
    int SpritesDrawn() {
        DrawList list;
        world.BuildDrawList(list);
        int n = 0;
        // Glow has no sprite, so one visible copy counts exactly 1.
        for (const DrawCommand& c : list.commands) n += c.sprite == "spark" ? 1 : 0;
        return n;
    }

    World world{Services{}};
    Calls calls;
    Effect* first = nullptr;
    Effect* second = nullptr;
};

TEST_F(KeptCopies, RemovedCopyWaitsUnseenAndComesBackToStartAgain) {
    Node& root = Build();
    Node& parent = world.CreateNode("Court", NodeSpace::World);
    Step();
    EXPECT_EQ(world.Reuse(&kKey, &parent), nullptr) << "in use";
    EXPECT_EQ(SpritesDrawn(), 1);

    world.Destroy(root);
    // The root and its behaviour are removed by separate calls; the copy becomes free only when
    // both are gone.
    first->Destroy();
    Step();
    Step();
    EXPECT_EQ(world.FindNode("Spark"), nullptr);
    EXPECT_EQ(world.FindNode("Glow"), nullptr);
    EXPECT_EQ(world.Find<Effect>(), nullptr);
    EXPECT_EQ(SpritesDrawn(), 0);
    EXPECT_EQ(calls.destroys, 1) << "told once that it was removed";
    EXPECT_EQ(calls.freed, 0);
    // Taken after the removal has settled, so any later rise would mean that a waiting copy is
    // still being updated.
    const int updatesWhileWaiting = calls.updates;
    Step();
    EXPECT_EQ(calls.updates, updatesWhileWaiting);

    const World::KeptCopy* copy = world.Reuse(&kKey, &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->root, &root);
    EXPECT_EQ(copy->behaviours[0], first);
    EXPECT_EQ(root.parent(), &parent);
    EXPECT_EQ(world.FindNode("Glow"), root.Find("Glow")) << "the child comes along";
    EXPECT_EQ(world.Find<Effect>(), first);
    EXPECT_EQ(world.Reuse(&kKey, nullptr), nullptr) << "one copy, taken";
    Step();
    // One start after Build and one after the copy was taken back.
    EXPECT_EQ(calls.starts, 2);
    EXPECT_GT(calls.updates, updatesWhileWaiting);
    EXPECT_EQ(SpritesDrawn(), 1);
}

TEST_F(KeptCopies, CopyWaitsUntilEveryBehaviourOnItIsRemoved) {
    Node& root = Build(2);
    Step();
    world.Destroy(root);
    // Removes only one of the two behaviours, so Reuse must still refuse although the root is
    // already destroyed.
    first->Destroy();
    Step();
    EXPECT_EQ(world.Reuse(&kKey, nullptr), nullptr) << "its second behaviour still runs";
    second->Destroy();
    Step();
    EXPECT_NE(world.Reuse(&kKey, nullptr), nullptr);
}

TEST_F(KeptCopies, WhatComesAndGoesAroundACopyLeavesItWhole) {
    Node& court = world.CreateNode("Court", NodeSpace::World);
    Node& root = Build();
    root.SetParent(&court);
    world.CreateNode("Extra", NodeSpace::World, &root);  // added later: not part of the copy
    Step();
    // Destroys the copy's root along with its parent. Court and Extra were never registered, so
    // they are freed, and the kept root must hold no pointer to either.
    world.Destroy(court);
    first->Destroy();
    Step();
    ASSERT_NE(world.Reuse(&kKey, nullptr), nullptr);
    EXPECT_EQ(root.parent(), nullptr) << "its freed parent let go of";
    ASSERT_EQ(root.children().size(), 1u) << "the freed extra let go of";
    EXPECT_EQ(root.children()[0]->name, "Glow");
    EXPECT_EQ(world.FindNode("Extra"), nullptr);
}

TEST_F(KeptCopies, CopyMadeAheadIsPutAwayAtOnce) {
    Node& root = Build();
    // PutAway needs neither Destroy nor a step: OnDestroy has been told by the time it returns.
    // The steps that follow must not start the waiting behaviour, and the first start comes after
    // Reuse.
    world.PutAway(root);
    EXPECT_EQ(calls.destroys, 1);
    EXPECT_EQ(world.FindNode("Spark"), nullptr);
    Step();
    EXPECT_EQ(calls.starts, 0) << "never started";
    ASSERT_NE(world.Reuse(&kKey, nullptr), nullptr);
    Step();
    EXPECT_EQ(calls.starts, 1);
    // Still 1: coming back into use does not count as another removal.
    EXPECT_EQ(calls.destroys, 1);
}

TEST_F(KeptCopies, SceneLoadFreesThem) {
    world.RegisterScene("Court", [&](World&) { Build(); });
    world.RegisterScene("Title", [](World&) {});
    ASSERT_TRUE(world.LoadSceneNow("Court"));
    Step();
    // The copy is already waiting when the next scene loads, so this covers copies out of sight,
    // which no search would find.
    world.PutAway(*world.FindNode("Spark"));
    Step();
    ASSERT_TRUE(world.LoadSceneNow("Title"));
    EXPECT_EQ(calls.freed, 1);
    // OnDestroy was told by PutAway and is not told again when the copy is freed.
    EXPECT_EQ(calls.destroys, 1);
    EXPECT_EQ(world.NodeCount(), 0u);
    EXPECT_EQ(world.Reuse(&kKey, nullptr), nullptr);
}

}  // namespace
}  // namespace edgeball
