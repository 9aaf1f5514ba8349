#pragma once
// Sound output: effects played once at a volume, and one music track.
#include <string>
#include <vector>

namespace edgeball {

class Audio {
public:
    virtual ~Audio() = default;
    // Plays the clip named (file under assets/sound without extension) once.
    virtual void PlayEffect(const std::string& clip, float volume) = 0;
    // Starts a looping music track; the same track already playing keeps playing.
    virtual void PlayMusic(const std::string& clip, float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
};

// The quiet default: remembers what was asked, plays nothing. Tests read `played`.
class SilentAudio : public Audio {
public:
    void PlayEffect(const std::string& clip, float) override { played.push_back(clip); }
    void PlayMusic(const std::string& clip, float volume) override { music = clip; musicVolume = volume; }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    void StopMusic() override { music.clear(); }

    std::vector<std::string> played;
    std::string music;
    float musicVolume = 0.0f;
};

}  // namespace edgeball
