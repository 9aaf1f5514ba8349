// The options panel: opening over the lobby, the sound switches and the music volume, the
// control style and swipe mapping, and the interface language.
#include <cmath>
#include <limits>

#include "options/options_fixture.h"
#include "ui/AudioManager.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball::testing {
namespace {

class OptionPanel : public OptionsTest {};

TEST_F(OptionPanel, TheHudButtonOpensItOverTheLobbyAndOkClosesIt) {
    LoadOptions();
    // A lobby panel is opened first so that there is something for the options panel to close;
    // OpenPanel() gives -1 when none is left open.
    PanelOnOffManager::instance->PanelOnOff(1);
    ASSERT_TRUE(PanelOnOffManager::instance->IsShown(1));

    Tap(world->FindNode("OptionBtn"));
    EXPECT_TRUE(Shown(options->OptionPanel));
    EXPECT_EQ(PanelOnOffManager::instance->OpenPanel(), -1) << "opening closes every lobby panel";
    EXPECT_EQ(TextOf(options->OptionText[0]), LocalText(10));
    EXPECT_EQ(TextOf(options->OptionText[20]), LocalText(462));
    EXPECT_EQ(TextOf(options->VersionText), "ver_" + device.version);

    // Sounds are compared against a count taken just before the tap, so those played while loading
    // and opening do not matter.
    const long panelSounds = Played("PanelOnEfx");
    Tap(world->FindNode("OptionOkBtn"));
    EXPECT_FALSE(Shown(options->OptionPanel));
    EXPECT_EQ(Played("PanelOnEfx"), panelSounds + 1);
}

// The refusal comes before anything else the opening does: only message 15 appears, and the coupon
// request is not sent.
TEST_F(OptionPanel, IsRefusedDuringAMatch) {
    LoadOptions();
    StartMatch(1);
    options->OptionPanelOnOff();
    EXPECT_FALSE(Shown(options->OptionPanel));
    EXPECT_EQ(LastMessage(), 15);
    EXPECT_TRUE(http.requested.empty()) << "no coupon fetch either";
}

// Each switch: the box tapped, the value stored, the marks that show it.
TEST_F(OptionPanel, SwitchesStoreTheirValueAndShowTheirMark) {
    LoadOptions();
    options->OptionPanelOnOff();
    Frames(1);
    // Members are named by pointer, so the table does not depend on one manager object. Each
    // reader is a lambda without captures, which converts to a plain function pointer.
    struct Case {
        const char* name;
        Node* OptionManager::*tapped;
        Node* OptionManager::*other;
        int (*stored)(const DataCtrl&);
        int expected;
    };
    // Each off row comes before its on row, so the on tap has a real change to make and the
    // setting ends switched on.
    const Case cases[] = {
        {"music off", &OptionManager::BGMOffCheck, &OptionManager::BGMOnCheck, [](const DataCtrl& d) { return d.isBGM.Get(); }, 0},
        {"music on", &OptionManager::BGMOnCheck, &OptionManager::BGMOffCheck, [](const DataCtrl& d) { return d.isBGM.Get(); }, 1},
        {"tips off", &OptionManager::TipOffCheck, &OptionManager::TipOnCheck, [](const DataCtrl& d) { return d.isTipText.Get(); }, 0},
        {"tips on", &OptionManager::TipOnCheck, &OptionManager::TipOffCheck, [](const DataCtrl& d) { return d.isTipText.Get(); }, 1},
        {"effects off", &OptionManager::EfxOffCheck, &OptionManager::EfxOnCheck, [](const DataCtrl& d) { return d.isEfx.Get(); }, 0},
        {"effects on", &OptionManager::EfxOnCheck, &OptionManager::EfxOffCheck, [](const DataCtrl& d) { return d.isEfx.Get(); }, 1},
    };
    for (const Case& c : cases) {
        // The tap goes to the mark's parent box, because the mark itself is hidden while the other
        // choice is active.
        TapBoxOf(options->*c.tapped);
        EXPECT_EQ(c.stored(*data), c.expected) << c.name;
        EXPECT_TRUE(Shown(options->*c.tapped)) << c.name;
        EXPECT_FALSE(Shown(options->*c.other)) << c.name;
    }
}

TEST_F(OptionPanel, MusicSwitchStartsAndStopsTheMusic) {
    LoadOptions();
    // Loading the scene already starts the music. Without this check, the silence after switching
    // off would prove nothing.
    ASSERT_EQ(audio.music, "TrainingBGM");
    options->BGMOnOffBtn(0);
    EXPECT_TRUE(audio.music.empty());
    options->BGMOnOffBtn(1);
    EXPECT_EQ(audio.music, "TrainingBGM");
    // Both presses click, also the one that stops the music, because the effects setting is
    // separate and SetUp leaves it on.
    EXPECT_EQ(Played("CheckBox"), 2);
}

TEST_F(OptionPanel, EffectsSwitchSetsTheAmbientVolumeAndSilencesEffects) {
    LoadOptions();
    // The new value has to take effect before the switch plays its own sound. Switching off is
    // therefore silent, and switching on is heard, which gives counts of 0 and then 1.
    options->EfxOnOffBtn(0);
    EXPECT_EQ(AudioManager::instance->ambientVolume, 0.0f);
    EXPECT_EQ(Played("CheckBox"), 0) << "the switch's own sound is already off";
    options->EfxOnOffBtn(1);
    EXPECT_FLOAT_EQ(AudioManager::instance->ambientVolume, 0.2f);
    EXPECT_EQ(Played("CheckBox"), 1);
}

TEST_F(OptionPanel, VolumeBarTapsSetTheStoredVolumeAndTheMusicPlayer) {
    // Stored before loading, so the slider and the music player must both pick it up as the scene
    // starts, without the panel being opened.
    data->BGMVolume = 0.5f;
    LoadOptions();
    EXPECT_FLOAT_EQ(options->BGMSlider->slider->value, 0.5f);
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.5f);

