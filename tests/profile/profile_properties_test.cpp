/*
 * Exercises the saved profile through the properties of DataCtrl and ItemProperties, which both
 * work on one MemoryStore. A value can enter through a property, as text under its key's name, or
 * straight through the store, and the tests write by one way and read by another to show that they
 * agree. DumpProfile gives the whole profile as JSON, which is compared with a list of defaults
 * written by hand. Around this the tests fix the stored kind of a value, the range of ints, and
 * what happens to text that cannot be read.
 */
#include <climits>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "platform/automation/FieldsJson.h"
#include "platform/store/MemoryStore.h"
#include "profile/DataCtrl.h"
#include "profile/ItemProperties.h"

namespace edgeball {
namespace {

// Every key of a fresh profile with its default, written out by hand.
const char* const kFreshProfile = R"({
  "Language": -1, "userName": "", "userNation": 0, "userCode": 0, "touchKind": -1,
  "controlKind": 1, "resetData": 0, "coupon": "empty", "BGMVolume": 0.3, "isBGM": 1,
  "isEfx": 1, "isTipText": 1, "isReviewRequest": 0,
  "gold": 0, "gem": 0, "recoveryHpItem": 0, "recoveryMentalItem": 0, "packageItemLv": 0,
  "packageItemBuff": 1, "paySum": 0, "purchaseRemoveBanner": 0,
  "maxHp": 100, "currentHp": 100, "maxMental": 100, "currentMental": 100, "luck": 1,
  "playerLv": 1, "playTime": 0,
  "maxFeverCount": 100, "feverCount": 0, "feverTime": 10,
  "currentTraining": 3,
  "serveLv": 1, "blockLv": 0, "cutLv": 0, "strokeLv": 1, "driveLv": 0, "smashLv": 0,
  "serveExp": 0, "blockExp": 0, "cutExp": 0, "strokeExp": 0, "driveExp": 0, "smashExp": 0,
  "serveAttackLv": 1, "blockAttackLv": 1, "cutAttackLv": 1, "strokeAttackLv": 1,
  "driveAttackLv": 1, "smashAttackLv": 1,
  "serveAttackCost": 10, "blockAttackCost": 10, "cutAttackCost": 10, "strokeAttackCost": 10,
  "driveAttackCost": 10, "smashAttackCost": 10,
  "currentOpponent": 1, "maxOpponent": 1, "unlockOpponent": 0, "challengeRemainTime": 0,
  "gachaLv": 1, "gachaSum": 0, "adsSum": 0,
  "adsRandomGemRemainTime": 0, "adsRandomRecoveryHpRemainTime": 0,
  "adsRandomRecoveryMentalRemainTime": 0, "adsAutoTouchRemainTime": 0,
  "adsX2GoldExpRemainTime": 0, "adsGachaRacketRemainTime": 0, "adsGachaCostumeRemainTime": 0,
  "adsGachaShoseRemainTime": 0, "adsGachaCoachRemainTime": 0,
  "attendanceDay": 1, "rewardReceived": 0, "dayCheck": 0, "monthCheck": 0, "yearCheck": 0,
  "tutorialRewardDue": 0,
  "achieveLv": 2, "achieveServeLv": 5, "achieveBlockLv": 5, "achieveCutLv": 5,
  "achieveStrokeLv": 5, "achieveDriveLv": 5, "achieveSmashLv": 5, "achieveOpponentLv": 1,
  "achievePlayTime": 600, "achieveGachaSum": 10, "achieveAdsSum": 10,
  "currentRacket": 0, "currentCostume": 0, "currentShose": 0, "currentCoach": 0,
  "maxRacketGrade": 6, "maxCostumeGrade": 6,
  "racketSumD": 1, "racketSumC": 0, "racketSumB": 0, "racketSumA": 0, "racketSumAA": 0,
  "racketSumS": 0, "racketSumSS": 0, "racketSumR": 0, "racketSumRR": 0, "racketSumL": 0,
  "racketSumLL": 0, "racketSumM": 0, "racketSumMM": 0, "racketSumU": 0, "racketSumUU": 0,
  "racketSumZ": 0, "racketSumZZ": 0, "racketSumO": 0, "racketSumOO": 0,
  "costumeSumD": 1, "costumeSumC": 0, "costumeSumB": 0, "costumeSumA": 0, "costumeSumAA": 0,
  "costumeSumS": 0, "costumeSumSS": 0, "costumeSumR": 0, "costumeSumRR": 0, "costumeSumL": 0,
  "costumeSumLL": 0, "costumeSumM": 0, "costumeSumMM": 0, "costumeSumU": 0, "costumeSumUU": 0,
  "costumeSumZ": 0, "costumeSumZZ": 0, "costumeSumO": 0, "costumeSumOO": 0,
  "shoseSumD": 1, "shoseSumC": 0, "shoseSumB": 0, "shoseSumA": 0, "shoseSumAA": 0,
  "shoseSumS": 0, "shoseSumSS": 0, "shoseSumR": 0, "shoseSumRR": 0, "shoseSumL": 0,
  "coachSumD": 1, "coachSumC": 0, "coachSumB": 0, "coachSumA": 0, "coachSumAA": 0,
  "coachSumS": 0, "coachSumSS": 0, "coachSumR": 0, "coachSumRR": 0, "coachSumL": 0
})";

