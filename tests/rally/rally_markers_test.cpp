// The rally's markers and floating texts on the whole main scene, with a text table whose
// entry i reads "t<i>" so that every shown entry can be told apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "match/main_scene_fixture.h"
#include "platform/runtime/Node.h"
#include "progression/AbilityManager.h"
#include "rally/RallyMarkers.h"
#include "rally/RaketControll.h"
#include "text/LanguageManager.h"

namespace edgeball::testing {
namespace {

// Two lines come before the numbered rows: the column codes and the language names.
// NumberedTable(2) ends with "k0\tt0" and "k1\tt1", so the Korean column reads k<i> and a text
// shown in the wrong language stands out.
std::string NumberedTable(int rows) {
    std::string tsv = "ko\ten\n한국어\tEnglish";
    for (int i = 0; i < rows; ++i) tsv += "\nk" + std::to_string(i) + "\tt" + std::to_string(i);
    return tsv;
}

class MarkerTest : public MainSceneTest {
protected:
    // The table is filled and announced before Load(), so the scene starts with the numbered texts
    // already there. A table that fails to parse stops the test here.
    void SetUp() override {
        MainSceneTest::SetUp();
        // Language 1 is the second column, the one holding t<i>.
        texts.currentLanguage = [] { return 1; };
        texts.Register();
        ASSERT_TRUE(texts.SetLangList(NumberedTable(300)));
        texts.LocalizeChanged();
        Load();
    }

    // Counts live behaviours, and knows just two names: any other name gives 0. A DecisionFrame
    // counts only while its node is active, since it stays hidden until it starts. An HpMentalText
    // counts as long as it is not dead.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& b : world->Behaviours()) {
            if (b->dead) continue;
            if (name == "DecisionFrame") {
                if (auto* f = dynamic_cast<DecisionFrameManager*>(b.get()); f && f->node.activeSelf()) ++n;
            } else if (auto* m = dynamic_cast<HpMentalTextManager*>(b.get()); m && name == "HpMentalText") {
                ++n;
            }
        }
        return n;
    }

    // Texts come in the order of the world's behaviour list. The tests compare the whole vector,
    // so an extra text or a changed order fails as much as a wrong number.
    std::vector<std::string> MentalTexts() const {
        std::vector<std::string> shown;
        for (const auto& b : world->Behaviours()) {
            auto* m = dynamic_cast<HpMentalTextManager*>(b.get());
            if (m && !m->dead && m->HpMentalText) shown.push_back(m->HpMentalText->text);
        }
        return shown;
    }

    LanguageManager texts;
};

// --- Landing and out markers -------------------------------------------------------------

TEST_F(MarkerTest, LandingMarkerFadesOutInOneSecond) {
    // The fade is sampled at half a second, where alpha should be near 0.5, and again after 0.52
    // seconds more, just past the full second, when the node itself must be gone.
    Node& marker = world->Spawn(ball->LandingPoint, {0.5f, 1.0f});
    Frames(1);
    Seconds(0.5f);
    ASSERT_NE(world->FindNode("LandingPoint"), nullptr);
    EXPECT_NEAR(marker.sprite->color.a, 0.5f, 0.03f);
    Seconds(0.52f);
    EXPECT_EQ(world->FindNode("LandingPoint"), nullptr);
}

TEST_F(MarkerTest, HidingThePointsRemovesEveryMarkerOnTheNextFrame) {
    world->Spawn(ball->LandingPoint, {0.5f, 1.0f});
    world->Spawn(ball->OutPoint, {3.0f, 2.0f});
    // Both markers must be running before they are hidden, or their absence afterwards would prove
    // nothing.
    Frames(2);
    ASSERT_NE(world->FindNode("OutPoint"), nullptr);
    game->PointsOnOff();
    Frames(1);
    EXPECT_EQ(world->FindNode("LandingPoint"), nullptr);
    EXPECT_EQ(world->FindNode("OutPoint"), nullptr);
}