    options->OptionPanelOnOff();
    Frames(1);
    // A step's number is its volume in tenths: step 7 stores 0.7 and step 0 stores exactly 0, and
    // the player follows at once.
    Tap(world->FindNode("BGMVolumeStep7"));
    EXPECT_FLOAT_EQ(data->BGMVolume.Get(), 0.7f);
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.7f);
    Tap(world->FindNode("BGMVolumeStep0"));
    EXPECT_EQ(data->BGMVolume.Get(), 0.0f);
    EXPECT_EQ(audio.musicVolume, 0.0f);
}

TEST_F(OptionPanel, ADamagedStoredVolumeIsShownAndKeptWithinRange) {
    // One value above the range, one below it and one that is not a number. The test fixes no
    // replacement value, only that the result lies within 0 to 1.
    const float damaged[] = {5.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float volume : damaged) {
        data->BGMVolume = volume;
        LoadOptions();
        options->OptionPanelOnOff();
        Frames(1);
        const float stored = data->BGMVolume.Get();
        // Any comparison with NaN is false, so this also fails if a stored NaN is left as it was.
        EXPECT_TRUE(stored >= 0.0f && stored <= 1.0f) << volume;
        EXPECT_EQ(audio.musicVolume, stored) << volume;
    }
}

TEST_F(OptionPanel, ControlStyleMovesTheWholeScreenControlAndItsMarks) {
    LoadOptions();
    options->OptionPanelOnOff();
    Frames(1);
    // The automatic style is stored as 0 and needs the whole-screen control shown. The manual
    // style is stored as 1 and hides it, so a wrong value here would also leave the wrong control
    // active.
    TapBoxOf(options->ControlAutoCheck);
    EXPECT_EQ(data->controlKind.Get(), 0);
    EXPECT_TRUE(Shown(options->ClickScreen));
    EXPECT_TRUE(Shown(options->ControlAutoCheck));
    EXPECT_FALSE(Shown(options->ControlManualCheck));

    TapBoxOf(options->ControlManualCheck);
    EXPECT_EQ(data->controlKind.Get(), 1);
    EXPECT_FALSE(Shown(options->ClickScreen));
    EXPECT_TRUE(Shown(options->ControlManualCheck));
    EXPECT_FALSE(Shown(options->ControlAutoCheck));
}

TEST_F(OptionPanel, SwipeMappingIsStoredWithItsMarks) {
    LoadOptions();
    options->OptionPanelOnOff();
    Frames(1);
    // The first box stores 0 and the second 1. Both directions are tapped, so the test does not
    // depend on the setting the profile starts with.
    TapBoxOf(options->TouchCheck);
    EXPECT_EQ(data->touchKind.Get(), 0);
    EXPECT_TRUE(Shown(options->TouchCheck));
    EXPECT_FALSE(Shown(options->MouseCheck));
    TapBoxOf(options->MouseCheck);
    EXPECT_EQ(data->touchKind.Get(), 1);
    EXPECT_TRUE(Shown(options->MouseCheck));
    EXPECT_FALSE(Shown(options->TouchCheck));
}

TEST_F(OptionPanel, ALanguageChangeRefreshesTheStandingTextsAtOnce) {
    LoadOptions();
    // The label's node is kept across the changes, so the checks below see the same object get new
    // text.
    const Node* optionLabel = ui->BtnText[10];
    ASSERT_EQ(TextOf(optionLabel), LocalText(10));
    const std::string english = TextOf(optionLabel);

    options->SelectLanguage(0);
    EXPECT_EQ(data->Language.Get(), 0);
    EXPECT_EQ(TextOf(optionLabel), LocalText(10)) << "the HUD label follows without waiting for a frame";
    // The check before this one would also pass if neither the label nor the table lookup had
    // changed. Comparing with the old text rules that out.
    EXPECT_NE(TextOf(optionLabel), english);

    options->OptionPanelOnOff();
    Frames(1);
    EXPECT_EQ(TextOf(options->OptionText[0]), TextOf(optionLabel));
    for (int language = 0; language < OptionManager::kLanguages; ++language)
        EXPECT_EQ(Shown(options->LanguageCheck[static_cast<std::size_t>(language)]), language == 0) << language;

    // Going back through a tap covers the box as well as the direct call, and must restore exactly
    // the text read at the start.
    TapBoxOf(options->LanguageCheck[1]);
    EXPECT_EQ(data->Language.Get(), 1);
    EXPECT_EQ(TextOf(optionLabel), english);
}

TEST_F(OptionPanel, ALanguageOutsideTheTenIsIgnored) {
    LoadOptions();
    // Valid indexes run from 0 to 9, so -1 and 10 are the first values outside on either side. The
    // language from SetUp, 1, has to survive all three.
    for (int bad : {-1, 10, 99}) {
        options->SelectLanguage(bad);
        EXPECT_EQ(data->Language.Get(), 1) << bad;
    }
    EXPECT_EQ(TextOf(ui->BtnText[10]), LocalText(10));
}

TEST_F(OptionPanel, PlayerCodeShowsItsMessage) {
    LoadOptions();
    options->UserCodeCheck();
    EXPECT_EQ(LastMessage(), 39);
    EXPECT_EQ(TextOf(messages->MessageText), std::to_string(data->userCode.Get()));
}

}  // namespace
}  // namespace edgeball::testing
