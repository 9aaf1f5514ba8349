// Fever mode in the whole main scene: filling, the 0.05-second drain and blink, the music
// and the end, also when a match starts.
#include "match/main_scene_fixture.h"

namespace edgeball::testing {
namespace {

class Fever : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        Load();
        data->serveLv = 4;  // the serve tutorial is passed
    }
    // Fills the gauge from 99 to full.
    void StartFever() {
        data->feverCount = 99.0f;
        ui->FeverCountAdd();
        ASSERT_TRUE(ui->isFever);
    }
    float Count() const { return data->feverCount; }
    // The three fills (the scene's gauges, or the colours kept when it has none).
    Color& FeverFill() const { return ui->FeverSliderColor ? ui->FeverSliderColor->color : ui->feverFillColor; }
    Color& HpFill() const { return ui->HpSliderColor ? ui->HpSliderColor->color : ui->hpFillColor; }
    Color& MentalFill() const { return ui->MentalSliderColor ? ui->MentalSliderColor->color : ui->mentalFillColor; }
};

TEST_F(Fever, TheGaugeWaitsForTheServeTutorial) {
    data->serveLv = 3;
    ui->FeverCountAdd();
    EXPECT_EQ(Count(), 0.0f);
    data->serveLv = 4;
    ui->FeverCountAdd();
    EXPECT_EQ(Count(), 1.0f);
    EXPECT_FALSE(ui->isFever);
}

TEST_F(Fever, AFullGaugeDoublesThePlayerAndPlaysTheFeverMusic) {
    StartFever();
    EXPECT_EQ(Count(), 100.0f);
    EXPECT_EQ(ui->feverBuff, 2.0f);
    EXPECT_EQ(audio.music, "FeverBGM");
    ui->FeverCountAdd();  // hits in fever mode do not fill
    EXPECT_EQ(Count(), 100.0f);
}

TEST_F(Fever, EachStepDrainsHalfAPointAndBlinksTheThreeFills) {
    StartFever();
    const Color red = UIManager::kFeverRed;
    FeverFill() = red;
    ui->FeverStep();
    EXPECT_EQ(Count(), 99.5f);
    EXPECT_EQ(FeverFill(), Color::White());
    EXPECT_EQ(HpFill(), Color::White());
    EXPECT_EQ(MentalFill(), Color::White());
    ui->FeverStep();
    EXPECT_EQ(Count(), 99.0f);
    EXPECT_EQ(FeverFill(), red);
    EXPECT_EQ(HpFill(), ui->HpSliderOriginalColor);
    EXPECT_EQ(MentalFill(), ui->MentalSliderOriginalColor);
}

TEST_F(Fever, TheRoutineEmptiesAFullGaugeInTheFeverTime) {
    StartFever();
    Seconds(1.0f);
    EXPECT_NEAR(Count(), 90.0f, 0.51f);  // twenty steps of 0.5
    Seconds(9.2f);
    EXPECT_FALSE(ui->isFever);
    EXPECT_EQ(Count(), 0.0f);
    EXPECT_EQ(ui->feverBuff, 1.0f);
    EXPECT_EQ(FeverFill(), UIManager::kFeverRed);
    EXPECT_EQ(audio.music, "TrainingBGM");
    const float before = Count();
    Seconds(1.0f);  // outside fever the routine leaves the gauge alone
    EXPECT_EQ(Count(), before);
}

TEST_F(Fever, StartingAMatchEndsFeverAndKeepsTheGauge) {
    StartFever();
    Seconds(2.0f);
    const float left = Count();
    ASSERT_LT(left, 100.0f);
    ASSERT_GT(left, 0.0f);
    game->FadeOut();
    EXPECT_FALSE(ui->isFever);
    EXPECT_EQ(ui->feverBuff, 1.0f);
    EXPECT_EQ(Count(), left);
    EXPECT_TRUE(audio.music.empty());  // the fade covers the screen: the match music comes with the match
    Seconds(2.5f);
    EXPECT_TRUE(game->isMatch);
    EXPECT_EQ(Count(), left);
    ui->FeverCountAdd();
    EXPECT_EQ(Count(), left + 1.0f);
}

TEST_F(Fever, AZeroFeverTimeEndsFeverAtTheNextStep) {
    data->feverTime = 0.0f;
    StartFever();
    ui->FeverStep();
    EXPECT_FALSE(ui->isFever);
    EXPECT_EQ(Count(), 0.0f);
}

}  // namespace
}  // namespace edgeball::testing
