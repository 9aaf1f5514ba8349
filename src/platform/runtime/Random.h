#pragma once
// The game's uniform random source; seeded, so headless runs repeat exactly.
#include <cstdint>
#include <random>

namespace edgeball {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine(seed) {}
    void Seed(std::uint64_t seed) { engine.seed(seed); }
    // Integer in [a, b): b excluded; returns a when the range is empty.
    int Range(int a, int b) {
        if (b <= a) return a;
        return std::uniform_int_distribution<int>(a, b - 1)(engine);
    }
    // Float in [a, b]: both ends possible.
    float Range(float a, float b) {
        if (b <= a) return a;
        auto bits = engine() >> 40;  // 24 random bits
        return a + (b - a) * (static_cast<float>(bits) / static_cast<float>((1u << 24) - 1));
    }
    // Float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine;
};

}  // namespace edgeball
