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

private:
    std::map<std::string, std::string> values;
};

}  // namespace edgeball
