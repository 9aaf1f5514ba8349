// The coupon field: the published coupon fetched on opening the panel, paid once per
// profile, refused otherwise; bad or missing answers; the ad coupon button.
#include "options/options_fixture.h"

namespace edgeball::testing {
namespace {

// A valid text is a single row: a code, a tab and a whole reward. Blanks around the number and a
// line ending after it are tolerated, and whatever follows a second tab is ignored.
TEST(CouponTable, ReadsTheCodeAndAWholeNumberOfGemsAndIgnoresFurtherFields) {
    struct Case {
        const char* text;
        bool valid;
        const char* code;
        int reward;
    };
    // The near misses matter most here. "15O" ends in a letter, 99999999999 does not fit a 32-bit
    // int, "+500" passes but "+-5" does not, a doubled tab leaves the reward field empty instead
    // of being skipped, and a second row makes the whole text invalid.
    const Case cases[] = {
        {"SPRING24\t150", true, "SPRING24", 150},
        {"SPRING24\t 150 ", true, "SPRING24", 150},
        {"SPRING24\t150\r\n", true, "SPRING24", 150},
        {"spring24\t0\n", true, "spring24", 0},
        {"", false, "", 0},
        {"SPRING24", false, "", 0},
        {"\t150", false, "", 0},
        {"SPRING24\t", false, "", 0},
        {"SPRING24\t  ", false, "", 0},
        {"SPRING24\tmany", false, "", 0},
        {"SPRING24\t15O", false, "", 0},
        {"SPRING24\t-20", false, "", 0},
        {"SPRING24\t1e3", false, "", 0},
        {"SPRING24\t99999999999", false, "", 0},
        {"SPRING24\t150\textra", true, "SPRING24", 150},
        {"SPRING24\t150\t", true, "SPRING24", 150},
        {"SPRING24\t150\t\t\r\n", true, "SPRING24", 150},
        {"SPRING24\t+500", true, "SPRING24", 500},
        {"SPRING24\t +500\tnote", true, "SPRING24", 500},
        {"SPRING24\t+-5", false, "", 0},
        {"SPRING24\t+", false, "", 0},
        {"SPRING24\t\t150", false, "", 0},
        {"SPRING24\t150\nAUTUMN\t90", false, "", 0},
        {"<html><body>Sign in</body></html>", false, "", 0},
    };
    for (const Case& c : cases) {
        const auto coupon = OptionManager::ReadCouponTable(c.text);
        ASSERT_EQ(coupon.has_value(), c.valid) << c.text;
        // Refused rows stop here, so the "" and 0 they carry in the table are fillers that are
        // never compared.
        if (!coupon) continue;
        EXPECT_EQ(coupon->code, c.code);
        EXPECT_EQ(coupon->reward, c.reward);
    }
}

class Coupon : public OptionsTest {};

// The balance goes from 40 to 40 + 150 = 190 on the first submit and stays there on the second.
TEST_F(Coupon, TheCurrentCouponPaysOnceAndIsThenRefusedAsUsed) {
    data->gem = 40;
    // The answer must be scripted before the panel opens, because opening sends the request and
    // OpenWithAnswer then delivers whatever is waiting.
    AnswerCoupon("SPRING24\t150");
    LoadOptions();
    OpenWithAnswer();
    ASSERT_TRUE(options->isCouponCheck);
    EXPECT_EQ(TextOf(options->CouponCodeText), "SPRING24 (" + LocalText(79) + " 150)");
    EXPECT_TRUE(Shown(options->CouponAdsBtn));

    Submit("SPRING24");
    EXPECT_EQ(data->gem.Get(), 190);
    EXPECT_EQ(data->coupon.Get(), "SPRING24");
    EXPECT_EQ(LastMessage(), 21);
    EXPECT_TRUE(options->inputField->input->text.empty());

    // The profile now stores this code, so the same text gives message 24 (used) instead of 23
    // (unknown), and the field is cleared again.
    Submit("SPRING24");
    EXPECT_EQ(data->gem.Get(), 190);
    EXPECT_EQ(LastMessage(), 24);
    EXPECT_TRUE(options->inputField->input->text.empty());
}

// A coupon table exported with a further column still pays its coupon.
TEST_F(Coupon, ATableWithAFurtherColumnPays) {
    data->gem = 0;
    // The label shows the parsed number, so "+500" appears as 500, and neither the note nor the
    // line ending reaches it.
    AnswerCoupon("WINTER\t+500\tfor the holidays\r\n");
    LoadOptions();
    OpenWithAnswer();
    ASSERT_TRUE(options->isCouponCheck);
    EXPECT_EQ(TextOf(options->CouponCodeText), "WINTER (" + LocalText(79) + " 500)");
    Submit("WINTER");
    EXPECT_EQ(data->gem.Get(), 500);
    EXPECT_EQ(LastMessage(), 21);
}

TEST_F(Coupon, AnyOtherTextIsRefusedAndCleared) {
    data->gem = 40;
    AnswerCoupon("SPRING24\t150");
    LoadOptions();
    OpenWithAnswer();
    // Matching is exact: other case, a missing character and a trailing blank all fail. "empty" is
    // what the profile stores before any coupon is redeemed, so typing it must give 23 and not the
    // already-used message 24.
    for (const char* typed : {"spring24", "SPRING2", "SPRING24 ", "", "empty"}) {
        Submit(typed);
        EXPECT_EQ(LastMessage(), 23) << typed;
        EXPECT_TRUE(options->inputField->input->text.empty()) << typed;
    }
    EXPECT_EQ(data->gem.Get(), 40);
    EXPECT_EQ(data->coupon.Get(), "empty");
}

TEST_F(Coupon, TheApplyButtonSubmitsTheTypedField) {
    AnswerCoupon("SPRING24\t150");
    LoadOptions();
    OpenWithAnswer();
    Tap(options->inputField);
    // Unlike Submit, which writes the field directly, this goes through real input: the tap
    // selects the field, the text is queued, and a frame has to run to deliver it before the
    // button is tapped.
    world->input.Push({InputEvent::Kind::Text, {}, 0, {}, "SPRING24"});
    Frames(1);
    Tap(world->FindNode("CuponApplyBtn"));
    EXPECT_EQ(data->gem.Get(), 150);
    EXPECT_EQ(LastMessage(), 21);
}

TEST_F(Coupon, ACouponRedeemedEarlierIsRefusedAndItsAdButtonHidden) {
    // The stored code equals the one about to be fetched, so the ad button is already hidden when
    // the answer has arrived, before anything is submitted.
    data->coupon = "SPRING24";
    data->gem = 5;
    AnswerCoupon("SPRING24\t150");
    LoadOptions();
    OpenWithAnswer();
    EXPECT_FALSE(Shown(options->CouponAdsBtn));
    Submit("SPRING24");
    EXPECT_EQ(LastMessage(), 24);
    EXPECT_EQ(data->gem.Get(), 5);
}

// Only the code on offer is compared with the stored one. A different code therefore pays, and
// then takes the old one's place in the profile.
TEST_F(Coupon, ANewCouponAfterARedeemedOnePaysAgain) {
    data->coupon = "SPRING24";
    AnswerCoupon("AUTUMN24\t90");
    LoadOptions();
    OpenWithAnswer();
    Submit("AUTUMN24");
    EXPECT_EQ(data->gem.Get(), 90);
    EXPECT_EQ(data->coupon.Get(), "AUTUMN24");
}

TEST_F(Coupon, IsFetchedOncePerSceneAfterItArrived) {
    AnswerCoupon("SPRING24\t150");
    LoadOptions();
    OpenWithAnswer();
    // This call closes the panel. The second opening already has its coupon, so the request count
    // stays at 1.
    options->OptionPanelOnOff();
    OpenWithAnswer();
    EXPECT_EQ(http.requested.size(), 1u);
    EXPECT_EQ(http.requested[0], kCouponUrl);
}

TEST_F(Coupon, OpeningTwiceWhileTheAnswerIsOnItsWaySendsOneRequest) {
    AnswerCoupon("SPRING24\t150");
    LoadOptions();
    // Open, close and open again without a poll in between: the first request is still pending, so
    // the third call must not add another. The single answer then serves the reopened panel.
    options->OptionPanelOnOff();
    options->OptionPanelOnOff();
    options->OptionPanelOnOff();
    EXPECT_EQ(http.Pending(), 1u);
    http.Poll();
    EXPECT_TRUE(options->isCouponCheck);
}

// A failed request or a text that is not a coupon row: no coupon, nothing paid, and the
// next opening asks again.
TEST_F(Coupon, AFailedOrMalformedAnswerLeavesNoCouponAndIsAskedForAgain) {
    struct Case {
        const char* name;
        bool answered;
        HttpAnswer answer;
    };
    HttpAnswer notFound;
    notFound.status = 404;
    notFound.error = "not found";
    HttpAnswer garbage;
    garbage.ok = true;
    garbage.status = 200;
    garbage.body = "SPRING24";
    // Copied from the previous answer, so the request itself succeeds with status 200 and only the
    // reward text is at fault.
    HttpAnswer badNumber = garbage;
    badNumber.body = "SPRING24\tlots";
    const Case cases[] = {{"no answer", false, {}},
                          {"404", true, notFound},
                          {"no second field", true, garbage},
                          {"reward not a number", true, badNumber}};
    for (const Case& c : cases) {
        // A fresh server drops the answers and the request log of the previous case. Assigning to
        // the member keeps its address, which SetUp handed to the world's services.
        http = ScriptedHttp{};
        if (c.answered) http.Answer(kCouponUrl, c.answer);
        data->gem = 0;
        LoadOptions();
        OpenWithAnswer();
        EXPECT_FALSE(options->isCouponCheck) << c.name;
        EXPECT_TRUE(options->savedCoupon.empty()) << c.name;
        EXPECT_TRUE(TextOf(options->CouponCodeText).empty()) << c.name;
        // savedCoupon is empty here, so an empty field would equal it in a bare comparison. It
        // still has to be refused with 23 and pay nothing.
        for (const char* typed : {"SPRING24", ""}) {
            Submit(typed);
            EXPECT_EQ(LastMessage(), 23) << c.name;
        }
        EXPECT_EQ(data->gem.Get(), 0) << c.name;

        // Close, then open: the log was emptied at the top of the loop, so 2 means one request for
        // each opening of this case.
        options->OptionPanelOnOff();
        OpenWithAnswer();
        EXPECT_EQ(http.requested.size(), 2u) << c.name << ": the next opening fetches again";
    }
}

TEST_F(Coupon, AnAnswerAfterTheSceneWentIsDropped) {
    AnswerCoupon("SPRING24\t150");
    LoadOptions();
    options->OptionPanelOnOff();
    ASSERT_EQ(http.Pending(), 1u);
    // LoadOptions also points options at the new scene's manager, so the checks below prove that
    // the late answer did not reach it.
    LoadOptions();   // a new scene before the answer
    http.Poll();
    EXPECT_FALSE(options->isCouponCheck);
    EXPECT_TRUE(options->savedCoupon.empty());
}

TEST_F(Coupon, NoAddressNoRequest) {
    settings.Set(Settings::kCouponTableUrl, "");
    LoadOptions();
    options->OptionPanelOnOff();
    EXPECT_TRUE(http.requested.empty());
    EXPECT_FALSE(options->isCouponCheck);
}

// 2,147,483,000 + 1,000 would be 2,147,484,000, past the largest 32-bit int, so the balance stops
// at 2,147,483,647.
TEST_F(Coupon, AGemBalanceNeverWrapsAround) {
    data->gem = 2'147'483'000;
    AnswerCoupon("SPRING24\t1000");
    LoadOptions();
    OpenWithAnswer();
    Submit("SPRING24");
    EXPECT_EQ(data->gem.Get(), 2'147'483'647);
}

TEST_F(Coupon, UpdateCouponTextRepeatsTheLineOnceACouponIsKnown) {
    AnswerCoupon("SPRING24\t150");
    LoadOptions();
    // Before the answer there is no coupon to describe, so the call leaves the line empty.
    options->UpdateCouponText();
    EXPECT_TRUE(TextOf(options->CouponCodeText).empty());
    OpenWithAnswer();
    // Wiping the line first proves that the next call writes it again, and that the text is not
    // just left over from the answer.
    options->CouponCodeText->text->text.clear();
    options->UpdateCouponText();
    EXPECT_EQ(TextOf(options->CouponCodeText), "SPRING24 (" + LocalText(79) + " 150)");
}

TEST_F(Coupon, AWatchedCouponVideoHidesTheAdButtonForTheScene) {
    LoadOptions();
    OpenWithAnswer();
    // Stands in for the platform's end-of-video callback: 1 means watched to the end, 0 closed
    // early.
    auto endVideo = [this](int watched) { world->operations.Call("Implementation.CompleteRewardedVideo", watched); };
    endVideo(1);
    EXPECT_FALSE(options->isAdsCoupon) << "no video was asked for";

    Tap(options->CouponAdsBtn);
    endVideo(0);
    EXPECT_FALSE(options->isAdsCoupon) << "closed early: nothing granted";
    EXPECT_TRUE(Shown(options->CouponAdsBtn));
    EXPECT_EQ(data->adsSum.Get(), 0);

    // Asked for again and watched this time: the flag is set, the button goes and the ad count
    // rises from 0 to 1.
    options->AdsCouponBtn();
    endVideo(1);
    EXPECT_TRUE(options->isAdsCoupon);
    EXPECT_FALSE(Shown(options->CouponAdsBtn));
    EXPECT_EQ(data->adsSum.Get(), 1);

    // Closing and reopening must not bring the button back, although opening the panel is what
    // normally shows it.
    options->OptionPanelOnOff();
    options->OptionPanelOnOff();
    EXPECT_FALSE(Shown(options->CouponAdsBtn));
}

}  // namespace
}  // namespace edgeball::testing
