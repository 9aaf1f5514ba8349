#pragma once
// The advertisement service: a banner at the bottom of the screen and rewarded videos that
// report whether they were watched to the end. Answers arrive on the main loop: Poll() once
// per frame delivers them, never from inside the call that asked.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace edgeball {

enum class BannerPosition { Bottom, Top };
enum class BannerType { Smart, Standard };   // Smart: as wide as the screen

class Ads {
public:
    using VideoDone = std::function<void(bool watchedToTheEnd)>;
    virtual ~Ads() = default;
    // Called by every new bridge (each load of the main scene); sets the network up once.
    virtual void Initialize() = 0;
    virtual void ShowBanner(BannerPosition position, BannerType type) = 0;
    virtual void HideBanner() = 0;
    virtual bool BannerShown() const = 0;
    // `done` is called exactly once, from a later Poll() or FinishVideo().
    virtual void ShowRewardedVideo(VideoDone done) = 0;
    virtual bool VideoShowing() const = 0;
    // Seconds the video on screen still runs, or a negative value when the service does not say.
    virtual double VideoSecondsLeft() const { return -1.0; }
    // Real time passed since the last frame (the game's speed does not change it).
    virtual void Advance(double /*seconds*/) {}
    virtual void Poll() = 0;
    // Automation: ends the video on screen now as watched or closed; false when none is.
    virtual bool FinishVideo(bool watchedToTheEnd) = 0;
};

// Keeps the videos asked for until they are answered, oldest first.
class HeldVideos {
public:
    void Hold(Ads::VideoDone done) { held.push_back(std::move(done)); }
    bool Answer(bool watched) {
        if (held.empty()) return false;
        Ads::VideoDone done = std::move(held.front());
        held.pop_front();
        if (done) done(watched);
        return true;
    }
    bool Empty() const { return held.empty(); }
    std::size_t Count() const { return held.size(); }

private:
    std::deque<Ads::VideoDone> held;
};

// No ads at all: the banner is only a state and a rewarded video shows nothing and ends, at
// the next frame, as not watched. A script may end it as watched before that frame through
// FinishVideo. (Desktops use HouseAds below.)
class DesktopAds final : public Ads {
public:
    void Initialize() override { ++initializeCount; }
    void ShowBanner(BannerPosition, BannerType) override { banner = true; }
    void HideBanner() override { banner = false; }
    bool BannerShown() const override { return banner; }
    void ShowRewardedVideo(VideoDone done) override { videos.Hold(std::move(done)); }
    bool VideoShowing() const override { return !videos.Empty(); }
    void Poll() override {
        while (videos.Answer(false)) {
        }
    }
    bool FinishVideo(bool watched) override { return videos.Answer(watched); }

    int initializeCount = 0;

private:
    bool banner = false;
    HeldVideos videos;
};

// Our own ads for desktops, which have no ad network: the banner is a state (the screen draws
// a house banner), and a rewarded video is a house advertisement that runs for a set number of
// seconds. Once it has run to its end it is reported as watched at the next Poll(), with no
// further input; closed before that (FinishVideo(false)) it pays nothing.
class HouseAds final : public Ads {
public:
    static constexpr double kDefaultVideoSeconds = 15.0;

    explicit HouseAds(double seconds = kDefaultVideoSeconds)
        : videoSeconds(seconds > 0.0 ? seconds : kDefaultVideoSeconds) {}
    void Initialize() override { ++initializeCount; }
    void ShowBanner(BannerPosition, BannerType) override { banner = true; }
    void HideBanner() override { banner = false; }
    bool BannerShown() const override { return banner; }
    void ShowRewardedVideo(VideoDone done) override {
        if (videos.Empty()) secondsLeft = videoSeconds;
        videos.Hold(std::move(done));
    }
    bool VideoShowing() const override { return !videos.Empty(); }
    double VideoSecondsLeft() const override { return videos.Empty() ? 0.0 : secondsLeft; }
    void Advance(double seconds) override {
        if (!videos.Empty() && seconds > 0.0) secondsLeft -= seconds;
    }
    void Poll() override {
        if (!videos.Empty() && secondsLeft <= 0.0) FinishVideo(true);
    }
    bool FinishVideo(bool watched) override {
        const bool answered = videos.Answer(watched);
        secondsLeft = videos.Empty() ? 0.0 : videoSeconds;
        return answered;
    }

    const double videoSeconds;
    int initializeCount = 0;

private:
    bool banner = false;
    double secondsLeft = 0.0;
    HeldVideos videos;
};

// Ads for tests and automation: records every call; a video stays on screen until
// FinishVideo, or, when `answerAtOnce` is set, ends with that answer at the next Poll().
class ScriptedAds final : public Ads {
public:
    void Initialize() override { calls.emplace_back("Initialize"); }
    void ShowBanner(BannerPosition position, BannerType type) override {
        calls.emplace_back("ShowBanner");
        banner = true;
        bannerPosition = position;
        bannerType = type;
    }
    void HideBanner() override {
        calls.emplace_back("HideBanner");
        banner = false;
    }
    bool BannerShown() const override { return banner; }
    void ShowRewardedVideo(VideoDone done) override {
        calls.emplace_back("ShowRewardedVideo");
        videos.Hold(std::move(done));
    }
    bool VideoShowing() const override { return !videos.Empty(); }
    void Poll() override {
        if (!answerAtOnce) return;
        while (videos.Answer(*answerAtOnce)) {
        }
    }
    bool FinishVideo(bool watched) override { return videos.Answer(watched); }

    std::optional<bool> answerAtOnce;
    std::vector<std::string> calls;
    BannerPosition bannerPosition = BannerPosition::Top;
    BannerType bannerType = BannerType::Standard;

private:
    bool banner = false;
    HeldVideos videos;
};

}  // namespace edgeball
