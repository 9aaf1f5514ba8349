/*
 * Feeds tab-separated tables to LanguageManager and checks what its fields hold afterwards.
 * SetLangList splits the text into Langs (one entry per column) and OriginalStr (the keys), and
 * LocalizeChanged then fills str from the column that currentLanguage picks, so tests call the two
 * in that order. The fetch tests use ScriptedHttp instead of a network: GetLang places the
 * request, and the scripted answer takes effect at Poll.
 */
#include <gtest/gtest.h>

#include "platform/net/ScriptedHttp.h"
#include "text/LanguageManager.h"
#include "text/LanguageObject.h"

namespace edgeball {
namespace {

class LanguageTable : public ::testing::Test {
protected:
    void SetUp() override {
        table.currentLanguage = [this] { return language; };
        table.refreshStandingTexts = [this] { ++refreshes; };
    }
    LanguageManager table;
    int language = 0;
    int refreshes = 0;
};

TEST_F(LanguageTable, ParsesColumnsAndIgnoresFieldsBeyondRowZero) {
    // Row 0 holds the codes and fixes two columns, row 1 holds the language names, and texts start
    // at row 2. The third field "extra" has no column and is dropped. Column 0 also supplies the
    // keys.
    ASSERT_TRUE(table.SetLangList("ko\ten\n한국어\tEnglish\n공\tBall\textra\n망\tNet\r"));
    ASSERT_EQ(table.Langs.size(), 2u);
    EXPECT_EQ(table.Langs[1].lang, "en");
    EXPECT_EQ(table.Langs[1].langLocalize, "English");
    EXPECT_EQ(table.Langs[1].value, (std::vector<std::string>{"Ball", "Net\r"}));   // CR stays in the last field
    EXPECT_EQ(table.OriginalStr, (std::vector<std::string>{"공", "망"}));
    // str has the new length but no texts until the next LocalizeChanged.
    EXPECT_EQ(table.str, (std::vector<std::string>{"", ""}));
    language = 1;
    table.LocalizeChanged();
    EXPECT_EQ(table.str, (std::vector<std::string>{"Ball", "Net\r"}));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(LanguageTable, KeysEqualButForCaseTakeTheFirstRowsTexts) {
    // Entries 0 and 1 differ just in case, so "ok" shows the texts of "OK" and its own "second"
    // and "второй" stay unseen. The loop ends with language 2, which the checks after it rely on.
    ASSERT_TRUE(table.SetLangList("ko\ten\tru\nK\tE\tR\nOK\tfirst\tпервый\nok\tsecond\tвторой\nПривет\thi\tпривет"));
    for (int lang : {0, 1, 2}) {
        language = lang;
        table.LocalizeChanged();
        EXPECT_EQ(table.str[0], table.str[1]) << lang;
    }
    EXPECT_EQ(table.str[1], "первый");
    EXPECT_EQ(table.Localize("пРИВЕТ"), "привет");   // Cyrillic keys compare without case too
    EXPECT_EQ(table.Localize("not a key"), "not a key");
}

TEST_F(LanguageTable, MalformedTablesLeaveTheOldOneInPlace) {
    ASSERT_TRUE(table.SetLangList("ko\ten\nK\tE\n공\tBall"));
    // In order: no text, codes without a names row, a last row one field short, and a final line
    // break that opens an empty row with too few fields.
    const char* broken[] = {"", "ko\ten", "ko\ten\nK\tE\n공", "ko\ten\nK\tE\n공\tBall\n"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(table.SetLangList(text));
        EXPECT_EQ(table.OriginalStr, (std::vector<std::string>{"공"}));
    }
}

TEST_F(LanguageTable, ALanguageWithoutAColumnShowsEnglish) {
    ASSERT_TRUE(table.SetLangList("ko\ten\nK\tE\n공\tBall"));
    language = 7;
    table.LocalizeChanged();
    EXPECT_EQ(table.str[0], "Ball");
}

TEST(ShippedTable, HasEveryTextInTenLanguages) {
    LanguageManager table;
    ASSERT_TRUE(table.SetLangList(ReadShippedTable()));
    ASSERT_EQ(table.Langs.size(), static_cast<std::size_t>(LanguageManager::kLanguages));
    ASSERT_GE(table.OriginalStr.size(), static_cast<std::size_t>(LanguageManager::kTextRows));
    const char* codes[] = {"ko", "en", "ja", "zh", "ru", "es", "fr", "uk", "vi", "pt"};
    for (int c = 0; c < LanguageManager::kLanguages; ++c) {
        const Lang& lang = table.Langs[static_cast<std::size_t>(c)];
        EXPECT_EQ(lang.lang, codes[c]);
        for (std::size_t i = 0; i < lang.value.size(); ++i)
            EXPECT_FALSE(lang.value[i].empty()) << "column " << codes[c] << ", entry " << i;
    }
}

// Builds a table by shape: two heading rows, then textRows rows, with no line break at the end.
// TableText(2, 1) has the rows 0-0 and 0-1, then 1-0 and 1-1, then 2-0 and 2-1. Every cell
// differs, so keys do not collide.
std::string TableText(int languages, int textRows) {
    std::string text;
    for (int row = 0; row < textRows + 2; ++row) {
        if (row > 0) text += '\n';
        for (int c = 0; c < languages; ++c) text += (c ? "\t" : "") + std::to_string(row) + "-" + std::to_string(c);
    }
    return text;
}

TEST(FetchedTable, OnlyAWholeTableReplacesTheOneInUse) {
    const std::string url = "https://tables.invalid/lang.tsv";
    struct Case {
        const char* what;
        HttpAnswer answer;
        bool taken;
    };
    const Case cases[] = {
        {"whole table", {true, 200, TableText(10, LanguageManager::kTextRows), ""}, true},
        {"whole table ending with a line break", {true, 200, TableText(10, LanguageManager::kTextRows) + "\r\n", ""}, true},
        {"failed request", {false, 503, "", "status 503"}, false},
        {"too few languages", {true, 200, TableText(9, LanguageManager::kTextRows), ""}, false},
        {"too few rows", {true, 200, TableText(10, 40), ""}, false},
        {"more columns than languages", {true, 200, TableText(11, LanguageManager::kTextRows), ""}, false},
        {"ten thousand columns", {true, 200, TableText(10000, 3), ""}, false},
        {"more rows than a table has", {true, 200, TableText(10, LanguageManager::kMaxTextRows + 1), ""}, false},
        {"not a table", {true, 200, "<html>", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LanguageManager table;
        // The one-row table in use makes the outcome readable from the size: 1 means it stayed,
        // kTextRows means the fetched one took over.
        ASSERT_TRUE(table.SetLangList("ko\ten\nK\tE\n공\tBall"));
        table.langURL = url;
        ScriptedHttp http;
        http.Answer(url, c.answer);
        table.GetLang(http);
        EXPECT_EQ(table.OriginalStr.size(), 1u) << "nothing changes before the answer is delivered";
        http.Poll();
        EXPECT_EQ(table.OriginalStr.size(), c.taken ? static_cast<std::size_t>(LanguageManager::kTextRows) : 1u);
    }
}

TEST(FetchedTable, NonHttpAddressesAndLateAnswersAreHarmless) {
    ScriptedHttp http;
    {
        // The inner scope destroys the manager while its https request is still open, and http
        // outlives it. The count of 1 at the end also shows that the file address was not
        // requested.
        LanguageManager table;
        table.langURL = "file:///etc/passwd";
        table.GetLang(http);
        EXPECT_TRUE(http.requested.empty());
        table.langURL = "https://tables.invalid/lang.tsv";
        table.GetLang(http);
    }
    http.Poll();   // the manager is gone: the answer goes nowhere
    EXPECT_EQ(http.requested.size(), 1u);
}

TEST(LowerText, LowersTheScriptsOfThePlayedLanguages) {
    EXPECT_EQ(LowerText("ABC Ünï ĞĐ ЖЇҐ Ạ 한글 中文"), "abc ünï ğđ жїґ ạ 한글 中文");
    // The space ends the hex escape, which would otherwise take in the A.
    EXPECT_EQ(LowerText(std::string("\xff\xfe A", 4)), std::string("\xff\xfe a", 4));   // bad UTF-8 kept
}

}  // namespace
}  // namespace edgeball
