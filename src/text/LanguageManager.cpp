/*
 * Parses a tab-separated table of texts and serves it in the current language, by key through
 * Localize or by entry number through LocalText. SetLangList checks a table completely before it
 * replaces the old one and leaves str blank; LocalizeChanged then fills str and refreshes the
 * screens. GetLang fetches a table over HTTP and passes it to SetFetchedLangList, which asks for
 * more than SetLangList does. Keys are compared after LowerText, and the first of several equal
 * keys supplies the texts.
 */
#include "text/LanguageManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/net/Http.h"
#include "platform/runtime/Markup.h"

namespace edgeball {

void LanguageManager::Register() { BecomeInstance(this); }

LanguageManager::~LanguageManager() = default;

// The result refers to a static empty string or into str itself, so it must not be kept across a
// table change, which refills str.
const std::string& LocalText(int entry) {
    static const std::string kNone;
    const LanguageManager* table = LanguageManager::languageManager;
    if (table == nullptr || entry < 0 || static_cast<std::size_t>(entry) >= table->str.size()) return kNone;
    return table->str[static_cast<std::size_t>(entry)];
}

namespace {

// The fields of a text, at most `limit` of them (the rest of the text is not looked at).
std::vector<std::string_view> Split(std::string_view text, char separator,
                                    std::size_t limit = std::string_view::npos) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (;;) {
        // With limit 2, three fields a, b and c yield only a and b. Without a limit, a text ending
        // in the separator yields an empty last field, and an empty text yields one empty field.
        if (parts.size() == limit) return parts;
        const std::size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(begin));
            return parts;
        }
        parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

char32_t LowerCodePoint(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;                 // Latin-1
    // The exceptions have no small form right after them: 0x138 and 0x149 are small letters
    // already, 0x130 has no single-character partner here, and 0x178 pairs with 0xFF below.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x178) {
        // Elsewhere in this block the capital is the even number of a pair, as 0x100 with 0x101.
        // In these two stretches it is the odd one, as 0x139 with 0x13A.
        const bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower) return (c % 2 == 1) ? c + 1 : c;                          // Ĺ..ň, Ź..ž
        return (c % 2 == 0) ? c + 1 : c;                                        // Ā..ķ, Ŋ..ŷ
    }
    if (c == 0x178) return 0xFF;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;                 // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                                // Cyrillic А..Я
    if (c >= 0x400 && c <= 0x40F) return c + 80;                                // Ѐ..Џ (Є, І, Ї)
    if (c == 0x490) return 0x491;                                               // Ґ
    if (c >= 0x1EA0 && c <= 0x1EFF) return (c % 2 == 0) ? c + 1 : c;            // Vietnamese
    return c;
}

}  // namespace

std::string LowerText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 0xD0 >> 5 is 6, so two bytes. 0 marks a
        // byte that cannot start a character.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out += text[i++];   // not UTF-8: copied byte for byte
            continue;
        }
        // The mask strips the length bits. For Д, bytes D0 94, 0xD0 & 0x1F is 0x10, and 0x10 << 6
        // | 0x14 is 0x414, which lowers to 0x434.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        AppendUtf8(out, LowerCodePoint(c));
        i += static_cast<std::size_t>(length);
    }
    return out;
}

bool LanguageManager::SetLangList(std::string_view tsv) {
    // Sized before anything is split, so that a huge table costs one pass over its text.
    const auto rowCount = static_cast<std::size_t>(std::count(tsv.begin(), tsv.end(), '\n')) + 1;
    const std::string_view header = tsv.substr(0, tsv.find('\n'));
    const auto columns = static_cast<std::size_t>(std::count(header.begin(), header.end(), '\t')) + 1;
    // The + 2 allows for the two header rows, so exactly 4000 text rows still pass.
    if (columns > static_cast<std::size_t>(kLanguages) || rowCount > static_cast<std::size_t>(kMaxTextRows) + 2) {
        spdlog::warn("localization table rejected: {} column(s) and {} row(s), at most {} and {}", columns, rowCount,
                     kLanguages, kMaxTextRows + 2);
        return false;
    }
    const std::vector<std::string_view> rows = Split(tsv, '\n');
    if (rows.size() < 2) {
        spdlog::warn("localization table rejected: {} row(s), two header rows needed", rows.size());
        return false;
    }
    std::vector<std::vector<std::string_view>> grid;
    grid.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        grid.push_back(Split(rows[r], '\t', columns));   // fields beyond the languages are not read
        // In a table of several languages a blank last line is a row with one field and fails
        // here, which is why line breaks at the end are stripped before the call.
        if (grid.back().size() < columns) {
            spdlog::warn("localization table rejected: row {} has {} field(s), {} needed", r, grid.back().size(),
                         columns);
            return false;
        }
    }
    std::vector<Lang> langs(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        langs[c].lang = grid[0][c];
        langs[c].langLocalize = grid[1][c];
        langs[c].value.reserve(rows.size() - 2);
        for (std::size_t r = 2; r < rows.size(); ++r) langs[c].value.emplace_back(grid[r][c]);
    }
    // Nothing in the manager has changed before this point, so a rejected table leaves it as it
    // was. The values are copies, so tsv need not outlive the call.
    Langs = std::move(langs);
    OriginalStr = Langs[0].value;
    str.assign(OriginalStr.size(), std::string());
    rowByLowerKey.clear();
    keyRow.assign(OriginalStr.size(), 0);
    // emplace keeps an entry that is already there and returns it, so the keys Start, Stop, START
    // give keyRow 0, 1, 0.
    for (std::size_t i = 0; i < OriginalStr.size(); ++i)
        keyRow[i] = rowByLowerKey.emplace(LowerText(OriginalStr[i]), static_cast<int>(i)).first->second;
    return true;
}

