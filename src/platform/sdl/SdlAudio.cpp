/*
 * Turns clip names into sound through SDL2_mixer, doing nothing while the device is not open.
 * Effects go from a name through the file search into a cache that owns each loaded chunk until
 * the destructor, so a clip reads the disk once. Music bypasses that cache: a single track is held
 * and freed when another replaces it.
 */
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <spdlog/spdlog.h>

namespace edgeball {

namespace {

constexpr int kChannels = 24;   // the players' channels first, then free ones for one-off effects

int MixVolume(float volume) {
    // A non-finite volume becomes silence. The clamp also keeps negatives out, which SDL_mixer
    // takes as a query that changes nothing; 0.5 gives 64 of 128.
    float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

// Keeps a clip name inside the sound directory; subdirectories with a forward slash stay possible.
bool PlainName(const std::string& clip) {
    return !clip.empty() && clip.find("..") == std::string::npos && clip.front() != '/' &&
           clip.find('\\') == std::string::npos;
}

}  // namespace

SdlAudio::SdlAudio(std::string assetDir) : soundDir(std::move(assetDir) + "/sound") {
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        spdlog::warn("no sound: {}", Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kChannels);
    // Reserved channels are passed over when SDL_mixer picks a free one, so a one-off effect
    // cannot take a player's channel.
    Mix_ReserveChannels(kPlayerChannels);
    open = true;
}

SdlAudio::~SdlAudio() {
    if (!open) return;
    // Chunks and music must be out of use before they are freed, and freed before the device
    // closes.
    Mix_HaltChannel(-1);
    StopMusic();
    for (auto& [clip, chunk] : effects) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
}

std::string SdlAudio::FindClip(const std::string& clip, std::initializer_list<const char*> extensions) const {
    if (!PlainName(clip)) return {};
    std::error_code ec;
    for (const char* ext : extensions) {
        std::string path = soundDir + "/" + clip + ext;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

Mix_Chunk* SdlAudio::Effect(const std::string& clip) {
    if (auto it = effects.find(clip); it != effects.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string path = FindClip(clip, {".wav", ".ogg"});
    if (path.empty()) {
        spdlog::warn("sound '{}' not found in {}", clip, soundDir);
    } else if (!(chunk = Mix_LoadWAV(path.c_str()))) {
        spdlog::warn("sound {} cannot be read: {}", path, Mix_GetError());
    }
    // Failures are stored as nullptr too, so a missing clip is searched for and logged once.
    effects.emplace(clip, chunk);
    return chunk;
}

void SdlAudio::PlayEffect(const std::string& clip, float volume) {
    if (!open) return;
    Mix_Chunk* chunk = Effect(clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    // The channel is known only after playing starts, and -1 means that none was free.
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::SetChannelPan(int channel, float pan) {
    if (!IsPlayerChannel(channel)) return;
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // The near side stays at full gain while the far one fades: pan 0.5 gives left 128, right 255.
    const auto side = [](float gain) { return static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, gain))); };
    Mix_SetPanning(channel, side(1.0f - p), side(1.0f + p));
}

bool SdlAudio::IsPlayerChannel(int channel) const { return open && channel >= 0 && channel < kPlayerChannels; }

void SdlAudio::PlayOn(int channel, const std::string& clip, float volume, bool loop) {
    if (!IsPlayerChannel(channel)) return;
    Mix_Chunk* chunk = Effect(clip);
    // Halts even when the clip is missing, so the previous sound never lingers.
    Mix_HaltChannel(channel);
    if (!chunk) return;
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudio::StopChannel(int channel) {
    if (IsPlayerChannel(channel)) Mix_HaltChannel(channel);
}

void SdlAudio::SetChannelVolume(int channel, float volume) {
    if (IsPlayerChannel(channel)) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::PlayMusic(const std::string& clip, float volume) {
    if (!open) return;
    // Set before the early return, so asking for the track already playing still changes its
    // volume.
    SetMusicVolume(volume);
    if (clip == musicClip && music && Mix_PlayingMusic()) return;
    StopMusic();
    std::string path = FindClip(clip, {".ogg", ".wav", ".mp3"});
    if (path.empty()) {
        if (missingMusic.insert(clip).second) spdlog::warn("music '{}' not found in {}", clip, soundDir);
        return;
    }
    music = Mix_LoadMUS(path.c_str());
    if (!music || Mix_PlayMusic(music, -1) != 0) {
        // The error is logged before StopMusic, which also copes with a null track.
        spdlog::warn("music {} cannot be played: {}", path, Mix_GetError());
        StopMusic();
        return;
    }
    musicClip = clip;
}

void SdlAudio::SetMusicVolume(float volume) {
    if (open) Mix_VolumeMusic(MixVolume(volume));
}

void SdlAudio::StopMusic() {
    if (!open) return;
    if (music) {
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
    music = nullptr;
    musicClip.clear();
}

}  // namespace edgeball
