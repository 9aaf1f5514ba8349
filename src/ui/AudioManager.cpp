/*
 * Passes sound requests to the world's audio output, with music and effects first checked against
 * the profile's options. The effect methods all end in Effect and differ only in player and pan,
 * while music and the ambient loop have paths of their own. Options are read when a sound is
 * requested, so switching one off does not by itself stop a sound already playing. ambientVolume
 * is kept here so that the loop and its volume can be set in either order.
 */
#include "ui/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "platform/Audio.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"

namespace edgeball {

namespace {

// Without a profile effects count as on; with one, only the value 1 enables them.
bool EffectsOn() { return !DataCtrl::dataCtrl || DataCtrl::dataCtrl->isEfx == 1; }
bool MusicOn() { return !DataCtrl::dataCtrl || DataCtrl::dataCtrl->isBGM == 1; }
float MusicVolume() { return DataCtrl::dataCtrl ? DataCtrl::dataCtrl->BGMVolume.Get() : 0.3f; }

}  // namespace

AudioManager::AudioManager(World& w) : Behaviour(w, "AudioManager"), SingleInstance(this) {
    RegisterContract(*this);
    lastEffect.reserve(kClipNameRoom);
    GetScore = {"GetScore01", "GetScore02", "GetScore03", "GetScore04", "GetScore05", "GetScore06"};
    HitTable = {"HitTable01", "HitTable02", "HitTable03"};
    HitBall = {"HitBall01", "HitBall02", "HitBall03", "HitBall04", "HitBall05", "HitBall06"};  // one per hit kind
}

AudioManager::~AudioManager() = default;

void AudioManager::OnDestroy() {
    LeaveInstance();
}

void AudioManager::Start() {
    if (sceneName != "Main") return;
    PlayMusic(TrainingBGM);
    // The loop starts at ambientVolume, 0 by default, so it is silent until SetAmbientVolume
    // raises it.
    PlayAmbient(ForestAmbient);
}

void AudioManager::PlayMusic(const std::string& clip) {
    if (!MusicOn() || clip.empty()) return;
    world.audio().PlayMusic(clip, MusicVolume());
}

void AudioManager::StopMusic() { world.audio().StopMusic(); }

void AudioManager::PlayAmbient(const std::string& clip) {
    ambientClip = clip;
    if (!clip.empty()) world.audio().PlayOn(AmbientSource, clip, ambientVolume, true);
}

void AudioManager::SetAmbientVolume(float volume) {
    ambientVolume = volume;
    world.audio().SetChannelVolume(AmbientSource, volume);
}

void AudioManager::Stop(Player player) {
    if (player == BGMSource) StopMusic();
    else world.audio().StopChannel(player);
}

void AudioManager::Effect(Player player, const std::string& clip, float pan) {
    if (!EffectsOn() || clip.empty()) return;
    // Reached only past the check above, so a muted or empty request leaves lastEffect unchanged.
    lastEffect = clip;
    world.audio().PlayOn(player, clip, 1.0f, false);
    // Sent even when 0, so a centred sound does not depend on a pan set earlier for the same
    // player.
    world.audio().SetChannelPan(player, pan);
}

namespace {

// A gentle stereo image: the table's sides sit halfway out to the speakers.
float PanOfBall(float ballX) {
    constexpr float kSideX = 4.0f;
    constexpr float kWidth = 0.5f;
    // An x of 2 gives 0.25, and 4 or more gives 0.5; clamp would let a NaN through, so non-finite
    // positions play centred.
    return std::isfinite(ballX) ? std::clamp(ballX / kSideX, -1.0f, 1.0f) * kWidth : 0.0f;
}

}  // namespace

void AudioManager::PlayEfx(const std::string& clip) { Effect(EfxSound, clip); }
void AudioManager::PlayerHitSound(const std::string& clip) { Effect(HitSound, clip); }
void AudioManager::PlayBallBoundSound(const std::string& clip) { Effect(BallBoundSound, clip); }
void AudioManager::PlayerHitSoundAt(const std::string& clip, float ballX) { Effect(HitSound, clip, PanOfBall(ballX)); }
void AudioManager::PlayBallBoundSoundAt(const std::string& clip, float ballX) {
    Effect(BallBoundSound, clip, PanOfBall(ballX));
}
void AudioManager::PanelEfx(const std::string& clip) { Effect(PanelSource, clip); }
void AudioManager::PlayMessageEfx(const std::string& clip) { Effect(MessageSource, clip); }
void AudioManager::PlayGachaEfx(const std::string& clip) { Effect(GachaEfxSource, clip); }
void AudioManager::PlayAudienceEfx(const std::string& clip) { Effect(PeopleAudienceEfx, clip); }

std::string AudioManager::RandomClip(const std::vector<std::string>& clips) {
    // Effect and PlayMusic ignore the empty name returned here.
    if (clips.empty()) return {};
    return clips[static_cast<std::size_t>(world.random.Range(0, static_cast<int>(clips.size())))];
}

}  // namespace edgeball
