// The data-reset lock entered through the coupon field, and the exit panel with the back key.
#include "options/options_fixture.h"

namespace edgeball::testing {
namespace {

class ResetLock : public OptionsTest {};

// A text that is not the reset code is treated as a coupon, hence message 23. The list has a
// changed digit, other case, a trailing blank, and the built-in default, which does not count
// while the settings supply a code.
TEST_F(ResetLock, AWrongCodeIsAnInvalidCouponAndLocksNothing) {
    LoadOptions();
    for (const char* typed : {"wipe-4470", "WIPE-4471", "wipe-4471 ", OptionManager::kDefaultDataResetCode}) {
        Submit(typed);
        EXPECT_EQ(LastMessage(), 23) << typed;
    }
    EXPECT_EQ(data->resetData.Get(), 0);
    EXPECT_FALSE(Shown(options->ResetDataPanel));
}

TEST_F(ResetLock, TheRightCodeLocksAtOnceAndTheResetButtonClearsTheProfile) {
    data->userName = "Mina";
    data->paySum = 12;
    data->playTime = 345;
    data->gem = 77;
    LoadOptions();
    options->OptionPanelOnOff();
    Submit(kResetCode);
    // No frame has run since the submit, so the lock is already stored if the game is closed right
    // after.
    EXPECT_EQ(data->resetData.Get(), 1);
    EXPECT_TRUE(Shown(options->ResetDataPanel));
    EXPECT_TRUE(options->inputField->input->text.empty()) << "the code does not stay on screen";
    EXPECT_EQ(TextOf(options->resetInfoText), OptionManager::ResetInfoLine("Mina", 12, 345));
    EXPECT_EQ(data->gem.Get(), 77) << "locked, not cleared yet";

    Frames(1);
    // Only this button clears the profile. It also releases the lock and returns to the title
    // scene, so the next start is not locked again.
    Tap(world->FindNode("ResetBtn"));
    EXPECT_EQ(world->ActiveScene(), "Title");
    EXPECT_EQ(data->resetData.Get(), 0);
    EXPECT_EQ(data->gem.Get(), 0);
    EXPECT_EQ(data->userName.Get(), "");
}

TEST_F(ResetLock, TheInfoLineJoinsNameFixedTextsPaySumAndPlayTime) {
    const std::string line = OptionManager::ResetInfoLine("Mina", 12, 345);
    ASSERT_EQ(line.substr(0, 5), "Mina\n");
    const std::string rest = line.substr(5);
    // The name and its newline are cut off, which leaves 6 bytes of fixed text, "12", 35 bytes of
    // fixed text and "345". The play time therefore starts at 6 + 2 + 35 = 43. The sizes are
    // bytes, not characters.
    ASSERT_EQ(rest.size(), 6u + 2u + 35u + 3u);
    EXPECT_EQ(rest.substr(6, 2), "12");
    EXPECT_EQ(rest.substr(43), "345");
}

// The lock is kept in the profile, so a restart does not get around the reset view. Game time
// stands at 0, yet the back key must still work, and it quits without asking first.
TEST_F(ResetLock, AStartWhileLockedOpensTheResetViewFrozenAndTheBackKeyQuits) {
    data->resetData = 1;
    LoadOptions();
    EXPECT_TRUE(Shown(options->ResetDataPanel));
    EXPECT_EQ(world->time.timeScale, 0.0f);
    PressKey("Escape");
    EXPECT_TRUE(device.quit);
}

TEST_F(ResetLock, AnEmptyResetSettingTurnsTheLockOff) {
    settings.Set(Settings::kDataResetCode, "");
    LoadOptions();
    // The typed text equals the empty setting, but an empty code means no lock at all, so this
    // ends as an ordinary invalid coupon.
    Submit("");
    EXPECT_EQ(data->resetData.Get(), 0);
    EXPECT_EQ(LastMessage(), 23);
}

// No settings object at all differs from an empty setting: here the built-in code applies instead
// of the lock being off.
TEST_F(ResetLock, WithoutTheSettingTheBuildsDefaultCodeLocks) {
    world->services.settings = nullptr;
    LoadOptions();
    Submit(OptionManager::kDefaultDataResetCode);
    EXPECT_EQ(data->resetData.Get(), 1);
}

class ExitPanel : public OptionsTest {};

TEST_F(ExitPanel, TheBackKeyOpensItAndASecondPressQuits) {
    LoadOptions();
    // The game and the options manager must hold the same node, or the back key would open a panel
    // other than the one checked here.
    ASSERT_EQ(game->ExitPanel, options->ExitPanel);
    PressKey("Escape");
    EXPECT_TRUE(Shown(options->ExitPanel));
    EXPECT_FALSE(device.quit);
    EXPECT_EQ(TextOf(options->ExitText[0]), LocalText(217));
    EXPECT_EQ(TextOf(options->ExitText[1]), LocalText(218));
    EXPECT_EQ(TextOf(options->ExitText[2]), LocalText(219));
    PressKey("Escape");
    EXPECT_TRUE(device.quit);
}

TEST_F(ExitPanel, CancelClosesItAndQuitQuits) {
    LoadOptions();
    PressKey("Escape");
    const long panelSounds = Played("PanelOnEfx");
    Tap(world->FindNode("CancleExit"));
    EXPECT_FALSE(Shown(options->ExitPanel));
    EXPECT_EQ(Played("PanelOnEfx"), panelSounds + 1);
    EXPECT_FALSE(device.quit);

    // The panel was cancelled, so this press opens it again instead of counting as the second
    // press that quits.
    PressKey("Escape");
    Tap(world->FindNode("ExitBtn"));
    EXPECT_TRUE(device.quit);
}

TEST_F(ExitPanel, TheOptionsExitButtonOpensItOverThePanel) {
    LoadOptions();
    options->OptionPanelOnOff();
    Frames(1);
    Tap(world->FindNode("ExitPanelBtn"));
    EXPECT_TRUE(Shown(options->ExitPanel));
    EXPECT_TRUE(Shown(options->OptionPanel));
    // Both panels stay open, so the exit panel needs the higher order to be drawn on top.
    EXPECT_GT(options->ExitPanel->uiOrder, options->OptionPanel->uiOrder);
}

TEST_F(ExitPanel, TheBackKeyAtDoubleSpeedDoesNothing) {
    LoadOptions();
    world->time.timeScale = 2.0f;
    PressKey("Escape");
    EXPECT_FALSE(Shown(options->ExitPanel));
    EXPECT_FALSE(device.quit);
}

}  // namespace
}  // namespace edgeball::testing