// The store is declared first because members are built in order and both data and items are
// constructed from it; it also outlives them on the way down.
class ProfileProperties : public ::testing::Test {
protected:
    // DumpProfile pushes its fields into the visitor that FieldsJson supplies, and FieldsJson
    // returns them as one JSON object.
    nlohmann::json Dump() const {
        return FieldsJson([this](FieldVisitor& out) { data.DumpProfile(out); });
    }

    MemoryStore store;
    DataCtrl data{store};
    ItemProperties items{store};
};

TEST_F(ProfileProperties, FreshProfileReadsEveryDefault) {
    const auto expected = nlohmann::json::parse(kFreshProfile);
    const auto dump = Dump();
    // Equality covers the set of keys too, so a key added to the profile must also be added to the
    // list above. The volume must appear as 0.3, not as the widened float 0.300000011920929. On
    // failure the diff prints a JSON patch with just the differing keys.
    EXPECT_EQ(dump, expected) << nlohmann::json::diff(expected, dump).dump(1);
}

TEST_F(ProfileProperties, PropertiesReadTheDefaultsThroughTheirOwnTypes) {
    EXPECT_EQ(data.gold, 0.0);
    EXPECT_EQ(data.maxHp, 100.0);
    EXPECT_EQ(data.serveLv, 1);
    EXPECT_EQ(data.blockLv, 0);
    EXPECT_EQ(data.BGMVolume, 0.3f);
    EXPECT_EQ(data.feverTime, 10.0f);
    // The default of coupon is the word "empty" itself, while userName starts as a string without
    // characters.
    EXPECT_TRUE(data.coupon == "empty");
    EXPECT_TRUE(data.userName == "");
    EXPECT_EQ(data.Language, -1);
    EXPECT_EQ(items.racketSumD, 1);
    EXPECT_EQ(items.coachSumL, 0);
    EXPECT_EQ(items.maxCostumeGrade, 6);
}

TEST_F(ProfileProperties, ReadingADefaultWritesNothing) {
    // The dump reads the whole profile, and the two casts below read through the conversion
    // operators.
    Dump();
    (void)static_cast<double>(data.gold);
    (void)static_cast<int>(data.serveLv);
    EXPECT_FALSE(store.HasPendingChanges());
    // A default written back on reading would turn up here as a key, and would fix today's default
    // in the player's file.
    for (const ProfileKey& key : kProfileKeys) EXPECT_FALSE(store.HasKey(key.name)) << key.name;
}

