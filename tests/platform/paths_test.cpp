/*
 * Checks which folder is picked for the game's assets, given an environment value, the
 * executable's folder and a built-in default. The fixture builds two small trees on disk, because
 * the middle choice depends on whether a folder exists beside the executable's.
 */
#include "platform/Paths.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace edgeball {
namespace {

namespace fs = std::filesystem;

// A prefix laid out as installed (bin/ beside share/edgeball/assets) and a bare folder.
class ChooseAssetDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from sharing, and
        // deleting, each other's tree.
        root = fs::temp_directory_path() / ("edgeball-paths-" + std::to_string(getpid()));
        fs::create_directories(root / "installed/bin");
        fs::create_directories(root / "installed/share/edgeball/assets");
        fs::create_directories(root / "bare/bin");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

// A non-empty environment value wins even over an installed folder, while an empty one counts as
// unset. The built-in path is used when the executable's folder is unknown or has no share folder
// beside its bin.
TEST_F(ChooseAssetDirTest, EnvironmentThenInstalledFolderThenBuiltIn) {
    const std::string installedBin = (root / "installed/bin").string();
    const std::string installedAssets = (root / "installed/share/edgeball/assets").string();
    const std::string bareBin = (root / "bare/bin").string();
    struct Case {
        const char* env;
        std::string exeDir;
        std::string expected;
    } cases[] = {
        {"/elsewhere/assets", installedBin, "/elsewhere/assets"},
        {"", installedBin + "/", installedAssets},  // SDL hands the folder over with a trailing slash
        {nullptr, installedBin, installedAssets},
        {nullptr, bareBin, "/src/assets"},
        {nullptr, "", "/src/assets"},
    };
    for (const Case& c : cases) {
        // Paths are compared as strings, so the result must come out without a leftover ".." or
        // doubled slash.
        EXPECT_EQ(ChooseAssetDir(c.env, c.exeDir, "/src/assets"), c.expected)
            << "env " << (c.env ? c.env : "(unset)") << ", executable in '" << c.exeDir << "'";
    }
}

}  // namespace
}  // namespace edgeball
