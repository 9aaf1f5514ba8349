// The tables of progression, items, gacha and boosts as a script reads them from the dump
// on a fresh profile: level curve, opponent ladder, grade bonuses, labels and colours, gacha
// levels and the result cards.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/scripted_game.h"
#include "text/LanguageManager.h"

namespace edgeball::testing {
namespace {

using nlohmann::json;

// Each test gets its own game, already in the Main scene. A test changes state with script
// commands through Run and reads the outcome as JSON through Fields and List, so it checks what a
// script would see and not the managers themselves.
class DumpTables : public ScriptedGame {
protected:
    // StartGame comes first because Run needs a started game. The language is chosen ahead of the
    // scene, and three frames pass before a test takes its first dump.
    DumpTables() {
        StartGame();
        Run("set Language 1\nscene Main\nframes 3\n");
    }

    // Returns a copy of the dump's fields as they stand at the call. A json kept from before a Run
    // still shows the old state, so a test that goes on scripting has to fetch it again.
    json Fields() { return Dump().at("fields"); }

    // Turns a dumped array into a typed vector. A missing key is recorded as a failure but gives
    // an empty list, so the test carries on; that is why sizes are asserted before elements are
    // indexed.
    template <class T>
    static std::vector<T> List(const json& fields, const std::string& key) {
        EXPECT_TRUE(fields.contains(key)) << key;
        return fields.contains(key) ? fields.at(key).get<std::vector<T>>() : std::vector<T>{};
    }
};

TEST_F(DumpTables, LevelCurveAndTrainingTexts) {
    const json f = Fields();
    const auto lvExp = List<double>(f, "TrainingManager.lvExp");
    // ASSERT and not EXPECT, since the lines below index into the list.
    ASSERT_EQ(lvExp.size(), 1000u);
    // The steps double up to level 4 (3, 6, then 6 * 2 * 2 = 24) and grow by 1.5 from there: 36,
    // 54, and 54 * 1.5^4 = 273.375 at level 10. These values are exact in binary, so they can be
    // compared with EXPECT_EQ.
    const struct {
        int level;
        double exp;
    } kCurve[] = {{0, 0.0}, {1, 3.0}, {2, 6.0}, {4, 24.0}, {5, 36.0}, {6, 54.0}, {10, 273.375}};
    for (const auto& c : kCurve) EXPECT_EQ(lvExp[static_cast<std::size_t>(c.level)], c.exp) << "level " << c.level;
    // The growth after level 19 is the single-precision 1.4 widened.
    EXPECT_EQ(lvExp[20], lvExp[19] * static_cast<double>(1.4f));

    EXPECT_EQ(List<double>(f, "TrainingManager.matchExpTemp"), std::vector<double>(6, 0.0));
    // Equality alone would also hold if both texts were empty, so the next line asks for some text
    // as well.
    EXPECT_EQ(f.at("TrainingManager.LobingString"), LocalText(155));
    EXPECT_FALSE(LocalText(155).empty());
}

TEST_F(DumpTables, OpponentLadderBaseLevelsAndGrowthFactors) {
    const json f = Fields();
    EXPECT_EQ(f.at("OpponentManager.initLv"), 5);
    // The order matters: kGrowth[stage] is used further down as the growth between neighbours
    // inside that stage, with entry 0 for opponents 0 to 9.
    const struct {
        const char* key;
        float value;
    } kGrowth[] = {{"amaturePow", 3.5f}, {"proPow", 2.3f},   {"aiPow", 1.5f},
                   {"heroPow", 1.8f},    {"alienPow", 1.5f}, {"godPow", 1.5f}};
    // The dump holds a float widened to double, so 2.3f has to be widened too; the double literal
    // 2.3 is a different number.
    for (const auto& g : kGrowth)
        EXPECT_EQ(f.at(std::string("OpponentManager.") + g.key).get<double>(), static_cast<double>(g.value)) << g.key;

    // One stroke kind serves as the reference. The others must match it entry by entry, so the
    // ladder checks below on serve hold for them too.
    const auto serve = List<double>(f, "OpponentManager.serveLvFix");
    ASSERT_EQ(serve.size(), 60u);
    for (const char* kind : {"blockLvFix", "cutLvFix", "strokeLvFix", "driveLvFix", "smashLvFix"})
        EXPECT_EQ(List<double>(f, std::string("OpponentManager.") + kind), serve) << kind << " shares the base level";

    // The ladder starts at initLv, and the next opponent is 5 * 3.5 = 17.5.
    EXPECT_EQ(serve[0], 5.0);
    EXPECT_EQ(serve[1], 17.5);
    EXPECT_EQ(serve[10], 4.0 * serve[9]) << "the jump into the second stage";
    // Crossing into a stage multiplies by stage + 3 instead of the stage's growth. For stage 1,
    // serve[10] / serve[9] is 4 and serve[11] / serve[10] is 2.3; for stage 5 the boundary factor
    // is 8. The quotients carry rounding, hence EXPECT_DOUBLE_EQ.
    for (int stage = 1; stage < 6; ++stage) {
        const auto at = static_cast<std::size_t>(stage * 10);
        EXPECT_DOUBLE_EQ(serve[at] / serve[at - 1], stage + 3.0) << "boundary " << at;
        const double growth = static_cast<double>(kGrowth[stage].value);
        EXPECT_DOUBLE_EQ(serve[at + 1] / serve[at], growth) << "inside stage " << stage;
    }
    // 5 * 3.5^9 is about 394078.2, the end of the first stage.
    EXPECT_NEAR(serve[9], 394078.0, 1.0);
    // The last level is far too large for an absolute tolerance, so it is divided by the expected
    // value and the ratio compared with 1.
    EXPECT_NEAR(serve[59] / 5.3755e19, 1.0, 1e-4);
}

TEST_F(DumpTables, GradeTablesOfTheItems) {
    // Panel 3 is opened before the dump, as itemEffect below is expected to hold the text of the
    // tab shown first.
    Run("call PanelOnOffManager.PanelOnOff 3\nframes 2\n");
    const json f = Fields();
    EXPECT_EQ(f.at("ItemManager.itemNum"), 19);
    EXPECT_EQ(f.at("ItemManager.itemEffect"), LocalText(30)) << "the racket tab is shown first";
    EXPECT_EQ(f.at("ItemManager.criticalPowerPow"), 0.25);
    EXPECT_EQ(f.at("ItemManager.criticalProbailityPow"), 0.5);

    // The position in this list is the grade number, D = 0 to OO = 18. The loops below also use it
    // to name the grade that failed.
    const std::vector<std::string> labels = {"D", "C",  "B", "A",  "AA", "S", "SS", "R", "RR", "L",
                                             "LL", "M", "MM", "U", "UU", "Z", "ZZ", "O", "OO"};
    EXPECT_EQ(List<std::string>(f, "ItemManager.ItemGrade"), labels);

    using Rgba = std::array<int, 4>;
    const std::vector<Rgba> groups = {{255, 159, 78, 255},  {180, 255, 78, 255},  {78, 170, 255, 255},
                                      {255, 121, 112, 255}, {255, 255, 255, 255}, {203, 145, 102, 255},
                                      {201, 133, 245, 255}, {255, 245, 103, 255}, {134, 255, 232, 255}};
    EXPECT_EQ(List<Rgba>(f, "ItemManager.lvColor"), groups);
    const auto gradeColor = List<Rgba>(f, "ItemManager.gradeColor");
    ASSERT_EQ(gradeColor.size(), 19u);
    // Maps a grade to its colour group. The first group covers three grades (D, C, B) and the
    // other eight cover two each, 3 + 8 * 2 = 19. Grade 5, S, falls in group 2 and so must be {78,
    // 170, 255, 255}.
    const int kGroup[19] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8};
    for (std::size_t g = 0; g < 19; ++g) EXPECT_EQ(gradeColor[g], groups[static_cast<std::size_t>(kGroup[g])]) << labels[g];

