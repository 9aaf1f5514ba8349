#pragma once
// Small helpers shared by the fuzz targets: the input as text, and a quiet log.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <spdlog/spdlog.h>

namespace edgeball::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Rejections are logged as warnings; millions of them would only slow the run.
inline void QuietLog() {
    static const bool once = [] {
        spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)once;
}

}  // namespace edgeball::fuzz
