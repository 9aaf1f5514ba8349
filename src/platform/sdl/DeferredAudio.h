#pragma once
// Sound whose device opens later (a window opens it once its first frame is on screen, so that
// opening the device does not delay the launch). Until then it keeps what is asked for; on
// opening, the music and the looping clips that would be playing start, and from then on every
// call goes to the device. One-off effects asked for before are not played late.
#include <memory>
#include <string>

#include "platform/Audio.h"

namespace edgeball {

class DeferredAudio : public Audio {
public:
    // Hands over to the device; the first call wins.
    void Open(std::unique_ptr<Audio> device);
    bool IsOpen() const { return device != nullptr; }

    void PlayEffect(const std::string& clip, float volume) override;
    void PlayOn(int channel, const std::string& clip, float volume, bool loop) override;
    void StopChannel(int channel) override;
    void SetChannelVolume(int channel, float volume) override;
    void SetChannelPan(int channel, float pan) override;
    void PlayMusic(const std::string& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;

private:
    Audio& Target() { return device ? *device : static_cast<Audio&>(asked); }

    SilentAudio asked;   // what was asked before the device opened
    std::unique_ptr<Audio> device;
};

}  // namespace edgeball
