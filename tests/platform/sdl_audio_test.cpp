// The players' channels of the SDL2_mixer output, on SDL's dummy audio driver: each player
// keeps its own channel, one-off effects never take one, a new clip replaces the old one on
// the same channel and a stopped channel falls silent.
#include <gtest/gtest.h>

#include <memory>

#include <SDL.h>
#include <SDL_mixer.h>

#include "scoped_env.h"
#include "platform/sdl/SdlAudio.h"

namespace edgeball {
namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        audio = std::make_unique<SdlAudio>(EDGEBALL_ASSET_DIR);
        if (!audio->IsOpen()) GTEST_SKIP() << "no audio device";
    }
    void TearDown() override {
        audio.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<SdlAudio> audio;
};

constexpr int kEfx = 0;
constexpr int kAmbient = 4;

TEST_F(SdlAudioTest, EachPlayerKeepsItsChannel) {
    audio->PlayOn(kAmbient, "ForestAmbient", 0.2f, true);
    EXPECT_TRUE(audio->ChannelPlaying(kAmbient));
    EXPECT_EQ(Mix_Volume(kAmbient, -1), 26) << "0.2 of full volume";
    audio->PlayOn(kEfx, "TrainingBGM", 1.0f, false);   // a long clip, still playing below
    Mix_Chunk* first = Mix_GetChunk(kEfx);
    ASSERT_NE(first, nullptr);

    for (int i = 0; i < 12; ++i) audio->PlayEffect("SelectEfx", 1.0f);
    EXPECT_EQ(Mix_GetChunk(kEfx), first) << "one-off effects leave the players' channels alone";
    EXPECT_TRUE(audio->ChannelPlaying(kAmbient));

    audio->PlayOn(kEfx, "MatchBGM", 1.0f, false);
    EXPECT_NE(Mix_GetChunk(kEfx), first) << "a new request replaces the player's clip";
    audio->SetChannelVolume(kAmbient, 0.0f);
    EXPECT_EQ(Mix_Volume(kAmbient, -1), 0);

    audio->StopChannel(kEfx);
    EXPECT_FALSE(audio->ChannelPlaying(kEfx));
    EXPECT_TRUE(audio->ChannelPlaying(kAmbient)) << "stopping one player leaves the others";

    audio->PlayOn(Audio::kPlayerChannels, "SelectEfx", 1.0f, false);   // not a player's channel
    audio->PlayOn(kEfx, "no_such_clip", 1.0f, false);
    EXPECT_FALSE(audio->ChannelPlaying(kEfx)) << "a missing clip silences the player";
}

}  // namespace
}  // namespace edgeball
