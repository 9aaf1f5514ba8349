#pragma once
// The game's sounds: nine players, one per kind of sound, each on a channel of its own, so
// that a panel click never cuts off the ball's bounce or the music; a new request replaces
// what the same player plays. Every play respects the sound options of the profile. Clips are
// names of files under assets/sound.
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

class AudioManager : public Behaviour, public SingleInstance<AudioManager> {
public:
    explicit AudioManager(World& world);
    ~AudioManager() override;

    void Start() override;
    void OnDestroy() override;

    // --- Clips --------------------------------------------------------------------
    std::string TitleBGM = "TitleBGM", TrainingBGM = "TrainingBGM", MatchBGM = "MatchBGM",
                FeverBGM = "FeverBGM", ForestAmbient = "ForestAmbient", BoundFlore = "BoundFlore",
                PanelOnEfx = "PanelOnEfx", SelectEfx = "SelectEfx", UpgradeEfx = "UpgradeEfx",
                BtnNo01Efx = "BtnNo01Efx", BuffApply = "BuffApply", PurchaseItem = "PurchaseItem",
                PurchaseGold = "PurchaseGold", Coin01Efx = "Coin01Efx", RefineSuccess = "RefineSuccess",
                GachaRoll = "GachaRoll", GachaResult = "GachaResult", CheckBox = "CheckBox",
                TurnOff = "TurnOff", Message = "Message", LevelUp = "LevelUp",
                ChallengeFail = "ChallengeFail", GiveUp = "GiveUp", Dialogue = "Dialogue",
                Transition = "Transition", WinGameEfx = "WinGameEfx", LoseGameEfx = "LoseGameEfx",
                GameStart = "GameStart", Deuce = "Deuce", GamePoint = "GamePoint",
                HitNet = "HitNet";
    std::vector<std::string> GetScore;    // audience reactions, one per stage of ten opponents
    std::vector<std::string> HitTable;    // bounces on the table
    std::vector<std::string> HitBall;     // racket hits, one per hit kind

    // --- Players ------------------------------------------------------------------
    // Each player's channel of the audio output (the music plays as the output's music track).
    enum Player {
        EfxSound, BallBoundSound, HitSound, BGMSource, AmbientSource, PanelSource, MessageSource,
        GachaEfxSource, PeopleAudienceEfx, kPlayerCount
    };
    static_assert(kPlayerCount == Audio::kPlayerChannels);

    // Music (loops); only while DataCtrl.isBGM is 1, at DataCtrl.BGMVolume.
    void PlayMusic(const std::string& clip);
    void StopMusic();
    // The ambient loop, always playing; its volume follows ambientVolume (0 is silent).
    void PlayAmbient(const std::string& clip);
    void SetAmbientVolume(float volume);
    // Stops what a player plays (the tutorial's typing sound on EfxSound).
    void Stop(Player player);
    // Effects, each only while DataCtrl.isEfx is 1.
    void PlayEfx(const std::string& clip);
    void PlayerHitSound(const std::string& clip);
    void PlayBallBoundSound(const std::string& clip);
    // The same, heard from the ball's side of the court (world x).
    void PlayerHitSoundAt(const std::string& clip, float ballX);
    void PlayBallBoundSoundAt(const std::string& clip, float ballX);
    void PanelEfx(const std::string& clip);
    void PlayMessageEfx(const std::string& clip);
    void PlayGachaEfx(const std::string& clip);
    void PlayAudienceEfx(const std::string& clip);
    // A random entry of a clip list ("" when empty).
    std::string RandomClip(const std::vector<std::string>& clips);

    std::string ambientClip;
    float ambientVolume = 0.0f;
    std::string lastEffect;               // the last effect asked for, on any player
    static constexpr std::size_t kClipNameRoom = 64;   // lastEffect's room: any clip's name

private:
    void Effect(Player player, const std::string& clip, float pan = 0.0f);

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(AudioManager) {
        EDGEBALL_FIELD(ambientClip);
        EDGEBALL_FIELD(ambientVolume);
        EDGEBALL_FIELD(lastEffect);
    }
};

}  // namespace edgeball