    // Each entry is one single-precision step from the one before.
    const struct {
        // A factor of 0 describes a table that is 1 for grade D and 0 for the grades after it.
        const char* key;
        float factor;
    } kBuffs[] = {{"racketBuff", 5.0f}, {"costumeBuff", 6.0f}, {"expBuff", 5.8f}, {"shoseBuff", 0.0f},
                  {"coachBuff", 0.0f}};
    for (const auto& b : kBuffs) {
        SCOPED_TRACE(b.key);
        const auto table = List<double>(f, std::string("ItemManager.") + b.key);
        ASSERT_EQ(table.size(), 19u);
        // The running product stays in float so that it rounds at each step just as the table
        // does. Computing 5.8 to a power in double would differ in the last digits and break the
        // exact comparison.
        float expected = 1.0f;
        for (std::size_t g = 0; g < 19; ++g) {
            EXPECT_EQ(table[g], static_cast<double>(expected)) << labels[g];
            expected *= b.factor;
        }
    }
    // A check by hand against the loop above: 5.8^3 = 195.112 for grade A.
    EXPECT_NEAR(List<double>(f, "ItemManager.expBuff")[3], 195.11, 0.01);

    std::vector<int> one(19, 0);
    one[0] = 1;
    EXPECT_EQ(List<int>(f, "ItemManager.racketSum"), one) << "one racket of grade D";
    EXPECT_EQ(List<int>(f, "ItemManager.costumeSum"), one);
}

TEST_F(DumpTables, GachaLevelsBoostsAndResultCards) {
    // The grade list is read after this panel operation has run, as the labels checked below are
    // those of the current gacha level.
    Run("call GachaManager.GachaProbabilityPanelOnOff\nframes 2\n");
    json f = Fields();
    EXPECT_EQ(f.at("GachaManager.gachaCostBasic"), 10);
    EXPECT_EQ(f.at("GachaManager.adsGachaMaxCoolTime"), 600);
    EXPECT_EQ(f.at("AdsBuffManager.adsCoolTimeMax"), 300);
    EXPECT_EQ(List<int>(f, "GachaManager.gachaLvSum"),
              (std::vector<int>{0, 300, 1000, 2000, 4000, 6000, 8000, 10000, 12000}));
    auto grade = List<std::string>(f, "GachaManager.grade");
    ASSERT_EQ(grade.size(), 19u);
    // The full length is checked first, then the list is cut to the seven grades of level 1. The
    // cut list is used again below as the set of grades a draw may give.
    grade.resize(7);
    EXPECT_EQ(grade, (std::vector<std::string>{"D", "C", "B", "A", "AA", "S", "SS"})) << "level 1 reaches D to SS";
    EXPECT_EQ(f.at("GachaManager.isParticle"), false);
    EXPECT_EQ(f.at("GachaManager.gachaNumForParticle"), 0);
    // One flag per card slot: index 0 for the single draw, 1 to 11 for the draw of eleven, 12 to
    // 66 for the draw of 55. The 1 + j below relies on this layout.
    EXPECT_EQ(List<bool>(f, "GachaParticleManager.isParticle"), std::vector<bool>(1 + 11 + 55, false));
    EXPECT_EQ(f.at("GachaManager.Gacha1ResultGradeText"), "");

    // The argument 111 gives the draw of eleven. The gems are set first, in the same script, so
    // the draw can be paid for.
    Run("call GachaManager.GachaProbabilityPanelOnOff\nset gem 1000\ncall GachaManager.GachaBtn 111\nframes 2\n");
    // The earlier dump predates the draw, so the fields are read again.
    f = Fields();
    EXPECT_EQ(f.at("GachaManager.gachaNumForParticle"), 11);
    const auto cards = List<std::string>(f, "GachaManager.Gacha11ResultGradeText");
    const auto particles = List<bool>(f, "GachaParticleManager.isParticle");
    ASSERT_EQ(cards.size(), 11u);
    ASSERT_EQ(particles.size(), 67u);
    // The grades drawn aren't fixed here, so the loop checks rules that hold for whatever comes
    // up: the grade belongs to level 1, and the flag is set exactly when the card isn't D. A B in
    // card 3 needs particles[4] to be true.
    for (std::size_t j = 0; j < cards.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_NE(std::find(grade.begin(), grade.end(), cards[j]), grade.end()) << cards[j];
        EXPECT_EQ(particles[1 + j], cards[j] != "D") << "a card above the equipped D bursts";
    }
    // A draw of eleven must leave the cards of the larger draw blank.
    EXPECT_EQ(List<std::string>(f, "GachaManager.Gacha55ResultGradeText"), std::vector<std::string>(55, ""));
}

// The fixed values and table sizes each manager starts with, by dump key. A number is
// compared exactly (single-precision constants widened), a count is a list's length.
TEST_F(DumpTables, EveryTableFieldStartsWithItsValue) {
    const json f = Fields();
    const struct {
        const char* key;
        // A json value lets numbers, flags and colour arrays share one table. The library compares
        // integers and floating-point numbers by value, so 10.0 also matches a dumped 10.
        json value;
    } kValues[] = {
        {"BallControll.xLimit", static_cast<double>(0.563f)},
        {"BallControll.BallWhite", {255, 255, 255, 255}},
        {"BallControll.BallOrange", {255, 208, 0, 255}},
        {"BallControll.isServe", 0},
        {"BallControll.matchResult", 0},
        {"RaketControll.oneFrameSec", static_cast<double>(0.033f)},
        {"RaketControll.aniDistance", 0.5},
        {"RaketControll.moveChangeDistnace", 1.0},
        {"OpponentControll.aniDistance", 0.5},
        {"OpponentControll.moveChangeDistnace", 1.0},
        {"TouchManager.swipeSensitivity", 10.0},
        {"TouchManager.smashSensitivity", 400.0},
        {"TouchManager.cutSensitivity", 100.0},
        {"TouchManager.isTouch", false},
        {"GameManager.shakeAmount", static_cast<double>(0.1f)},
        {"GameManager.decreaseShake", 0.5},
        {"GameManager.cameraXlimit", 3.0},
        {"GameManager.cameraYlimit", 4.0},
        {"GameManager.cameraZoomSpeed", 2.0},
        {"GameManager.defaltCameraSize", 11.0},
        {"GameManager.isMatch", false},
        {"AbilityManager.playerHitRange", 4.0},
        {"AbilityManager.playerBallSpeed", 1.0},
        {"AbilityManager.opponentHitRange", 4.0},
        {"AbilityManager.opponentBallSpeed", 1.0},
        {"TrainingManager.manualControlRewardBuff", 3},
        {"OpponentManager.initLv", 5},
        {"OpponentManager.availableOpponent", 60},
        {"ItemManager.itemNum", 19},
        {"ItemManager.currentItemKind", 0},
        {"GachaManager.gachaCostBasic", 10},
        {"GachaManager.adsGachaMaxCoolTime", 600},
        {"GachaManager.isGachaOpen", false},
        {"GachaManager.isGachaAuto", false},
        {"ShopManager.gemToGoldCost", 50},
        {"ShopManager.recoveryItemCost", 10},
        {"AdsBuffManager.adsCoolTimeMax", 300},
        {"AdsBuffManager.adsKind", 0},
        {"TutorialManager.tutorialMaxLv", 4},
        {"UIManager.ExpOriginalColor", {0, 232, 255, 255}},
        {"UIManager.ExpMaxLvColor", {255, 235, 4, 255}},
        {"BgManager.isAdsBg", false},
    };
    for (const auto& c : kValues) {
        // A missing key ends the test here with its name, because at would throw on it. A wrong
        // value lets the loop go on to the next key.
        ASSERT_TRUE(f.contains(c.key)) << c.key;
        EXPECT_EQ(f.at(c.key), c.value) << c.key;
    }

    const struct {
        const char* key;
        std::size_t size;
    } kSizes[] = {
        {"TrainingManager.lvExp", 1000},          {"TrainingManager.currentLv", 6},
        {"TrainingManager.matchExpTemp", 6},      {"TrainingManager.HitKindName", 6},
        {"BallControll.playerLv", 6},             {"BallControll.opponentLv", 6},
        {"BallControll.nextBallHitPos", 2},       {"BallControll.EdgeTargetPos", 2},
        {"RaketControll.ballKind", 4},            {"UIManager.matchBasicExp", 6},
        {"UIManager.unit", 27},                   {"UIManager.lvUpValue", 6},
        {"OpponentManager.OpponentName", 60},     {"OpponentManager.opponentMaxHp", 60},
        {"OpponentManager.opponentMaxMental", 60}, {"OpponentManager.smashLvFix", 60},
        {"ItemManager.racketBuff", 19},           {"ItemManager.racketProfiencyNumBuff", 19},
        {"ItemManager.costumeExpNumBuff", 19},    {"ItemManager.itemSum", 19},
        {"ItemManager.isBtnDown", 19},            {"GachaManager.gachaLvSum", 9},
        {"GachaManager.grade", 19},               {"GachaManager.LvSliderOriginalPos", 2},
        {"TutorialManager.tutorialSting", 28},    {"TutorialManager.howToTutorialString", 22},
        {"TutorialManager.tutorialGoalString", 7}, {"TutorialManager.GameHelpString", 55},
    };
    for (const auto& c : kSizes) {
        ASSERT_TRUE(f.contains(c.key)) << c.key;
        // For a plain number size() is 1 and for null it is 0. Neither is an expected size, so a
        // field that stops being a list fails here too.
        EXPECT_EQ(f.at(c.key).size(), c.size) << c.key;
    }
    // The texts come from the localization table, so none is empty.
    for (const char* key : {"TutorialManager.tutorialSting", "TutorialManager.howToTutorialString",
                            "TutorialManager.tutorialGoalString", "TutorialManager.GameHelpString"}) {
        const auto texts = List<std::string>(f, key);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), ""), 0) << key;
    }
}

