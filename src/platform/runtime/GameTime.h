#pragma once
// Game time: one advance per frame, scaled by the time scale (2 doubles everything, 0 stops play).
#include <cstdint>

namespace edgeball {

struct GameTime {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  // wall or fixed seconds of this frame
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;
    std::int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;    // physics step in game seconds
    static constexpr float kMaxFrameDelta = 0.25f;  // a stalled window never advances more

    void Advance(float realDelta) {
        if (realDelta > kMaxFrameDelta) realDelta = kMaxFrameDelta;
        if (realDelta < 0.0f) realDelta = 0.0f;
        unscaledDeltaTime = realDelta;
        deltaTime = realDelta * timeScale;
        time += deltaTime;
        unscaledTime += realDelta;
        ++frameCount;
    }
};

}  // namespace edgeball
