// Every clip the game plays, decoded the way the game decodes it (SDL2_mixer, here on the dummy
// audio driver): it is there, it sounds, it leaves headroom, an effect starts and ends on
// silence, a loop's end runs into its start, and clips meant to differ do differ.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/runtime/World.h"
#include "platform/store/MemoryStore.h"
#include "ui/AudioManager.h"
#include "ui/TitleManager.h"

namespace edgeball::testing {
namespace {

// Decides the file search order and the length and peak limits a clip is held to.
enum class Kind { Effect, Loop };

struct Clip {
    std::string name;
    Kind kind;
};

// The clips as the managers name them, so a renamed clip is checked under its new name.
std::vector<Clip> GameClips() {
    // Both managers are created just to read the names in their fields. The store is declared
    // before the world that points to it, so it is destroyed after it, and the names are copied
    // into the list, which outlives both.
    MemoryStore store;
    World world{Services{&store}};
    const AudioManager& audio = world.Create<AudioManager>();
    const TitleManager& title = world.Create<TitleManager>();
    std::vector<Clip> clips;
    for (const std::string* loop : {&audio.TitleBGM, &audio.TrainingBGM, &audio.MatchBGM, &audio.FeverBGM,
                                    &audio.ForestAmbient, &title.TitleBGM})
        clips.push_back({*loop, Kind::Loop});
    for (const std::string* effect :
         {&audio.BoundFlore, &audio.PanelOnEfx, &audio.SelectEfx, &audio.UpgradeEfx, &audio.BtnNo01Efx,
          &audio.BuffApply, &audio.PurchaseItem, &audio.PurchaseGold, &audio.Coin01Efx, &audio.RefineSuccess,
          &audio.GachaRoll, &audio.GachaResult, &audio.CheckBox, &audio.TurnOff, &audio.Message, &audio.LevelUp,
          &audio.ChallengeFail, &audio.GiveUp, &audio.Dialogue, &audio.Transition, &audio.WinGameEfx,
          &audio.LoseGameEfx, &audio.GameStart, &audio.Deuce, &audio.GamePoint, &audio.HitNet, &title.StartEfx,
          &title.BtnNo01Efx, &title.SelectEfx, &title.PanelEfx})
        clips.push_back({*effect, Kind::Effect});
    for (const auto* list : {&audio.GetScore, &audio.HitTable, &audio.HitBall})
        for (const std::string& name : *list) clips.push_back({name, Kind::Effect});
    // The two managers may name the same clip, and std::unique drops equal neighbours only, so the
    // list has to be sorted by name first.
    std::sort(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.name < b.name; });
    clips.erase(std::unique(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.name == b.name; }),
                clips.end());
    return clips;
}

// A decoded clip: interleaved stereo floats at 44.1 kHz.
struct Pcm {
    // Frame i is the pair samples[2 * i] and samples[2 * i + 1]; Rms, Frame and Step take frame
    // numbers, not sample indexes.
    std::vector<float> samples;
    std::size_t frames() const { return samples.size() / 2; }
    double seconds() const { return static_cast<double>(frames()) / 44100.0; }