// The dump's format stays with the automation code: game and runtime headers describe their
// fields through the contract and never include the JSON library.
TEST(DumpFormat, OnlyTheAutomationHeadersSeeTheJsonLibrary) {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(EDGEBALL_TEST_DIR) / ".." / "src";
    // A folder entry covers everything below it, because the check further down compares the start
    // of the path.
    const std::vector<fs::path> allowed = {src / "platform" / "automation", src / "platform" / "Application.h"};
    int headers = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (entry.path().extension() != ".h") continue;
        // The scanned paths contain the \"..\" from src. Both sides are normalized before the text
        // comparison, or equal places could be spelled differently.
        const fs::path path = entry.path().lexically_normal();
        const bool isAllowed = std::any_of(allowed.begin(), allowed.end(), [&](const fs::path& a) {
            const std::string prefix = a.lexically_normal().string();
            return path.string().compare(0, prefix.size(), prefix) == 0;
        });
        if (isAllowed) continue;
        ++headers;
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        // This is a plain text search, so a mention in a comment counts as much as an include.
        EXPECT_EQ(text.str().find("nlohmann"), std::string::npos) << path;
    }
    // Without a lower bound, a scan that met no headers would pass.
    EXPECT_GT(headers, 50) << "the scan found the game's headers";
}

}  // namespace
}  // namespace edgeball::testing
