// The fetched localization table: taken whole or rejected, never half.
#include <cstdlib>

#include "FuzzInput.h"
#include "text/LanguageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace edgeball;
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    LanguageManager table;
    // Runs from -1 (size 12) to 10 (size 11), so a negative language is tried as well.
    table.currentLanguage = [size] { return static_cast<int>(size % 12) - 1; };
    const bool whole = table.SetFetchedLangList(text);
    if (whole && table.Langs.size() != static_cast<std::size_t>(LanguageManager::kLanguages)) std::abort();
    // Runs on the same table whether or not the fetched read took the text. After LocalizeChanged,
    // str must have as many entries as OriginalStr.
    if (table.SetLangList(text)) {
        table.LocalizeChanged();
        if (table.str.size() != table.OriginalStr.size()) std::abort();
        (void)table.Localize(text.substr(0, 16));
    }
    (void)LowerText(text);
    return 0;
}
