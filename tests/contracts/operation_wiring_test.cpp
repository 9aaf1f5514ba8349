// Every name the game calls by string — on a control, in the code, in a clip event — has an
// operation behind it, so no press, call or animation moment silently does nothing.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "e2e/scripted_game.h"
#include "platform/runtime/World.h"
#include "progression/TrainingManager.h"
#include "rally/AnimationClips.h"
#include "rally/OpponentAniController.h"
#include "rally/PlayerAniController.h"

namespace edgeball::testing {
namespace {

namespace fs = std::filesystem;

// The source with comments blanked out, string literals kept.
std::string WithoutComments(const std::string& code) {
    std::string out;
    out.reserve(code.size());
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        // Quoted text is copied whole, so a // inside a string isn't mistaken for the start of a
        // comment.
        if (c == '"' || c == '\'') {
            const std::size_t start = i;
            // A backslash also skips the character after it, so an escaped quote doesn't end the
            // literal.
            for (++i; i < code.size() && code[i] != c; ++i)
                if (code[i] == '\\') ++i;
            // i now stands on the closing quote, so the length i - start + 1 takes in both quotes.
            // If the quote never closes, append stops at the end of the text.
            out.append(code, start, i - start + 1);
        } else if (code.compare(i, 2, "//") == 0) {
            while (i < code.size() && code[i] != '\n') ++i;
            // The loop above stopped on the newline and the for loop will step past it, so it is
            // put back here to keep the lines apart.
            out += '\n';
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            // An unclosed block comment drops the rest of the text.
            if (i == std::string::npos) break;
            // find gave the position of the star. This moves to the slash, and the for loop's own
            // step then leaves the comment.
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// A file that can't be opened yields an empty string and no error, so the callers check that their
// scan found something.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Literals spelled like an operation, "Manager.Operation", anywhere in the game's source.
std::set<std::string> OperationLiterals() {
    // Both parts must start with a capital and the quotes must enclose nothing else:
    // \"UIManager.GetReward\" matches, \"player.json\" doesn't. Group 1 is the name without its
    // quotes. The re delimiter is needed because the pattern itself contains a parenthesis
    // followed by a quote.
    static const std::regex literal(R"re("([A-Z][A-Za-z0-9]*\.[A-Z][A-Za-z0-9_]*)")re");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(EDGEBALL_TEST_DIR) / ".." / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string code = WithoutComments(ReadFile(entry.path()));
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

// The check helpers gather names without a binding in unresolved instead of failing at once, so a
// test can walk through many screens and report the whole set at the end.
class OperationWiring : public ScriptedGame {
protected:
    OperationWiring() { StartGame(); }

    World& world() { return app->world(); }

    // Records every control of the world whose operation nobody provides.
    void CheckControls() {
        const std::string scene = world().ActiveScene();
        for (const auto& node : world().Nodes()) {
            // Nodes marked dead may still be in the list, and their controls don't count.
            if (node->dead) continue;
            if (node->button) {
                for (const std::string* name : {&node->button->onClick, &node->button->onDown, &node->button->onUp})
                    Resolve(scene + " " + node->name, *name);
            }
            if (node->input) Resolve(scene + " " + node->name, node->input->onEndEdit);
        }
    }

    // An empty name means the control doesn't use that event, so it is neither counted nor
    // reported. The scene and node name in where tell the reader which control to look at.
    void Resolve(const std::string& where, const std::string& name) {
        if (name.empty()) return;
        ++namesSeen;
        if (!world().operations.Has(name)) unresolved.insert(where + " -> " + name);
    }

    // Opens every panel the lobby has, one after the other, checking the controls each time.
    void OpenEveryPanel() {
        for (int panel = 0; panel < 9; ++panel) {
            Run("call PanelOnOffManager.PanelOnOff " + std::to_string(panel) + "\nframes 2\n");
            CheckControls();
        }
        // Closes the numbered panels so that the second pass, which opens panels by operation
        // name, doesn't start on top of the last one.
        Run("call PanelOnOffManager.AllPanelOff\nframes 2\n");
        for (const std::string& name : world().operations.Names()) {
            // Picks the opening operations by how their names end, so a new panel whose operation
            // follows the same naming is covered without a change here.
            const bool opens = name.ends_with("PanelOnOff") || name.ends_with("PanelOn") || name.ends_with(".OpenShopPanel");
            if (!opens) continue;
            SCOPED_TRACE(name);
            Run("call " + name + "\nframes 2\n");
            CheckControls();
            // The second call lets an operation that toggles its panel close it again before the
            // next name is tried.
            Run("call " + name + "\nframes 2\n");
        }
    }

    // A set, so a control met again under several panels is listed once.
    std::set<std::string> unresolved;
    // Counts each non-empty name at each visit, repeats included. It shows that the checks had
    // something to look at.
    int namesSeen = 0;
};

TEST_F(OperationWiring, EveryControlOfBothScenesCallsABoundOperation) {
    Run("scene Title\nframes 3\n");
    CheckControls();
    // Kept so the later comparison proves that the Main scene added names of its own.
    const int titleNames = namesSeen;
    EXPECT_GT(titleNames, 0) << "the title screen has controls";

    Run("scene Main\nframes 3\n");
    CheckControls();
    OpenEveryPanel();
    EXPECT_GT(namesSeen, titleNames);
    EXPECT_TRUE(unresolved.empty()) << ::testing::PrintToString(unresolved);
    // Covers names called from code while the panels opened, which CheckControls can't see because
    // no control carries them.
    EXPECT_TRUE(world().operations.UnknownCalled().empty())
        << "opening the panels called " << ::testing::PrintToString(world().operations.UnknownCalled());
}

TEST_F(OperationWiring, EveryOperationNameInTheSourceIsBoundOrDumped) {
    // Names of the form "Manager.Operation" are operations when bound; the same spelling is
    // also used for dump keys and named screen objects, which a dump shows.
    Run("scene Main\nframes 3\n");
    const nlohmann::json dump = Dump();
    // Bound operations, dumped fields and dumped objects go into one set, since a literal may be
    // any of the three.
    std::set<std::string> known;
    for (const std::string& name : world().operations.Names()) known.insert(name);
    for (const auto& [key, value] : dump.at("fields").items()) known.insert(key);
    for (const auto& [key, value] : dump.at("objects").items()) known.insert(key);

    const std::set<std::string> literals = OperationLiterals();
    // Guards against an empty scan, which would make the loop below pass without checking
    // anything.
    ASSERT_TRUE(literals.count("PanelOnOffManager.PanelOnOff")) << "the source scan found the calls";
    for (const std::string& name : literals) EXPECT_TRUE(known.count(name)) << name << " is neither bound nor dumped";
}

TEST_F(OperationWiring, EveryCallOfTheShippedScriptsIsBound) {
    // The screenshot tour, the art tour, the command-line tests and the fuzz seeds.
    const fs::path root = fs::path(EDGEBALL_TEST_DIR) / "..";
    std::set<std::string> called;
    for (const char* folder : {"docs", "scripts", "tests", "fuzz/corpus"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".script") continue;
            std::istringstream lines(ReadFile(entry.path()));
            for (std::string line; std::getline(lines, line);) {
                std::istringstream words(line);
                std::string command, name;
                // The first word is the command and the second the name; arguments are ignored.
                // \"call PanelOnOffManager.PanelOnOff 3\" adds PanelOnOffManager.PanelOnOff, while
                // lines with another command add nothing.
                if (words >> command >> name && command == "call") called.insert(name);
            }
        }
    }
    ASSERT_TRUE(called.count("PanelOnOffManager.PanelOnOff")) << "the scan found the scripts";
    Run("scene Main\nframes 3\n");
    for (const std::string& name : called) EXPECT_TRUE(world().operations.Has(name)) << name;
}

TEST_F(OperationWiring, ASecondCopyOfAManagerTakesTheOperationsAndLeavesNoneDangling) {
    Run("scene Main\nframes 2\n");
    ASSERT_NE(TrainingManager::instance, nullptr);
    // Created beside the manager the scene already has. The frames that follow let the new one
    // take over the instance pointer and the operations.
    TrainingManager& second = world().Create<TrainingManager>();
    Run("frames 2\n");
    ASSERT_EQ(TrainingManager::instance, &second);  // the operations and the instance agree
    for (const char* name : {"TrainingManager.CostUpdate", "TrainingManager.SelectTraining"})
        EXPECT_TRUE(world().operations.Has(name)) << name;
    EXPECT_TRUE(world().operations.Call("TrainingManager.CostUpdate"));
    // Neither the instance pointer nor the operations fall back to the first copy: after two
    // frames the pointer is null and the call reports false. The reference second isn't used
    // beyond this point.
    second.Destroy();
    Run("frames 2\n");
    EXPECT_EQ(TrainingManager::instance, nullptr);
    EXPECT_FALSE(world().operations.Call("TrainingManager.CostUpdate"));  // nothing left to call into
}

TEST_F(OperationWiring, EveryClipEventCallsAnOperationOfItsCharacter) {
    Run("scene Main\nframes 3\n");
    // Both are held through the base type, so one table and one loop serve player and opponent.
    const CharacterAniDriver* player = world().Find<PlayerAniController>();
    const CharacterAniDriver* opponent = world().Find<OpponentAniController>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(opponent, nullptr);
    const struct {
        const char* file;
        const CharacterAniDriver* driver;
    } kFiles[] = {{"player.json", player}, {"opponent.json", opponent}};

    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(EDGEBALL_ASSET_DIR) / "anim"))
        if (entry.path().extension() == ".json") files.insert(entry.path().filename().string());
    std::set<std::string> driven;
    for (const auto& f : kFiles) driven.insert(f.file);
    // Comparing the two sets works both ways: a clip file without a character fails, and so does a
    // listed file that isn't in the folder.
    EXPECT_EQ(files, driven) << "every clip file has the character that plays it";

    for (const auto& f : kFiles) {
        SCOPED_TRACE(f.file);
        AnimatorController parsed;
        std::string error;
        ASSERT_TRUE(ParseAnimatorController(ReadFile(AnimationAssetPath(f.file)), parsed, error))
            << error;
        int events = 0;
        // Checks the events of the file as parsed here and those of the controller the running
        // character holds, since the two could differ. as_const gives both pointers the same type,
        // which the braced list needs.
        for (const AnimatorController* controller : {&std::as_const(parsed), &f.driver->controller}) {
            for (const auto& [state, clip] : controller->states) {
                for (const AnimationEvent& e : clip.events) {
                    ++events;
                    EXPECT_TRUE(f.driver->HandlesEvent(e.function)) << state << ": " << e.function;
                }
            }
        }
        // Without any events the loops above would prove nothing.
        EXPECT_GT(events, 0);
    }
}

TEST_F(OperationWiring, AScriptCallOfAnUnknownNameIsAnErrorLineAndIsRecordedOnce) {
    std::istringstream script("scene Main\ncall Nobody.Nothing 3\nframes 1\n");
    EXPECT_EQ(runner->Run(script), 1);
    EXPECT_NE(err.str().find("script line 2: no such operation: 'call Nobody.Nothing 3'"), std::string::npos) << err.str();

    EXPECT_FALSE(world().operations.Call("Nobody.Nothing"));
    // The name has now been called twice, by the script and directly, yet the set holds it once.
    EXPECT_EQ(world().operations.UnknownCalled(), std::set<std::string>{"Nobody.Nothing"});
}

TEST_F(OperationWiring, AnUnknownNameIsLoggedOnceWhereverItIsCalledFrom) {
    Run("scene Main\nframes 2\n");
    auto log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    const auto previous = spdlog::default_logger();
    // The default logger is swapped for one that keeps the last 64 messages in memory, so the test
    // can read them back.
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("wiring-test", log));