    // Highest absolute sample of either channel in dB, where full scale 1.0 is 0 dB and 0.5 is
    // about -6 dB.
    double Peak() const {
        float top = 0.0f;
        for (float s : samples) top = std::max(top, std::fabs(s));
        return Db(top);
    }
    // Level over both channels of the frames from "from" up to but not including "to"; the default
    // end is cut to the clip's length. An empty clip divides by 1 instead of 0 and comes out at
    // the floor of Db(), -180 dB. "from" must not lie past the end, since to - from is unsigned.
    double Rms(std::size_t from = 0, std::size_t to = SIZE_MAX) const {
        to = std::min(to, frames());
        double sum = 0.0;
        for (std::size_t i = 2 * from; i < 2 * to; ++i) sum += double(samples[i]) * samples[i];
        return Db(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, 2 * (to - from)))));
    }
    float Frame(std::size_t i) const { return std::max(std::fabs(samples[2 * i]), std::fabs(samples[2 * i + 1])); }
    float Step(std::size_t a, std::size_t b) const {
        return std::max(std::fabs(samples[2 * a] - samples[2 * b]), std::fabs(samples[2 * a + 1] - samples[2 * b + 1]));
    }
    // Brightness as the signal's RMS frequency: how fast it moves against how large it is.
    double RmsFrequency() const {
        // For a sine well below the sample rate, the RMS of the differences between neighbouring
        // frames over the RMS of the signal is about 2 * pi * f / 44100; the last line solves that
        // for f. A ratio of 0.0628 gives about 441 Hz. The channels are averaged first, and the
        // 1e-12 keeps a silent clip from dividing by zero.
        double motion = 0.0, size = 0.0;
        for (std::size_t i = 1; i < frames(); ++i) {
            const double m = (samples[2 * i] + samples[2 * i + 1]) / 2.0;
            const double p = (samples[2 * i - 2] + samples[2 * i - 1]) / 2.0;
            motion += (m - p) * (m - p);
            size += m * m;
        }
        return std::sqrt(motion / std::max(size, 1e-12)) * 44100.0 / (2.0 * M_PI);
    }
    // Seconds from the loudest 5 ms until the level stays 30 dB below it.
    double Ring() const {
        // 220 frames are 4.99 ms; a remainder shorter than a window is left out. The loop moves
        // last to the latest window within 30 dB of the loudest, even after a quieter gap. If the
        // loudest is window 10 and the latest such one is 50, the result is 40 * 220 / 44100,
        // about 0.2 s. A clip shorter than one window gives 0.
        const std::size_t window = 220;
        std::vector<double> level;
        for (std::size_t i = 0; i + window <= frames(); i += window) level.push_back(Rms(i, i + window));
        const auto top = std::max_element(level.begin(), level.end());
        std::size_t last = static_cast<std::size_t>(top - level.begin());
        for (std::size_t i = last; i < level.size(); ++i)
            if (level[i] > *top - 30.0) last = i;
        return static_cast<double>((last - static_cast<std::size_t>(top - level.begin())) * window) / 44100.0;
    }

    static double Db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }
};

class SoundClips : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The hint must be set before the audio subsystem starts, or SDL would choose a driver
        // without it.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        // Mix_LoadWAV converts a clip to the format the device was opened with, and Load() reads
        // the bytes as stereo floats at 44.1 kHz. Another format here would make the measurements
        // meaningless, so no clip is decoded before these checks have passed.
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, 44100);
        ASSERT_EQ(format, AUDIO_F32SYS);
        ASSERT_EQ(channels, 2);
        for (const Clip& clip : GameClips()) Load(clip);
    }
    static void TearDownTestSuite() {
        decoded.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The file the game would open: effects look for .wav first, music for .ogg.
    static std::string PathOf(const Clip& clip) {
        const std::string dir = std::string(EDGEBALL_ASSET_DIR) + "/sound/";
        const std::vector<std::string> order = clip.kind == Kind::Effect ? std::vector<std::string>{".wav", ".ogg"}
                                                                          : std::vector<std::string>{".ogg", ".wav"};
        for (const std::string& ext : order)
            if (std::filesystem::is_regular_file(dir + clip.name + ext)) return dir + clip.name + ext;
        return {};
    }

    static void Load(const Clip& clip) {
        const std::string path = PathOf(clip);
        // A clip that is missing or does not decode is left out without a failure here;
        // EveryClipLoadsSoundsAndLeavesHeadroom reports it by name.
        if (path.empty()) return;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return;
        Pcm pcm;
        const auto* data = reinterpret_cast<const float*>(chunk->abuf);
        // alen counts bytes, hence the division; the samples are copied out before the chunk that
        // owns them is freed.
        pcm.samples.assign(data, data + chunk->alen / sizeof(float));
        Mix_FreeChunk(chunk);
        decoded[clip.name] = std::move(pcm);
    }

    static const Pcm& Of(const std::string& name) {
        // An unknown name yields one shared empty clip with zero frames, so a caller tests
        // frames() instead of handling a missing entry.
        static const Pcm none;
        const auto it = decoded.find(name);
        return it == decoded.end() ? none : it->second;
    }

    static inline std::map<std::string, Pcm> decoded;
};

TEST_F(SoundClips, EveryClipLoadsSoundsAndLeavesHeadroom) {
    for (const Clip& clip : GameClips()) {
        SCOPED_TRACE(clip.name);
        ASSERT_FALSE(PathOf(clip).empty()) << "no file for the clip";
        const Pcm& pcm = Of(clip.name);
        ASSERT_GT(pcm.frames(), 0u) << "does not decode";
        EXPECT_GT(pcm.Rms(), -45.0) << "silent";
        if (clip.kind == Kind::Effect) {
            EXPECT_LT(pcm.seconds(), 4.0);
            // effects peak about 3 dB under full scale
            EXPECT_LE(pcm.Peak(), -2.0);
            EXPECT_GE(pcm.Peak(), -7.0);
        } else {
            EXPECT_GE(pcm.seconds(), 30.0);
            EXPECT_LE(pcm.seconds(), 90.0);
            // the music sits a few dB under the effects
            EXPECT_LE(pcm.Peak(), -5.0);
            EXPECT_GE(pcm.Peak(), -10.0);
        }
    }
}