// --- Call frames ---------------------------------------------------------------------------

TEST_F(MarkerTest, OutBallThatKeepsBouncingShowsOneCallFrame) {
    StartMatch(1);
    Frames(1);
    int spawned = 0;
    auto frameTemplate = ball->DecisionFrame;
    // The wrapper counts each request for a call frame and passes it on to the real template. It
    // holds references to locals of this test, so it must not be called once the test body has
    // returned.
    ball->DecisionFrame = [&](World& w, Node* parent, int kind) -> Node& {
        ++spawned;
        return frameTemplate(w, parent, kind);
    };
    // The player's shot, aimed out beyond the far end.
    ball->transform.SetPosition({0.0f, -1.0f});
    // The shot is set up by hand: 0.2 seconds from y = -1 to y = 3, marked as going out.
    // BallDestinationUpdate() comes last so that it works on the complete flight.
    ball->isStart = true;
    ball->isServe = 0;
    ball->hit = false;
    ball->goingUp = true;
    ball->isOutBallHit = true;
    ball->targetPos = {0.5f, 3.0f};
    ball->duration = 0.2f;
    ball->arcHeight = 0.5f;
    ball->BallDestinationUpdate();

    int mostShown = 0;
    std::string call;
    // mostShown keeps the peak over all frames, because a second frame that showed briefly would
    // be missed by a count at the end. The first call text found is kept.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        mostShown = std::max(mostShown, Count("DecisionFrame"));
        if (Node* f = world->FindNode("DecisionText"); f && call.empty()) call = f->text->text;
    }
    // At least two requests with a peak of one frame shows that the later calls were held back,
    // not that they were never made.
    EXPECT_GE(spawned, 2) << "the ball landed out more than once";
    EXPECT_EQ(mostShown, 1);
    EXPECT_EQ(call, "t210");

    // The next rally may call again.
    ASSERT_EQ(Count("DecisionFrame"), 0) << "the call has played its clip";
    // Reset() opens the way for another call. The frame requested right after it has to show, and
    // isDecision is set again once it does.
    ball->Reset();
    ball->DecisionFrame(*world, ball->DecisionFrameParent, 2);
    Frames(1);
    EXPECT_EQ(Count("DecisionFrame"), 1);
    EXPECT_TRUE(ball->isDecision);
}

TEST_F(MarkerTest, CallFrameNamesTheKindAndGoesAtTheEndOfItsClip) {
    struct Case { int kind; const char* text; };
    // The kinds do not follow the order of the table: 1 reads entry 210, 2 reads 208 and 3 reads
    // 209.
    for (Case c : {Case{1, "t210"}, Case{2, "t208"}, Case{3, "t209"}}) {
        // An earlier call leaves isDecision set, which would hold back the next frame, so each
        // case clears it first.
        ball->isDecision = false;
        Node& frame = ball->DecisionFrame(*world, ball->DecisionFrameParent, c.kind);
        frame.SetPosition({9.0f, -40.0f});  // landed far out of view
        EXPECT_FALSE(frame.activeSelf()) << "hidden until it starts";
        Frames(1);
        ASSERT_TRUE(frame.activeSelf());
        // The area is widened by one unit in each direction, so a frame placed exactly on the edge
        // is not lost to rounding.
        const Rect area{DecisionFrameManager::kCallArea.center, DecisionFrameManager::kCallArea.size + Vec2{1, 1}};
        EXPECT_TRUE(area.Contains(world->camera.WorldToScreen(frame.position()))) << "shown on the court";
        EXPECT_EQ(frame.Find("DecisionText")->text->text, c.text);
        Seconds(DecisionFrameManager::kClipLength + 0.05f);
        EXPECT_EQ(Count("DecisionFrame"), 0) << c.kind;
    }
}

// --- Mental texts of the point award --------------------------------------------------------

