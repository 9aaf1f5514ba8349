// Sound asked for before the window's audio device opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/DeferredAudio.h"

namespace edgeball {
namespace {

TEST(DeferredAudio, OpeningStartsWhatWouldBePlayingAndDropsEffectsOfThePast) {
    DeferredAudio audio;
    audio.PlayMusic("title_theme", 0.8f);
    audio.PlayEffect("click", 1.0f);
    audio.PlayOn(2, "crowd", 0.5f, true);
    audio.SetChannelPan(2, -0.5f);
    audio.PlayOn(3, "serve", 1.0f, false);   // a one-off on a player's channel
    audio.PlayOn(4, "wind", 0.3f, true);
    audio.StopChannel(4);

    auto device = std::make_unique<SilentAudio>();
    // Open takes ownership of the device, so this reference is how the test goes on looking at it.
    SilentAudio& heard = *device;
    audio.Open(std::move(device));
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_EQ(heard.music, "title_theme");
    EXPECT_FLOAT_EQ(heard.musicVolume, 0.8f);
    // Only the looped sound still running is started. The click and the one-off serve belong to
    // the past, and the wind was stopped before the device opened.
    EXPECT_EQ(heard.played, std::vector<std::string>{"crowd"});
    EXPECT_TRUE(heard.channels[2].loop);
    EXPECT_FLOAT_EQ(heard.channels[2].volume, 0.5f);
    // The pan was set before there was a device, so it has to be remembered with the channel and
    // applied on opening.
    EXPECT_FLOAT_EQ(heard.channels[2].pan, -0.5f);

    audio.PlayEffect("hit", 1.0f);
    audio.StopMusic();
    EXPECT_EQ(heard.played.back(), "hit") << "once open, calls go straight to the device";
    EXPECT_TRUE(heard.music.empty());

    // A second device is not taken up, which also keeps the reference above valid.
    audio.Open(std::make_unique<SilentAudio>());
    audio.PlayEffect("net", 1.0f);
    EXPECT_EQ(heard.played.back(), "net") << "the first device stays";
}

}  // namespace
}  // namespace edgeball
