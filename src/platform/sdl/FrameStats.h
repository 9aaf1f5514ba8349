#pragma once
// Frame times of a windowed session, summed up when the window closes: how long frames took
// and how many missed one or two display periods.
#include <cstddef>
#include <string>
#include <vector>

namespace edgeball {

class FrameStats {
public:
    static constexpr std::size_t kMaxSamples = 1u << 16;   // some 18 minutes at 60 Hz, then the oldest half goes

    FrameStats() { samples.reserve(kMaxSamples); }
    void Add(double milliseconds);

    struct Summary {
        std::size_t count = 0;
        double p50 = 0, p90 = 0, p99 = 0, max = 0;
        std::size_t over16 = 0, over33 = 0;   // frames longer than 16.7 ms and 33.3 ms
    };
    Summary Summarize() const;
    // One line for the log; what names the figures (e.g. "frame" or "work").
    std::string Describe(const std::string& what) const;
    // The samples, oldest first, one number of milliseconds a line; false when path cannot be written.
    bool WriteSamples(const std::string& path) const;

private:
    std::vector<double> samples;
};

// The process's peak resident memory in megabytes (VmHWM), or a negative number where the
// system does not tell it.
double PeakMemoryMegabytes();

}  // namespace edgeball
