/*
 * Sends each call to Target(), which is the silent recorder until Open hands over a device and the
 * device afterwards. Open replays the recorded state once, so later calls must not go to the
 * recorder.
 */
#include "platform/sdl/DeferredAudio.h"

namespace edgeball {

void DeferredAudio::Open(std::unique_ptr<Audio> opened) {
    // A null device leaves the recorder in use, so Open can be tried again.
    if (device || !opened) return;
    device = std::move(opened);
    if (!asked.music.empty()) device->PlayMusic(asked.music, asked.musicVolume);
    for (int i = 0; i < kPlayerChannels; ++i) {
        const SilentAudio::Channel& c = asked.channels[static_cast<std::size_t>(i)];
        // Clips that do not loop are left out, as they would start late.
        if (c.clip.empty() || !c.loop) continue;
        device->PlayOn(i, c.clip, c.volume, true);
        // Pan is not part of PlayOn, so it is set separately.
        device->SetChannelPan(i, c.pan);
    }
}

void DeferredAudio::PlayEffect(const std::string& clip, float volume) { Target().PlayEffect(clip, volume); }

void DeferredAudio::PlayOn(int channel, const std::string& clip, float volume, bool loop) {
    Target().PlayOn(channel, clip, volume, loop);
}

void DeferredAudio::StopChannel(int channel) { Target().StopChannel(channel); }
void DeferredAudio::SetChannelVolume(int channel, float volume) { Target().SetChannelVolume(channel, volume); }
void DeferredAudio::SetChannelPan(int channel, float pan) { Target().SetChannelPan(channel, pan); }
void DeferredAudio::PlayMusic(const std::string& clip, float volume) { Target().PlayMusic(clip, volume); }
void DeferredAudio::SetMusicVolume(float volume) { Target().SetMusicVolume(volume); }
void DeferredAudio::StopMusic() { Target().StopMusic(); }

}  // namespace edgeball
