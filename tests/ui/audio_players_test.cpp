// The nine audio players of the main scene, heard through the quiet audio output: each plays
// on its own channel, a new request replaces what the same player plays, a player can be
// stopped, and the forest ambience loops under the lobby.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "panels/panel_fixture.h"
#include "ui/AudioManager.h"
#include "ui/BgManager.h"
#include "ui/TutorialManager.h"
#include "ui/OptionManager.h"

namespace edgeball::testing {
namespace {

using Player = AudioManager::Player;

// Each test starts with the main scene already loaded and sound taken from it, so a test body can
// ask for a clip at once. The tests never listen to real output: they read what the quiet output
// recorded for a channel, through On.
class AudioPlayers : public PanelSceneTest {
protected:
    void SetUp() override {
        PanelSceneTest::SetUp();
        Load();
        sound = AudioManager::instance;
        // The manager is fetched after Load, and a null one fails the setup here, before a test
        // body could use it.
        ASSERT_NE(sound, nullptr);
    }
    // The player's enum value is used directly as the channel index, so the order of Player and
    // the order of the output's channels have to agree. Reordering one without the other makes the
    // tests read the wrong channel.
    const SilentAudio::Channel& On(Player p) const { return audio.channels[static_cast<std::size_t>(p)]; }

    AudioManager* sound = nullptr;
};

TEST_F(AudioPlayers, TheForestAmbienceLoopsAtItsLobbyVolume) {
    EXPECT_EQ(On(Player::AmbientSource).clip, "ForestAmbient");
    EXPECT_TRUE(On(Player::AmbientSource).loop);
    EXPECT_FLOAT_EQ(On(Player::AmbientSource).volume, 0.2f);

    // A match turns the ambience down to zero instead of stopping it, so clip and volume are
    // checked separately.
    StartMatch(3);
    EXPECT_EQ(On(Player::AmbientSource).clip, "ForestAmbient") << "the ambience keeps playing, silent";
    EXPECT_FLOAT_EQ(On(Player::AmbientSource).volume, 0.0f);

    // The match is ended by clearing the flag by hand, so BgChange has to be called for the volume
    // to follow.
    game->isMatch = false;
    BgManager::instance->BgChange();
    EXPECT_FLOAT_EQ(On(Player::AmbientSource).volume, 0.2f);

    // The effects option covers the ambience as well: 0 mutes it, and 1 brings back the lobby
    // volume of 0.2, not full volume.
    OptionManager::instance->EfxOnOffBtn(0);
    EXPECT_FLOAT_EQ(On(Player::AmbientSource).volume, 0.0f);
    OptionManager::instance->EfxOnOffBtn(1);
    EXPECT_FLOAT_EQ(On(Player::AmbientSource).volume, 0.2f);
}

TEST_F(AudioPlayers, EachPlayerHasItsOwnChannel) {
    struct Case {
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // each gets the manager passed in.
        void (*play)(AudioManager&, const std::string&);
        Player player;
    };
    const Case cases[] = {
        {[](AudioManager& a, const std::string& clip) { a.PlayEfx(clip); }, Player::EfxSound},
        {[](AudioManager& a, const std::string& clip) { a.PlayBallBoundSound(clip); }, Player::BallBoundSound},
        {[](AudioManager& a, const std::string& clip) { a.PlayerHitSound(clip); }, Player::HitSound},
        {[](AudioManager& a, const std::string& clip) { a.PanelEfx(clip); }, Player::PanelSource},
        {[](AudioManager& a, const std::string& clip) { a.PlayMessageEfx(clip); }, Player::MessageSource},
        {[](AudioManager& a, const std::string& clip) { a.PlayGachaEfx(clip); }, Player::GachaEfxSource},
        {[](AudioManager& a, const std::string& clip) { a.PlayAudienceEfx(clip); }, Player::PeopleAudienceEfx},
    };
    for (const Case& c : cases) {
        // The clip name carries the player's number, so a clip that lands on another player's
        // channel shows up as a mismatch and the message tells which one it was.
        const std::string first = "first" + std::to_string(c.player);
        c.play(*sound, first);
        EXPECT_EQ(On(c.player).clip, first);
        EXPECT_FALSE(On(c.player).loop);
    }
    // Every player still holds its own clip, and the ambience was not cut off.
    for (const Case& c : cases) EXPECT_EQ(On(c.player).clip, "first" + std::to_string(c.player)) << c.player;
    // The ambience is not in the table, so it gets its own check after seven other players have
    // started.
    EXPECT_EQ(On(Player::AmbientSource).clip, "ForestAmbient");

    // A new request replaces what the same player plays, and only that.
    sound->PanelEfx("second");
    EXPECT_EQ(On(Player::PanelSource).clip, "second");
    EXPECT_EQ(On(Player::BallBoundSound).clip, "first" + std::to_string(Player::BallBoundSound));
}

TEST_F(AudioPlayers, BallSoundsComeFromTheBallsSide) {
    struct Case {
        float ballX;
        int side;  // -1 left of centre, 0 centre, 1 right
    };
    // The last case lies far beyond the others, so the limit on the pan is tested as well as its
    // direction.
    const Case cases[] = {{-2.3f, -1}, {0.0f, 0}, {2.3f, 1}, {40.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ballX);
        sound->PlayBallBoundSoundAt("HitTable01", c.ballX);
        sound->PlayerHitSoundAt("HitBall01", c.ballX);
        for (Player p : {Player::BallBoundSound, Player::HitSound}) {
            const float pan = On(p).pan;
            // Subtracting the two comparisons gives the sign of the pan with a small dead zone:
            // 0.3 gives 1 - 0 = 1, -0.3 gives 0 - 1 = -1, and 0.02 counts as centre with 0.
            EXPECT_EQ((pan > 0.05f) - (pan < -0.05f), c.side);
            EXPECT_LE(std::fabs(pan), 0.5f) << "never hard left or right";
        }
    }
    sound->PlayEfx("SelectEfx");
    EXPECT_FLOAT_EQ(On(Player::EfxSound).pan, 0.0f) << "the interface stays in the middle";
}

TEST_F(AudioPlayers, StoppingAPlayerSilencesOnlyIt) {
    sound->PlayEfx("Dialogue");
    sound->PlayBallBoundSound("HitTable01");
    sound->Stop(Player::EfxSound);
    // On the quiet output a stopped channel is one with an empty clip name.
    EXPECT_TRUE(On(Player::EfxSound).clip.empty());
    EXPECT_EQ(On(Player::BallBoundSound).clip, "HitTable01");
}

TEST_F(AudioPlayers, TheTutorialsTypingSoundStopsWithTheLine) {
    // A fresh profile's first scene types the coach's welcome.
    TutorialManager& tutorial = *TutorialManager::instance;
    ASSERT_TRUE(tutorial.isTyping);
    EXPECT_EQ(On(Player::EfxSound).clip, "Dialogue") << "a line types with its sound";
    // NextText does two things: while a line is typing it completes that line, and once the line
    // is complete it starts the next one. Hence the two calls in this test, with the sound
    // stopping after the first and starting again after the second.
    tutorial.NextText();   // a tap completes the line
    EXPECT_TRUE(On(Player::EfxSound).clip.empty());

    tutorial.NextText();   // the next line
    ASSERT_TRUE(tutorial.isTyping);
    EXPECT_EQ(On(Player::EfxSound).clip, "Dialogue");
    // No tap this time: ten seconds let the line type itself out, which must end the sound just as
    // a tap does.
    Seconds(10.0f);
    EXPECT_FALSE(tutorial.isTyping);
    EXPECT_TRUE(On(Player::EfxSound).clip.empty()) << "the sound ends with the line";
}

TEST_F(AudioPlayers, EffectsOffLeaveEveryEffectPlayerQuiet) {
    data->isEfx = 0;
    // The log of played clips is compared by length, since a channel's clip alone would not show a
    // request that was made and then replaced.
    const std::size_t before = audio.played.size();
    sound->PlayEfx("SelectEfx");
    sound->PanelEfx("PanelOnEfx");
    sound->PlayBallBoundSound("HitTable01");
    EXPECT_EQ(audio.played.size(), before);
}

}  // namespace
}  // namespace edgeball::testing