bool LanguageManager::SetFetchedLangList(std::string_view tsv) {
    // Published exports often end with a line break; the table itself does not.
    while (!tsv.empty() && tsv.back() == '\n') tsv.remove_suffix(tsv.size() >= 2 && tsv[tsv.size() - 2] == '\r' ? 2 : 1);
    // A trial parse into a throwaway manager lets the stricter size test refuse a table before the
    // one in use is touched. A table that is taken is parsed twice.
    LanguageManager candidate;
    if (!candidate.SetLangList(tsv)) return false;
    if (candidate.Langs.size() < static_cast<std::size_t>(kLanguages) ||
        candidate.OriginalStr.size() < static_cast<std::size_t>(kTextRows)) {
        spdlog::warn("fetched localization table rejected: {} language(s), {} text row(s)", candidate.Langs.size(),
                     candidate.OriginalStr.size());
        return false;
    }
    return SetLangList(tsv);
}

void LanguageManager::GetLang(Http& http) {
    if (!IsFetchableUrl(langURL)) {
        spdlog::warn("localization table address is not an http or https address; nothing fetched");
        return;
    }
    // The answer may come after the manager is destroyed. The manager's self member keeps the
    // pointer alive, so the weak handle expires with it and the callback gives up.
    http.Get(langURL, [weak = std::weak_ptr<LanguageManager*>(self)](const HttpAnswer& answer) {
        const auto alive = weak.lock();
        if (!alive) return;   // the manager went before the answer came
        if (!answer.ok) {
            spdlog::warn("localization table fetch failed: {}", answer.error);
            return;
        }
        // The screens keep showing texts: the new table's texts replace them at once.
        if ((*alive)->SetFetchedLangList(answer.body)) (*alive)->LocalizeChanged();
    });
}

// With ten columns, 3 gives 3 and 12 gives 1; with one column the answer is 0. An empty table also
// gives 0, so callers test Langs before indexing.
int LanguageManager::ColumnFor(int language) const {
    const int columns = static_cast<int>(Langs.size());
    if (language >= 0 && language < columns) return language;
    return columns > 1 ? 1 : 0;
}

std::string LanguageManager::Localize(std::string_view key) const {
    if (Langs.empty()) return std::string(key);
    const auto found = rowByLowerKey.find(LowerText(key));
    if (found == rowByLowerKey.end()) return std::string(key);
    const int language = currentLanguage ? currentLanguage() : 0;
    return Langs[static_cast<std::size_t>(ColumnFor(language))].value[static_cast<std::size_t>(found->second)];
}

void LanguageManager::LocalizeChanged() {
    const int language = currentLanguage ? currentLanguage() : 0;
    if (!Langs.empty() && ColumnFor(language) != language)
        spdlog::warn("language {} has no column in the table; English is shown", language);
    if (!Langs.empty()) {
        // Every key row was looked up once when the table was read: copy the texts it found.
        const std::vector<std::string>& column = Langs[static_cast<std::size_t>(ColumnFor(language))].value;
        for (std::size_t i = 0; i < OriginalStr.size(); ++i) str[i] = column[static_cast<std::size_t>(keyRow[i])];
    }
    // Has to follow the copying, because screens read str through LocalText. It also runs when no
    // table is loaded.
    if (refreshStandingTexts) refreshStandingTexts();
}

}  // namespace edgeball