TEST_F(MarkerTest, EdgePointReadsMinusTwentyOnce) {
    StartMatch(1);
    Frames(1);
    // An edge point turns the usual loss of 10 into 20. WinLoseFun(1) has to show that loss alone,
    // with no gain beside it.
    ball->isEdge = 3;
    ball->WinLoseFun(1);  // the opponent loses 20 mental
    Frames(1);
    EXPECT_EQ(MentalTexts(), std::vector<std::string>{"t20 -20"});
    EXPECT_EQ(ball->isEdge, 0) << "the text clears the edge state";

    // Two texts starting together: only the first shows the edge.
    ball->isEdge = 3;
    // Three texts are expected though two are spawned here: the one from the award above is still
    // up. The first new text reads -20 and clears isEdge, so the second falls back to -10.
    ball->HpMentalText(*world, ball->PlayerHpMentalTextSpawnPos, false);
    ball->HpMentalText(*world, ball->OpponentHpMentalTextSpawnPos, false);
    Frames(1);
    EXPECT_EQ(MentalTexts(), (std::vector<std::string>{"t20 -20", "t20 -20", "t20 -10"}));
}

TEST_F(MarkerTest, PointAwardShowsLossAndGain) {
    StartMatch(1);
    Frames(1);
    // This flag brings the second text, "+10"; the loss alone would leave one entry in the list.
    RaketControll::instance->isSmashAttack = true;  // the winner of a smash attack gains 10
    ball->WinLoseFun(2);
    Frames(1);
    EXPECT_EQ(MentalTexts(), (std::vector<std::string>{"t20 -10", "t20 +10"}));
    Seconds(1.3f);
    EXPECT_EQ(Count("HpMentalText"), 0) << "the pop clip removes them";
}

// A finished text is handed out again, so whatever its last pop left behind (position, alpha,
// colour) must be put back. The second use changes both parent and sign to make any leftovers
// visible.
TEST_F(MarkerTest, MentalTextShownAgainStartsAfreshInItsOwnColour) {
    Frames(1);
    Node& first = ball->HpMentalText(*world, ball->PlayerHpMentalTextSpawnPos, true);
    Node* text = first.Find("HpMentalTextText");
    ASSERT_NE(text, nullptr);
    // Read before any frame has run, while the text still stands at its starting offset.
    const Vec2 start = text->localPosition;
    Seconds(1.3f);
    ASSERT_EQ(Count("HpMentalText"), 0);

    Node& again = ball->HpMentalText(*world, ball->OpponentHpMentalTextSpawnPos, false);
    EXPECT_EQ(&again, &first) << "the copy is taken back";
    EXPECT_EQ(again.parent(), ball->OpponentHpMentalTextSpawnPos);
    Frames(1);
    EXPECT_EQ(MentalTexts(), std::vector<std::string>{"t20 -10"});
    // Red and green are compared exactly, but alpha and position only loosely, because one frame
    // of the new pop has already run.
    const Color loss = Color::Hex(0xFF5A5A);
    EXPECT_EQ(text->text->color.r, loss.r);
    EXPECT_EQ(text->text->color.g, loss.g);
    EXPECT_GT(text->text->color.a, 0.9f) << "not faded from its last pop";
    EXPECT_LT(Distance(text->localPosition, start), 0.05f) << "rises from its start again";
}

// --- Critical text, hit effects ------------------------------------------------------------

