#pragma once
// Sound through SDL2_mixer: effects from <assetDir>/sound/<clip>.wav or .ogg, loaded once; the
// players' channels are reserved, one-off effects mix on the others; one looping music track.
// Without an audio device it stays silent.
#include <map>
#include <set>
#include <string>

#include <SDL_mixer.h>

#include "platform/Audio.h"

namespace edgeball {

class SdlAudio : public Audio {
public:
    // Opens the audio device (SDL's audio subsystem must be initialised); silent if it cannot.
    explicit SdlAudio(std::string assetDir);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayEffect(const std::string& clip, float volume) override;
    void PlayOn(int channel, const std::string& clip, float volume, bool loop) override;
    void StopChannel(int channel) override;
    void SetChannelVolume(int channel, float volume) override;
    void SetChannelPan(int channel, float pan) override;
    void PlayMusic(const std::string& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    bool IsOpen() const { return open; }
    // Whether a channel plays now (player channels are 0 .. kPlayerChannels - 1).
    bool ChannelPlaying(int channel) const { return open && Mix_Playing(channel) != 0; }

private:
    Mix_Chunk* Effect(const std::string& clip);
    bool IsPlayerChannel(int channel) const;
    std::string FindClip(const std::string& clip, std::initializer_list<const char*> extensions) const;

    std::string soundDir;
    bool open = false;
    std::map<std::string, Mix_Chunk*> effects;   // nullptr: missing, already logged
    Mix_Music* music = nullptr;
    std::string musicClip;
    std::set<std::string> missingMusic;
};

}  // namespace edgeball
