/*
 * Collects frame times in a bounded list and derives percentiles and counts of slow frames from a
 * sorted copy, so the samples keep their order for WriteSamples. Describe formats what Summarize
 * returns. Peak memory is read separately from the Linux process status.
 */
#include "platform/sdl/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <spdlog/fmt/fmt.h>

namespace edgeball {

void FrameStats::Add(double milliseconds) {
    // A NaN would break the ordering that the sort relies on.
    if (!std::isfinite(milliseconds)) return;
    // Dropping half at once makes the costly shift rare.
    if (samples.size() == kMaxSamples) samples.erase(samples.begin(), samples.begin() + kMaxSamples / 2);
    samples.push_back(milliseconds);
}

FrameStats::Summary FrameStats::Summarize() const {
    Summary s;
    s.count = samples.size();
    if (samples.empty()) return s;
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    // Rounds down to a sample that exists: with 10 samples, 0.99 * 9 = 8.91 picks index 8.
    auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]; };
    s.p50 = at(0.5), s.p90 = at(0.9), s.p99 = at(0.99), s.max = sorted.back();
    // A frame of exactly the limit is not counted.
    s.over16 = static_cast<std::size_t>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 1000.0 / 60.0));
    s.over33 = static_cast<std::size_t>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 1000.0 / 30.0));
    return s;
}

std::string FrameStats::Describe(const std::string& what) const {
    Summary s = Summarize();
    return fmt::format("{} times of {} frames: median {:.2f} ms, 90% {:.2f} ms, 99% {:.2f} ms, max {:.2f} ms; "
                       "over 16.7 ms {} ({:.1f}%), over 33.3 ms {}",
                       what, s.count, s.p50, s.p90, s.p99, s.max, s.over16,
                       s.count ? 100.0 * static_cast<double>(s.over16) / static_cast<double>(s.count) : 0.0, s.over33);
}

bool FrameStats::WriteSamples(const std::string& path) const {
    std::ofstream out(path);
    for (double ms : samples) out << fmt::format("{:.3f}\n", ms);
    return static_cast<bool>(out);
}

double PeakMemoryMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) != 0) continue;
        // Skips the six characters of the label; 51200 kB gives 50.
        std::istringstream fields(line.substr(6));
        double kilobytes = -1.0;
        fields >> kilobytes;
        return kilobytes >= 0.0 ? kilobytes / 1024.0 : -1.0;
    }
    return -1.0;
}

}  // namespace edgeball