TEST_F(MarkerTest, CriticalTextGrowsShrinksFliesAndGoes) {
    ball->DamageTextSpawn();
    Frames(1);
    DamageTextManager* text = DamageTextManager::instance;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->damageText->text, "t257");
    // The tolerance leaves room for the gravity already applied during the first frame.
    EXPECT_NEAR(text->rb->velocity.y, 20.0f, 0.5f);  // the throw, less a physics step of gravity
    EXPECT_LE(std::abs(text->rb->velocity.x), 3.0f);
    const float startY = text->node.position().y;

    // The scale has to reach 3 and then turn round. A peak from 3.0 to just under 3.1 allows the
    // last growth step to overshoot slightly, and scaleDown shows that the turn has happened.
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        largest = std::max(largest, text->node.localScale.x);
    }
    EXPECT_GE(largest, 3.0f);
    EXPECT_LT(largest, 3.1f);
    EXPECT_TRUE(text->scaleDown);
    EXPECT_LT(text->node.localScale.x, largest);
    EXPECT_GT(text->node.position().y, startY + 0.5f) << "thrown up";
    Seconds(0.5f);
    // The static instance must be cleared along with the node, or later users would reach a text
    // that is gone.
    EXPECT_EQ(DamageTextManager::instance, nullptr);
    EXPECT_EQ(world->FindNode("DamageText"), nullptr);
}

TEST_F(MarkerTest, HitEffectsGoAfterOneSecond) {
    // Three kinds are spawned under one node name, so FindNode() returns null only when all of
    // them have gone. The checks at about 0.95 and 1.05 seconds bracket the one-second life.
    for (int kind : {2, 4, 5}) ball->SpawnHitImpactParticle(kind);
    Frames(1);
    ASSERT_NE(world->FindNode("ImpactParticle"), nullptr);
    Seconds(0.95f);
    EXPECT_NE(world->FindNode("ImpactParticle"), nullptr);
    Seconds(0.1f);
    EXPECT_EQ(world->FindNode("ImpactParticle"), nullptr);
}

// --- Test ball -------------------------------------------------------------------------------

TEST_F(MarkerTest, TestBallFliesToTheClickAlongTheFlightFormula) {
    Node& node = world->CreateNode("BallTest", NodeSpace::World);
    node.SetPosition({0.0f, -2.0f});
    BallTest& test = world->Create<BallTest>(node);
    Frames(1);
    const Vec2 click{800.0f, 500.0f};
    world->input.Push(InputEvent{InputEvent::Kind::PointerDown, click, 0, {}, {}});
    Frames(1);
    const Vec2 target = test.targetPos;
    EXPECT_NEAR(Distance(target, world->camera.ScreenToWorld(click)), 0.0f, 1e-3f);
    // Duration and arc height are checked as ranges, so the flight checks below read the actual
    // values from the test ball instead of assuming any.
    EXPECT_GE(test.duration, 0.5f);
    EXPECT_LE(test.duration, 1.0f);
    EXPECT_GE(test.arcHeight, 0.5f);
    EXPECT_LE(test.arcHeight, 2.0f);

    // Half-way the lift is the whole arc height.
    const double halfway = test.startTime + test.duration * 0.5f;
    while (world->time.time + 1e-4 < halfway) Frames(1);
    // The frame rarely lands exactly on the half-way time, so the expected position is worked out
    // from the progress really reached.
    const float p = (static_cast<float>(world->time.time) - test.startTime) / test.duration;
    const Vec2 line = Lerp(test.startPos, target, p);
    EXPECT_NEAR(node.position().x, line.x, 1e-3f);
    // The lift factor is 0 at both ends and 1 in the middle: p = 0.25 gives 1 - 4 * 0.0625 = 0.75.
    // At p = 0.52 it is 0.9984, which is why the next check can compare with the whole arc height.
    EXPECT_NEAR(node.position().y - line.y, (1.0f - 4.0f * (p - 0.5f) * (p - 0.5f)) * test.arcHeight, 1e-3f);
    EXPECT_NEAR(node.position().y - line.y, test.arcHeight, 0.05f);

    // At most half a second of flight is left, so this runs well past the landing. The ball must
    // rest on the target and not fly on.
    Seconds(1.0f);
    EXPECT_NEAR(node.position().x, target.x, 1e-4f);
    EXPECT_NEAR(node.position().y, target.y, 1e-4f);
}

}  // namespace
}  // namespace edgeball::testing
