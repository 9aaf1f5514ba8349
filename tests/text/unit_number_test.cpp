#include <gtest/gtest.h>

#include "text/UnitNumber.h"

namespace edgeball {
namespace {

struct UnitCase {
    const char* digits;
    const char* korean;
    const char* japaneseChinese;
    const char* letters;
};

// Worked values: the top group carries its own separator, lower groups are dropped,
// and a zero lower group prints nothing but keeps its unit after the blank.
constexpr UnitCase kCases[] = {
    {"0", "0", "0", "0"},
    {"7", "7", "7", "7"},
    {"1234", "1,234", "1,234", "1,234"},
    {"10000", "1만 ", "1万 ", "1A "},
    {"10001", "1만 1", "1万 1", "1A 1"},
    {"12345", "1만 2,345", "1万 2,345", "1A 2,345"},
    {"10000000", "1,000만 ", "1,000万 ", "1,000A "},
    {"100000000", "1억 만", "1億 万", "1B A"},
    {"123456789", "1억 2,345만", "1億 2,345万", "1B 2,345A"},
    {"999999999999", "9,999억 9,999만", "9,999億 9,999万", "9,999B 9,999A"},
    {"12345678901234", "12조 3,456억", "12兆 3,456億", "12C 3,456B"},
};

TEST(ChangeNumber, WorkedValuesInEveryUnitList) {
    for (const UnitCase& c : kCases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(ChangeNumber(c.digits, 0), c.korean);
        EXPECT_EQ(ChangeNumber(c.digits, 2), c.japaneseChinese);
        EXPECT_EQ(ChangeNumber(c.digits, 3), c.japaneseChinese);
        for (int language : {1, 4, 5, 6, 7, 8, 9, -1, 42}) EXPECT_EQ(ChangeNumber(c.digits, language), c.letters);
    }
}

TEST(ChangeNumber, HighestUnitsAndLongerNumbers) {
    const std::string top(108, '9');   // 27 groups: the top one sits under index 26
    EXPECT_EQ(ChangeNumber(top, 0), "9,999수 9,999량");
    EXPECT_EQ(ChangeNumber(top, 1), "9,999Z 9,999Y");
    EXPECT_EQ(ChangeNumber("1" + std::string(88, '0'), 2), "1可 項");   // 10^88 and the 項 below it
    // Past the last unit the top group grows instead of reading outside the list.
    EXPECT_EQ(ChangeNumber("1" + std::string(108, '0'), 1), "10,000Z Y");
    EXPECT_EQ(ChangeNumber("5" + std::string(120, '0'), 1), "50,000,000,000,000,000Z Y");
}

TEST(ChangeNumber, TextsThatAreNotDigitsComeBackUnchanged) {
    for (const char* text : {"", "-12", "NaN", "Infinity", "12a4"}) EXPECT_EQ(ChangeNumber(text, 0), text);
}

TEST(AmountText, RendersTheWholeNumberFirst) {
    EXPECT_EQ(AmountText(123456789.4, 1), "1B 2,345A");
    EXPECT_EQ(AmountText(9999.5, 1), "1A ");            // rounds to 10000 before grouping
    EXPECT_EQ(AmountText(1.0e20, 0), "1해 경");
}

}  // namespace
}  // namespace edgeball