TEST_F(ProfileProperties, EachKindIsStoredAsItsStoreType) {
    data.gem = 5;
    data.BGMVolume = 0.75f;
    data.gold = 1e20;
    data.userName = "Mina";
    // The fallback -9 is a value nothing here writes, so a missing key or a wrong kind cannot pass
    // by chance.
    EXPECT_EQ(store.GetInt("gem", -9), 5);
    EXPECT_EQ(store.GetFloat("BGMVolume", -9.0f), 0.75f);
    // A double is stored as its text, the same that FormatDouble gives.
    EXPECT_EQ(store.GetString("gold"), "1E+20");
    EXPECT_EQ(store.GetString("userName"), "Mina");
    // Another kind under the same key reads as absent.
    EXPECT_EQ(store.GetFloat("gem", -9.0f), -9.0f);
    EXPECT_EQ(store.GetInt("gold", -9), -9);
}

TEST_F(ProfileProperties, GoldKeepsFifteenSignificantDigits) {
    data.gold = 123456789012345678.0;
    EXPECT_EQ(store.GetString("gold"), "1.23456789012346E+17");
    // The digits are lost when the value is stored, not at some later load, so reading right after
    // the assignment already gives the rounded number.
    EXPECT_EQ(data.gold, 123456789012346000.0);
    data.gold = 1e20;
    EXPECT_EQ(data.gold, 1e20);
}

TEST_F(ProfileProperties, IntsAreClampedToTheirRangeOnLoadAndOnSetOtherKindsAreNot) {
    // The property is held by reference, so one table can mix properties of data and items and the
    // loop can assign to them.
    struct Case {
        Saved<int>& property;
        int written;
        int read;
    };
    // Written values lie beyond one end of the key's range and must come back as that end: 1000
    // for currentOpponent reads 60. The gem rows show a key whose range is all of int, where
    // nothing changes.
    const Case cases[] = {
        {data.serveLv, INT_MIN, 0},          {data.serveLv, INT_MAX, key_range::kMaxLevel},
        {data.currentOpponent, 1000, 60},    {data.currentOpponent, INT_MIN, 1},
        {data.userNation, INT_MAX, 12},      {data.Language, -2, -1},
        {data.packageItemLv, INT_MAX, 6},    {data.playTime, -1, 0},
        {items.currentCostume, INT_MIN, 0},  {items.currentShose, 10, 9},
        {data.gem, INT_MIN, INT_MIN},        {data.gem, -5, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property.Key()) + " = " + std::to_string(c.written));
        store.SetInt(c.property.Key(), c.written);   // as a saved file may hold it
        // The store still holds the raw number at this point, so the limit has to be applied on
        // reading, by the property and the dump alike.
        EXPECT_EQ(c.property.Get(), c.read);
        EXPECT_EQ(Dump()[std::string(c.property.Key())], c.read);
        // Removes the raw number, so that what the store holds next can only come from the
        // assignment.
        store.DeleteAll();
        c.property = c.written;
        // Asking the store directly shows that the value was limited before it was stored, not
        // just when read back.
        EXPECT_EQ(store.GetInt(c.property.Key()), c.read);
        // Text with an int outside the range is accepted and limited, not refused.
        EXPECT_TRUE(data.SetPropertyFromText(c.property.Key(), std::to_string(c.written)));
        EXPECT_EQ(store.GetInt(c.property.Key()), c.read);
    }
    // Doubles and floats have no range here: negative amounts and huge values come back as
    // written.
    data.gold = -123.5;
    data.currentHp = 1e300;
    data.BGMVolume = -2.0f;
    data.feverCount = 1e30f;
    EXPECT_EQ(data.gold, -123.5);
    EXPECT_EQ(data.currentHp, 1e300);
    EXPECT_EQ(data.BGMVolume, -2.0f);
    EXPECT_EQ(data.feverCount, 1e30f);
}

