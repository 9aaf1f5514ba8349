#pragma once
// Settings of the build: the shipped file, then the player's own file, then command-line
// overrides (--set NAME=VALUE). Values are never logged: some of them are secrets.
#include <map>
#include <string>

namespace edgeball {

class Settings {
public:
    // Reads a JSON object of string values; a missing file is fine, a malformed one is
    // rejected with a log line and changes nothing. Returns whether it was applied.
    bool LoadFile(const std::string& path);
    // "NAME=VALUE"; false (and a log line) when there is no '='.
    bool Override(const std::string& assignment);
    void Set(const std::string& name, const std::string& value) { values[name] = value; }
    std::string Get(const std::string& name, const std::string& fallback = {}) const;
    bool Has(const std::string& name) const { return values.count(name) > 0; }

    // The names the game reads.
    static constexpr const char* kCouponTableUrl = "couponTableUrl";
    static constexpr const char* kLocalizationTableUrl = "localizationTableUrl";
    static constexpr const char* kStorePageUrl = "storePageUrl";
    static constexpr const char* kDataResetCode = "dataResetCode";
    static constexpr const char* kTimeServer = "timeServer";
    // Seconds a house advertisement runs before its reward (desktop; default 15).
    static constexpr const char* kAdVideoSeconds = "adVideoSeconds";
    // "1" sells every real-money offer through the test store, which charges nothing.
    static constexpr const char* kTestStore = "testStore";
    // "software" or "accelerated" forces the window's renderer; otherwise it is chosen.
    static constexpr const char* kRenderer = "renderer";

    // A setting read as a number of seconds in [minimum, maximum]; `fallback` when it is
    // missing or not such a number.
    double Seconds(const std::string& name, double fallback, double minimum, double maximum) const;
    // A setting read as a switch: "1", "true", "yes" or "on".
    bool IsOn(const std::string& name) const;

private:
    std::map<std::string, std::string> values;
};

}  // namespace edgeball