    Node& button = world().CreateUINode("StaleButton", nullptr, {0, 0}, {200, 200});
    button.AddButton().onClick = "Nobody.Pressed";
    // The tap goes to the button's centre on screen, so the name is reached through the real input
    // path and not by calling the operation.
    const Vec2 at = button.screenRect().center;
    const std::string tap = "tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
    for (int press = 0; press < 3; ++press) Run(tap);
    for (int call = 0; call < 3; ++call) world().operations.Call("Nobody.Called");
    PlayerAniController* player = world().Find<PlayerAniController>();
    ASSERT_NE(player, nullptr);
    // The third source is a clip event that the character has no handler for.
    for (int event = 0; event < 3; ++event) player->OnAnimationEvent(AnimationEvent{0.0f, "NobodyMoves", 0});

    // The previous logger is put back before the messages are examined.
    spdlog::set_default_logger(previous);
    const std::vector<std::string> lines = log->last_formatted();
    auto count = [&](const std::string& part) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    // Three calls from each of the three sources must leave one line per name, so a control
    // pressed again and again doesn't flood the log.
    EXPECT_EQ(count("StaleButton calls unknown operation 'Nobody.Pressed'"), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(count("unknown operation 'Nobody.Called'"), 1);
    EXPECT_EQ(count("NobodyMoves"), 1);
}

}  // namespace
}  // namespace edgeball::testing
