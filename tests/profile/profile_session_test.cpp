// The profile through a whole game session: saved while a script sits idle, safe under a
// file-size limit, and the player told once while nothing can be saved.
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "temp_dir.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "profile/DataCtrlObject.h"
#include "scenes/Game.h"
#include "ui/MessageManager.h"

namespace edgeball {
namespace {

// The application takes over the store, so a test that wants to steer the store afterwards must
// keep its own reference from before the move. InstallGame comes second because it works on the
// finished application.
std::unique_ptr<Application> HeadlessGame(std::unique_ptr<KeyValueStore> store) {
    BackendOptions options;
    options.headless = true;
    auto app = std::make_unique<Application>(AppOptions{}, MakeHeadlessBackend(options), std::move(store), Settings{});
    InstallGame(*app, GameOptions{});
    return app;
}

// The child: a game driven by a script read from a pipe that stays open (a driver that
// went quiet). It never returns.
[[noreturn]] void ScriptedGameOnPipe(const std::string& profile, const std::string& fifo) {
    auto app = HeadlessGame(SqliteStore::Open(profile));
    // Opening a fifo for reading waits until someone opens it for writing, so the game is already
    // built when the two sides meet.
    std::ifstream script(fifo);
    std::ostringstream out, err;
    ScriptRunner(*app, out, err).Run(script);
    // Leaves without running the exit handlers and buffers copied from the parent's test process.
    _exit(0);
}

TEST(IdleScript, ASetIsSavedWithoutAnyFrameAndSurvivesAKill) {
    test::TempDir dir;
    const std::string profile = dir.File("profile.db");
    const std::string fifo = dir.File("script");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t child = fork();
    if (child == 0) ScriptedGameOnPipe(profile, fifo);
    // Blocks until the child opens its end, which it does after building the game.
    const int script = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(script, 0);
    const std::string line = "set gem 777\n";
    ASSERT_EQ(write(script, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    sleep(2);   // idle: no line, no frame
    // SIGKILL allows no clean-up, so 777 can be in the file only if it was saved during the idle
    // wait. The pipe is closed after the kill, because closing it sooner would end the script and
    // let the game leave normally.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(script);
    EXPECT_EQ(SqliteStore::Open(profile)->GetInt("gem"), 777);
}

TEST(FileSizeLimit, AWriteBeyondItFailsLikeAFullDiskInsteadOfKillingTheGame) {
    test::TempDir dir;
    const std::string profile = dir.File("profile.db");
    {
        // The block ends this store before the fork, which also saves gem without a Flush call.
        auto store = SqliteStore::Open(profile);
        store->SetInt("gem", 5);
    }
    const pid_t child = fork();
    if (child == 0) {
        auto app = HeadlessGame(SqliteStore::Open(profile));
        const rlimit limit{256 * 1024, 256 * 1024};
        // Set in the child only, since the limit holds for the whole process. Writing past it
        // raises SIGXFSZ, which by default ends the process; with the signal ignored, the write
        // fails with an error instead.
        setrlimit(RLIMIT_FSIZE, &limit);
        // 64 texts of 32 KiB make 2 MiB, eight times the limit of 256 KiB.
        for (int i = 0; i < 64; ++i) app->store().SetString("big" + std::to_string(i), std::string(32 * 1024, 'x'));
        // The exit code is turned round: 0 means that the flush failed, as it should.
        _exit(app->store().Flush() ? 2 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the oversized flush did not fail";
    auto store = SqliteStore::Open(profile);
    EXPECT_TRUE(store->IsPersistent());
    // The failed flush must leave the earlier contents readable.
    EXPECT_EQ(store->GetInt("gem"), 5);
}

// A store that can be made to refuse every save, as a full disk would.
class SwitchableStore final : public KeyValueStore {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t def) const override { return values.GetInt(key, def); }
    float GetFloat(std::string_view key, float def) const override { return values.GetFloat(key, def); }
    std::string GetString(std::string_view key, std::string_view def) const override {
        return values.GetString(key, def);
    }
    void SetInt(std::string_view key, std::int32_t value) override { values.SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { values.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override { values.SetString(key, value); }
    bool HasKey(std::string_view key) const override { return values.HasKey(key); }
    void DeleteAll() override { values.DeleteAll(); }
    // While saving is off the inner store is not flushed at all, so its changes stay pending.
    bool Flush() override { return saving && values.Flush(); }
    bool HasPendingChanges() const override { return values.HasPendingChanges(); }
    bool CanSave() const override { return saving; }

    bool saving = true;

private:
    MemoryStore values;
};

TEST(NotSavingNotice, IsShownOnceWhileNothingCanBeSavedAndAgainAfterSavingWorked) {
    auto owned = std::make_unique<SwitchableStore>();
    // Stays valid after the move below, because only the ownership changes and app lives to the
    // end of the test.
    SwitchableStore& store = *owned;
    // Fixes the language, so that the expected text further down is NotSavingText(1).
    store.SetInt("Language", 1);
    auto app = HeadlessGame(std::move(owned));
    std::ostringstream out, err;
    ScriptRunner runner(*app, out, err);
    auto run = [&](const std::string& script) {
        std::istringstream in(script);
        ASSERT_EQ(runner.Run(in), 0) << err.str();
    };
    auto notices = [&] {
        // Empties the output first, so that only this dump's JSON is parsed.
        out.str({});
        run("dump\n");
        return nlohmann::json::parse(out.str()).at("fields").at("DataCtrl.notSavingNotices").get<int>();
    };
    run("frames 5\nscene Main\nframes 5\n");
    // The scene must have run by now, since the message text is read through this pointer.
    ASSERT_NE(MessageManager::instance, nullptr);
    EXPECT_EQ(notices(), 0);

    store.saving = false;
    run("frames 2\n");
    EXPECT_EQ(MessageManager::instance->MessageText->text->text, DataCtrlObject::NotSavingText(1));
    run("seconds 5\n");
    EXPECT_EQ(notices(), 1) << "shown again while still not saving";

    // A short spell of working saves arms the notice again, so the next failure raises the count
    // to 2.
    store.saving = true;
    run("frames 2\n");
    store.saving = false;
    run("frames 2\n");
    EXPECT_EQ(notices(), 2);
}

}  // namespace
}  // namespace edgeball
