/*
 * Maps a locale string to a SystemLanguage by splitting it into lower-case subtags and looking up
 * the first one in a small table of codes. Chinese leaves before the table, because its answer
 * depends on the later subtags. A separate country code joins the list as one more subtag, so both
 * spellings of a locale take the same path.
 */
#include "platform/sdl/SystemLocale.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace edgeball {

namespace {

std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "zh_TW.UTF-8@x" -> {"zh", "tw"}: the encoding and modifier go, subtags are lower case.
std::vector<std::string> Subtags(std::string_view locale) {
    std::size_t end = locale.find_first_of(".@");
    if (end != std::string_view::npos) locale = locale.substr(0, end);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= locale.size()) {
        std::size_t sep = locale.find_first_of("-_", start);
        std::string_view part = locale.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
        // Empty pieces from a leading, doubled or trailing separator are dropped, so "zh__TW"
        // still gives {"zh", "tw"}.
        if (!part.empty()) parts.push_back(Lower(part));
        if (sep == std::string_view::npos) break;
        start = sep + 1;
    }
    return parts;
}

SystemLanguage ChineseVariant(const std::vector<std::string>& subtags) {
    // Starts at 1 to skip the language itself. The first subtag that decides wins: "zh-Hant-CN" is
    // Traditional because hant comes before cn.
    for (std::size_t i = 1; i < subtags.size(); ++i) {
        const std::string& t = subtags[i];
        if (t == "hans" || t == "cn" || t == "sg") return SystemLanguage::ChineseSimplified;
        if (t == "hant" || t == "tw" || t == "hk" || t == "mo") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

constexpr std::array<LanguageCode, 9> kLanguages{{
    {"ko", SystemLanguage::Korean}, {"en", SystemLanguage::English}, {"ja", SystemLanguage::Japanese},
    {"ru", SystemLanguage::Russian}, {"es", SystemLanguage::Spanish}, {"fr", SystemLanguage::French},
    {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese}, {"pt", SystemLanguage::Portuguese},
}};

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale, std::string_view country) {
    std::vector<std::string> subtags = Subtags(locale);
    if (subtags.empty()) return SystemLanguage::Other;
    // Added last and after the empty check: a country alone gives Other, and a script or region
    // inside the locale outranks it.
    if (!country.empty()) subtags.push_back(Lower(country));
    if (subtags[0] == "zh") return ChineseVariant(subtags);
    for (const LanguageCode& l : kLanguages) {
        if (subtags[0] == l.code) return l.language;
    }
    return SystemLanguage::Other;
}

}  // namespace edgeball
