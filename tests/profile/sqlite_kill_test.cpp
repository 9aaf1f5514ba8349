// A process killed at any moment while saving leaves a sound profile holding every flush
// it completed, each one whole.
#include <csignal>
#include <cstdint>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "temp_dir.h"
#include "platform/store/SqliteStore.h"
#include "profile/DoubleText.h"

namespace edgeball {
namespace {

constexpr int kKeysPerFlush = 20;

std::string Key(int i) { return "key" + std::to_string(i); }

// Writes all keys of one flush from the counter n, over the three kinds.
void WriteRound(KeyValueStore& store, std::int32_t n) {
    for (int i = 0; i < kKeysPerFlush; ++i) {
        switch (i % 3) {
            case 0: store.SetInt(Key(i), n); break;
            case 1: store.SetFloat(Key(i), static_cast<float>(n)); break;
            default: store.SetString(Key(i), FormatDouble(n * 1.5)); break;
        }
    }
}

// The counter every key holds, or -1 if the keys disagree (a flush saved in part).
std::int32_t ReadRound(const KeyValueStore& store) {
    const std::int32_t n = store.GetInt(Key(0), 0);
    for (int i = 1; i < kKeysPerFlush; ++i) {
        const bool same = i % 3 == 1 ? store.GetFloat(Key(i), 0.0f) == static_cast<float>(n)
                                     : i % 3 == 0 ? store.GetInt(Key(i), 0) == n
                                                  : store.GetString(Key(i), "0") == FormatDouble(n * 1.5);
        if (!same) return -1;
    }
    return n;
}

// The child: continues the counter found in the file, flushing and reporting each round.
[[noreturn]] void SaveForever(const std::string& path, int reportFd) {
    auto store = SqliteStore::Open(path);
    for (std::int32_t n = store->GetInt(Key(0), 0) + 1;; ++n) {
        WriteRound(*store, n);
        if (!store->Flush()) _exit(3);
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    }
}

// Starts the child, kills it after the delay and returns the last counter it reported.
std::int32_t RunAndKill(const std::string& path, int delayMicros) {
    int fds[2];
    if (pipe(fds) != 0) return -2;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        SaveForever(path, fds[1]);
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    std::int32_t last = 0, n = 0;
    usleep(static_cast<useconds_t>(delayMicros));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
    close(fds[0]);
    return last;
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string result = "no answer";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

TEST(SqliteKill, EveryCompletedFlushSurvivesAKillAtAnyMoment) {
    test::TempDir dir;
    const std::string path = dir.File("profile.db");
    std::mt19937 random(20240611);
    std::int32_t saved = 0;
    for (int round = 0; round < 20; ++round) {
        const int delay = std::uniform_int_distribution<int>(2000, 60000)(random);
        const std::int32_t reported = RunAndKill(path, delay);
        ASSERT_GE(reported, 0) << "round " << round;

        // The store opens the file as the kill left it, log included, and checks it itself:
        // a file it found unsound would be moved aside.
        auto store = SqliteStore::Open(path);
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_TRUE(dir.FilesContaining("damaged").empty()) << "round " << round;
        const std::int32_t found = ReadRound(*store);
        store.reset();
        ASSERT_EQ(IntegrityCheck(path), "ok") << "round " << round;
        ASSERT_NE(found, -1) << "round " << round << ": a flush was saved in part";
        if (reported > 0) {
            // The child may have completed one more flush before it could report it.
            EXPECT_GE(found, reported) << "round " << round;
            EXPECT_LE(found, reported + 1) << "round " << round;
        }
        EXPECT_GE(found, saved) << "round " << round;
        saved = found;
    }
    EXPECT_GT(saved, 20);  // the children really got to save
}

}  // namespace
}  // namespace edgeball