TEST_F(ProfileProperties, IntArithmeticStopsAtTheEndsOfTheRange) {
    data.gem = INT_MAX;
    // Plain int arithmetic would overflow here, which is undefined in C++; the property stays at
    // INT_MAX instead.
    data.gem += 1;
    EXPECT_EQ(data.gem, INT_MAX);
    data.gem = INT_MIN;
    --data.gem;
    data.gem -= INT_MAX;
    EXPECT_EQ(data.gem, INT_MIN);
    // The product is 2147483648, one more than an int can hold, so it stops at INT_MAX. INT_MIN /
    // -1 below has the same result.
    data.gem *= -1;
    EXPECT_EQ(data.gem, INT_MAX);
    data.gem = INT_MIN;
    data.gem /= -1;
    EXPECT_EQ(data.gem, INT_MAX);
    // An int division by zero must not bring the game down; the value is INT_MAX before and after.
    data.gem /= 0;
    EXPECT_EQ(data.gem, INT_MAX);
    data.playTime = key_range::kMaxCount;
    // playTime stops at the end of its own key's range. The postfix form returns the value from
    // before the step, here the same number.
    EXPECT_EQ(data.playTime++, key_range::kMaxCount);
    EXPECT_EQ(data.playTime, key_range::kMaxCount);
}

TEST_F(ProfileProperties, ArithmeticReadsAndWritesTheStoreEachTime) {
    data.gold += 5;
    data.gold += 2.5;
    data.gold -= 1;
    // From the default 0: 0 + 5 + 2.5 - 1 = 6.5.
    EXPECT_EQ(store.GetString("gold"), "6.5");
    ++data.gem;
    // The postfix form returns the old 1 and stores 2; the decrement takes it back to 1, and times
    // 10 gives the 10 expected below.
    const int before = data.gem++;
    EXPECT_EQ(before, 1);
    --data.gem;
    data.gem *= 10;
    EXPECT_EQ(store.GetInt("gem"), 10);
    data.feverCount += 0.5f;
    EXPECT_EQ(store.GetFloat("feverCount"), 0.5f);
    data.currentHp = data.maxHp;  // copies the value, not the key
    data.maxHp = 50.0;
    EXPECT_EQ(data.currentHp, 100.0);
    EXPECT_EQ(data.maxHp, 50.0);
}

TEST_F(ProfileProperties, NothingIsCached) {
    EXPECT_EQ(data.gem, 0);
    // gem has been read once already, so a property that remembered its value would still say 0
    // after this change.
    store.SetInt("gem", 7);
    // The comma is read as a decimal separator, giving 2.5.
    store.SetString("gold", "2,5");
    EXPECT_EQ(data.gem, 7);
    EXPECT_EQ(data.gold, 2.5);
}

TEST_F(ProfileProperties, UnreadableDoubleTextReadsTheDefaultAndIsLoggedOnce) {
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    auto previous = spdlog::default_logger();
    // The log lines are captured by swapping the default logger. It is put back before the first
    // check, so a failing assertion cannot leave the capture in place for later tests.
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    store.SetString("maxHp", "lots");
    // A stored text without characters is not the same as a missing key: it is unreadable and gets
    // its own log line.
    store.SetString("gold", "");
    const double first = data.maxHp, second = data.maxHp, gold = data.gold;
    spdlog::set_default_logger(previous);

    EXPECT_EQ(first, 100.0);
    EXPECT_EQ(second, 100.0);
    EXPECT_EQ(gold, 0.0);
    const auto lines = sink->last_formatted();
    // Three reads of two bad keys give two lines. This has to be an ASSERT because lines[0] is
    // used next.
    ASSERT_EQ(lines.size(), 2u);  // once for maxHp, once for gold
    EXPECT_NE(lines[0].find("maxHp"), std::string::npos);
}

TEST_F(ProfileProperties, ClearingTheProfileBringsBackEveryDefault) {
    data.gold = 99.0;
    data.Language = 3;
    // The default is 1, so a clear that merely zeroed the counts would be noticed.
    items.racketSumD = 0;
    items.currentRacket = 4;
    // Called on data alone, yet the item keys are cleared as well, because both objects share the
    // store.
    data.ClearProfile();
    EXPECT_EQ(Dump(), nlohmann::json::parse(kFreshProfile));
}