TEST_F(SoundClips, EffectsStartAndEndOnSilence) {
    for (const Clip& clip : GameClips()) {
        // Clips that failed to load have no frames, and frames() - 1 would wrap around for them;
        // the load test reports them.
        if (clip.kind != Kind::Effect || Of(clip.name).frames() < 2) continue;
        SCOPED_TRACE(clip.name);
        const Pcm& pcm = Of(clip.name);
        EXPECT_LE(pcm.Frame(0), 0.01f);
        EXPECT_LE(pcm.Frame(pcm.frames() - 1), 0.01f);
    }
}

TEST_F(SoundClips, LoopsRunFromTheirEndIntoTheirStart) {
    for (const Clip& clip : GameClips()) {
        if (clip.kind != Kind::Loop || Of(clip.name).frames() < 2) continue;
        SCOPED_TRACE(clip.name);
        const Pcm& pcm = Of(clip.name);
        std::vector<float> steps;
        for (std::size_t i = 1; i < pcm.frames(); ++i) steps.push_back(pcm.Step(i, i - 1));
        // Puts the 99th percentile of the steps in place without a full sort. Taking it instead of
        // the maximum keeps a few sharp transients from loosening the limit: a 30 s loop has
        // 1,322,999 steps, and about 13,000 of them may be larger.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const float usual = steps[steps.size() * 99 / 100];
        // the step across the loop point is no larger than the steps inside the loop
        EXPECT_LE(pcm.Step(0, pcm.frames() - 1), usual);
        // and the sound goes on through it: no fade to silence on either side
        const std::size_t near = 441;  // 10 ms
        // 20 dB under the loop's overall level is a tenth of its amplitude; a fade to silence
        // would fall below that.
        EXPECT_GT(pcm.Rms(pcm.frames() - near), pcm.Rms() - 20.0);
        EXPECT_GT(pcm.Rms(0, near), pcm.Rms() - 20.0);
    }
}

TEST_F(SoundClips, ClipsMeantToDifferDoDiffer) {
    struct Case {
        std::string what, more, less;
        double (*measure)(const Pcm&);
    };
    auto loudness = [](const Pcm& p) { return p.Rms(); };
    auto brightness = [](const Pcm& p) { return p.RmsFrequency(); };
    auto ring = [](const Pcm& p) { return p.Ring(); };
    // The names are written out here and not read from the managers, so a clip renamed on disk
    // gives an empty Pcm and stops at the assertions below. The comparison has no margin: any
    // measurable difference in the right direction passes.
    const std::vector<Case> cases = {
        {"a bigger hall cheers louder", "GetScore02", "GetScore01", loudness},
        {"a bigger hall cheers louder", "GetScore03", "GetScore02", loudness},
        {"a bigger hall cheers louder", "GetScore04", "GetScore03", loudness},
        {"a bigger hall cheers louder", "GetScore05", "GetScore04", loudness},
        {"a bigger hall cheers louder", "GetScore06", "GetScore05", loudness},
        {"a block is softer than a smash", "HitBall06", "HitBall02", loudness},
        {"a smash hits harder than a drive", "HitBall06", "HitBall05", loudness},
        {"a block is darker than a serve", "HitBall01", "HitBall02", brightness},
        {"a cut brushes brighter than a drive", "HitBall03", "HitBall05", brightness},
        {"a smash rings longer than a block", "HitBall06", "HitBall02", ring},
        {"the table's click is brighter than the floor", "HitTable01", "BoundFlore", brightness},
        {"the floor's bounce carries more of the hall", "BoundFlore", "HitTable01", ring},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what + ": " + c.more + " over " + c.less);
        ASSERT_GT(Of(c.more).frames(), 0u);
        ASSERT_GT(Of(c.less).frames(), 0u);
        EXPECT_GT(c.measure(Of(c.more)), c.measure(Of(c.less)));
    }
}

}  // namespace
}  // namespace edgeball::testing
