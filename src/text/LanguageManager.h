#pragma once
// The table of every text in ten languages. `str` holds the current language's column;
// screens read it by entry number. A table text is tab-separated: row 0 the language
// codes, row 1 the language names, rows 2 onward one text per language.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/SingleInstance.h"

namespace edgeball {

class Http;

struct Lang {
    std::string lang;                 // row 0: the language code
    std::string langLocalize;         // row 1: the language's own name
    std::vector<std::string> value;   // rows 2 onward
};

class LanguageManager : public SingleInstance<LanguageManager> {
public:
    static inline LanguageManager*& languageManager = instance;

    // Becomes `languageManager` (the newest registered table is the one screens read).
    void Register();
    ~LanguageManager();

    std::vector<Lang> Langs;
    std::vector<std::string> OriginalStr;   // the key of every text row (column 0)
    std::vector<std::string> str;           // the current language, entry i = row i + 2
    std::string langURL;                    // where the published table can be fetched

    // Reads the current language index (the profile's Language).
    std::function<int()> currentLanguage;
    // Refreshes the standing texts of the active scene after a language change.
    std::function<void()> refreshStandingTexts;

    // Replaces the table. A text without two rows, with a row shorter than row 0, or larger
    // than the limits below, is rejected with a log line and the old table stays. `str` is empty until LocalizeChanged.
    bool SetLangList(std::string_view tsv);
    // The current language's text for a key of column 0 (compared without letter case).
    std::string Localize(std::string_view key) const;
    // Rebuilds `str` for the current language and refreshes the standing texts.
    void LocalizeChanged();
    // Fetches the published table from `langURL` and takes it when it arrives, if it is a whole
    // table (every language, every text row); a failed or partial answer leaves the table in use.
    // A taken table is shown at once (LocalizeChanged), so no text goes blank.
    void GetLang(Http& http);
    // Takes a fetched table text under the same test.
    bool SetFetchedLangList(std::string_view tsv);
    // The column used for a language index: the index itself, or English (1) when the table
    // has no such column.
    int ColumnFor(int language) const;

    // The smallest table the screens can live with: 477 text rows in 10 languages.
    static constexpr int kTextRows = 477;
    static constexpr int kLanguages = 10;
    // The largest table taken: more columns than kLanguages, or more text rows than this, is
    // rejected before it is split.
    static constexpr int kMaxTextRows = 4000;

private:
    std::unordered_map<std::string, int> rowByLowerKey;   // first row of every lowered key
    std::vector<int> keyRow;                               // the row each key row's texts come from
    std::shared_ptr<LanguageManager*> self = std::make_shared<LanguageManager*>(this);   // for late answers
};

// `str` entry i of the current language; "" while the table is missing or too short.
const std::string& LocalText(int entry);

// Lowers ASCII letters, the Latin-1 and Latin Extended-A capitals, Greek and Cyrillic in
// a UTF-8 text; other characters stay as they are.
std::string LowerText(std::string_view text);

}  // namespace edgeball
