/*
 * Keeps settings as text by name and interprets them only when they are read. LoadFile and
 * Override write to the same map, so for a shared name the later call wins.
 */
#include "platform/Settings.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/runtime/FloatChars.h"

namespace edgeball {

bool Settings::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The final false turns off exceptions: malformed text gives a discarded value, which the next
    // check catches.
    nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        spdlog::warn("settings file {} is not a JSON object; ignored", path);
        return false;
    }
    for (const auto& [name, value] : doc.items()) {
        if (value.is_string()) values[name] = value.get<std::string>();
        else spdlog::warn("setting '{}' in {} is not a text; ignored", name, path);
    }
    return true;
}

bool Settings::Override(const std::string& assignment) {
    // The first '=' splits, so "a=b=c" sets "a" to "b=c"; an empty value is accepted, an empty
    // name is not.
    auto eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) {
        spdlog::warn("--set needs NAME=VALUE");
        return false;
    }
    values[assignment.substr(0, eq)] = assignment.substr(eq + 1);
    return true;
}

std::string Settings::Get(const std::string& name, const std::string& fallback) const {
    auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
}

double Settings::Seconds(const std::string& name, double fallback, double minimum, double maximum) const {
    const std::string text = Get(name);
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = FloatFromChars(text.data(), end, value);
    // The number must use up the whole text, so "15s" is refused. NaN would pass both range
    // comparisons, hence isfinite. Out-of-range values are not clamped: 200 with a maximum of 120
    // returns the fallback.
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value) || value < minimum ||
        value > maximum)
        return fallback;
    return value;
}

bool Settings::IsOn(const std::string& name) const {
    const std::string value = Get(name);
    return value == "1" || value == "true" || value == "yes" || value == "on";
}

}  // namespace edgeball
