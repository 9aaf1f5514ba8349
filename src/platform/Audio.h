#pragma once
// Sound output: the game's players, each on a channel of its own, one looping music track,
// and one-off effects on any free channel.
#include <array>
#include <string>
#include <vector>

namespace edgeball {

class Audio {
public:
    // Channels 0 .. kPlayerChannels - 1 belong to players: a channel plays one clip at a time.
    static constexpr int kPlayerChannels = 9;

    virtual ~Audio() = default;
    // Plays the clip named (file under assets/sound without extension) once, on a free channel
    // that no player owns.
    virtual void PlayEffect(const std::string& clip, float volume) = 0;
    // Starts the clip from its beginning on a player's channel, replacing what it plays.
    virtual void PlayOn(int channel, const std::string& clip, float volume, bool loop) = 0;
    // Stops what a player's channel plays.
    virtual void StopChannel(int channel) = 0;
    // Changes a player's volume while it plays.
    virtual void SetChannelVolume(int channel, float volume) = 0;
    // Places a player's channel between the speakers: -1 left, 0 centre, 1 right.
    virtual void SetChannelPan(int channel, float pan) = 0;
    // Starts a looping music track; the same track already playing keeps playing.
    virtual void PlayMusic(const std::string& clip, float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
};

// The quiet default: remembers what was asked, plays nothing. Tests read `played` (every clip
// started, in order), `channels` (what each player's channel holds now) and `music`.
class SilentAudio : public Audio {
public:
    struct Channel {
        std::string clip;     // empty: stopped
        float volume = 0.0f;
        bool loop = false;
        float pan = 0.0f;
    };

    void PlayEffect(const std::string& clip, float) override { played.push_back(clip); }
    void PlayOn(int channel, const std::string& clip, float volume, bool loop) override {
        played.push_back(clip);
        if (Channel* c = At(channel)) *c = Channel{clip, volume, loop};
    }
    void StopChannel(int channel) override {
        if (Channel* c = At(channel)) c->clip.clear();
    }
    void SetChannelVolume(int channel, float volume) override {
        if (Channel* c = At(channel)) c->volume = volume;
    }
    void SetChannelPan(int channel, float pan) override {
        if (Channel* c = At(channel)) c->pan = pan;
    }
    void PlayMusic(const std::string& clip, float volume) override { music = clip; musicVolume = volume; }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    void StopMusic() override { music.clear(); }

    std::vector<std::string> played;
    std::array<Channel, kPlayerChannels> channels{};
    std::string music;
    float musicVolume = 0.0f;

private:
    Channel* At(int channel) {
        return channel >= 0 && channel < kPlayerChannels ? &channels[static_cast<std::size_t>(channel)] : nullptr;
    }
};

}  // namespace edgeball