TEST_F(ProfileProperties, SetFromTextWritesOnlyKnownKeysWithValuesOfTheirKind) {
    struct Case {
        const char* name;
        const char* text;
        bool accepted;
    };
    // The cases run in order on one profile, so a refused text must leave the earlier value
    // standing: gem goes to 42, then 7, and stays 7 through three refusals. 1e50 is refused
    // because it does not fit a float, and BGMVolume keeps 0.25.
    const Case cases[] = {
        {"gold", "1,5E+20", true},   {"gem", " 42 ", true},        {"gem", "+7", true},
        {"gem", "4.2", false},       {"gem", "99999999999", false}, {"gem", "", false},
        {"BGMVolume", "0.25", true}, {"BGMVolume", "1e50", false},  {"userName", "Kim Lee", true},
        {"nosuch", "1", false},      {"gold", "abc", false},        {"racketSumC", "3", true},
        {"gold", "-12.5", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data.SetPropertyFromText(c.name, c.text), c.accepted) << c.name << " = " << c.text;
    }
    EXPECT_EQ(data.gold, -12.5);
    EXPECT_EQ(data.gem, 7);
    EXPECT_EQ(data.BGMVolume, 0.25f);
    EXPECT_TRUE(data.userName == "Kim Lee");
    EXPECT_EQ(items.racketSumC, 3);
    EXPECT_FALSE(store.HasKey("nosuch"));
    const auto dump = Dump();
    EXPECT_EQ(dump["gold"], -12.5);
    EXPECT_EQ(dump["BGMVolume"], 0.25);
    EXPECT_EQ(dump["racketSumC"], 3);
}

TEST_F(ProfileProperties, DumpShowsOddStoredTextsWithoutFailing) {
    // The length is given explicitly, and the last two bytes are not valid UTF-8. The JSON library
    // throws on such bytes when it serialises, so the dump has to replace them first.
    store.SetString("userName", std::string("Kim\xff\xfe", 5));
    store.SetString("gold", "lots");
    // JSON has no number for infinity, so the dump shows it as text.
    data.currentHp = std::numeric_limits<double>::infinity();
    const auto dump = Dump();
    EXPECT_NO_THROW((void)dump.dump());
    // The dump shows the stored text as it is, whereas reading the gold property would give its
    // default.
    EXPECT_EQ(dump["gold"], "lots");
    EXPECT_EQ(dump["currentHp"], "Infinity");
    // Each bad byte becomes one replacement character, U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(dump["userName"], "Kim\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(ProfileProperties, GradeSumReachesTheCountOfEachKindAndGrade) {
    struct Case {
        int kind, grade;
        const char* key;
    };
    // Kinds 0 to 3 are racket, costume, shose and coach. Grades count from D = 0, so 9 is L and 18
    // is OO; the cases include the last stored grade of all four.
    const Case cases[] = {{0, 0, "racketSumD"},  {0, 18, "racketSumOO"}, {1, 4, "costumeSumAA"},
                          {1, 18, "costumeSumOO"}, {2, 0, "shoseSumD"},  {2, 9, "shoseSumL"},
                          {3, 6, "coachSumSS"},  {3, 9, "coachSumL"}};
    for (const auto& c : cases) {
        Saved<int>* sum = items.GradeSum(c.kind, c.grade);
        ASSERT_NE(sum, nullptr) << c.key;
        EXPECT_EQ(sum->Key(), c.key);
        *sum = 40 + c.grade;
        EXPECT_EQ(store.GetInt(c.key), 40 + c.grade) << c.key;
    }
    // Covers the first grade past the end (10 for shose, 19 for racket), a grade that other kinds
    // have but coach lacks, and numbers outside on both sides. A caller must check for null before
    // using the result.
    const int outside[][2] = {{2, 10}, {3, 18}, {0, 19}, {0, -1}, {4, 0}, {-1, 0}};
    for (const auto& [kind, grade] : outside) EXPECT_EQ(items.GradeSum(kind, grade), nullptr) << kind << "/" << grade;
    EXPECT_EQ(ItemProperties::StoredGrades(0), 19);
    EXPECT_EQ(ItemProperties::StoredGrades(2), 10);
    // An unknown kind has no grades, so a loop up to this count simply does nothing.
    EXPECT_EQ(ItemProperties::StoredGrades(7), 0);
}

}  // namespace
}  // namespace edgeball
