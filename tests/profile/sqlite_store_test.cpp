/*
 * Runs SqliteStore on real files in a temporary folder. The store keeps its values in memory,
 * Flush writes the changes to the table kv, and a later Open reads them back; a plain SQLite
 * connection looks at or alters the same file independently of the store. From ordinary reopening
 * the tests move on to failed flushes, files that are no sound profile, rows the store cannot
 * read, a locked database and a second process. One store is closed before the next opens the same
 * path, except where two at once are the point.
 */
#include "platform/store/SqliteStore.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "temp_dir.h"
#include "profile/DataCtrl.h"

namespace edgeball {
namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& file, const std::string& bytes) {
    // The stream is a temporary, so the file is written and closed when this statement ends.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on the file through a connection of its own; returns the first column of the
// first row as text.
std::string RawQuery(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// The damaged files moved aside in dir, without their -wal and -shm companions.
std::vector<std::string> MovedAside(const test::TempDir& dir) {
    std::vector<std::string> main;
    for (const std::string& name : dir.FilesContaining(".damaged-")) {
        // The name contains ".damaged-", so it is longer than four characters and the subtraction
        // cannot wrap.
        const std::string tail = name.substr(name.size() - 4);
        if (tail != "-wal" && tail != "-shm") main.push_back(name);
    }
    return main;
}

// Compares the bits, since == would take -0.0 and 0.0 for the same value.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class SqliteStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqliteStore> Reopen() {
        // The old store must save and let go of the file before the new one opens it. Assigning
        // the result of Open alone would destroy the old one only afterwards.
        store.reset();
        return SqliteStore::Open(path);
    }

    // The order matters: path needs dir and store needs path, and on the way down the store closes
    // its file before dir goes.
    test::TempDir dir;
    std::string path = dir.File("profile.db");
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(path);
};

TEST_F(SqliteStoreTest, EveryKindSurvivesAReopenBitForBit) {
    const std::int32_t ints[] = {0, -1, 1, INT32_MIN, INT32_MAX};
    // Includes values a database can easily lose: SQLite turns a NaN into NULL, and the smallest
    // denormal vanishes if it is rounded.
    const float floats[] = {0.3f, -0.0f, 0.0f, 1.0f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    // The text with a zero byte in the middle is built with its length; code that treats it as a C
    // string would save just "a".
    const std::string strings[] = {"", "empty", "1.23456789012346E+17", "\xEB\xB0\x95 \xE6\x97\xA5",
                                   std::string("a\0b", 3), std::string(10000, 'x')};
    for (std::size_t i = 0; i < std::size(ints); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) store->SetString("s" + std::to_string(i), strings[i]);
    ASSERT_TRUE(store->Flush());

    store = Reopen();
    ASSERT_TRUE(store->IsPersistent());
    // The fallback 7 is in neither number table, so a lost key cannot pass for a saved one.
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float back = store->GetFloat("f" + std::to_string(i), 7.0f);
        // NaN is not equal to itself, and its exact bits are not required to survive.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(back)) << i;
        } else {
            EXPECT_TRUE(SameFloat(back, floats[i])) << i << ": " << back;
        }
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(store->GetString("s" + std::to_string(i), "?"), strings[i]) << i;
    }
    // Kinds stay apart: an int key does not read as a float or a string.
    EXPECT_EQ(store->GetFloat("i1", 7.0f), 7.0f);
    EXPECT_EQ(store->GetString("i1", "?"), "?");
    EXPECT_EQ(store->GetInt("f3", 7), 7);
    EXPECT_TRUE(dir.FilesContaining("damaged").empty());
}

TEST_F(SqliteStoreTest, AKeyThatChangesKindIsSavedWithItsNewKind) {
    store->SetInt("k", 5);
    ASSERT_TRUE(store->Flush());
    store->SetString("k", "five");
    ASSERT_TRUE(store->Flush());
    store = Reopen();
    EXPECT_EQ(store->GetString("k"), "five");
    // The new kind replaces the old row; had the int stayed beside it, this would read 5.
    EXPECT_EQ(store->GetInt("k", -1), -1);
}

TEST_F(SqliteStoreTest, ProfilePropertiesSurviveAReopen) {
    {
        // The block ends data before Reopen destroys the store it works on. Nothing calls Flush,
        // so the values reach the file when the store closes.
        DataCtrl data(*store);
        data.gold = 123456789012345678.0;
        data.BGMVolume = 0.55f;
        data.userName = "Mina";
        data.serveLv = 12;
    }
    store = Reopen();
    DataCtrl data(*store);
    EXPECT_EQ(data.gold, 123456789012346000.0);
    EXPECT_EQ(data.BGMVolume, 0.55f);
    EXPECT_TRUE(data.userName == "Mina");
    EXPECT_EQ(data.serveLv, 12);
    // Never written, so it still reads its default after the reopen.
    EXPECT_EQ(data.strokeLv, 1);
}

TEST_F(SqliteStoreTest, ChangesArePendingUntilFlushed) {
    EXPECT_FALSE(store->HasPendingChanges());
    store->SetInt("gem", 3);
    EXPECT_TRUE(store->HasPendingChanges());
    // A count of 0 also proves that Open has created the table, as a missing table would give an
    // empty string.
    EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM kv"), "0");  // reads and writes stay in memory
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(RawQuery(path, "SELECT value FROM kv WHERE key = 'gem'"), "3");
    store->SetInt("gem", 3);
    EXPECT_FALSE(store->HasPendingChanges());  // the same value again is no change
}

TEST_F(SqliteStoreTest, DeleteAllEmptiesTheFileAtTheNextFlush) {
    for (int i = 0; i < 50; ++i) store->SetInt("k" + std::to_string(i), i);
    ASSERT_TRUE(store->Flush());
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("k1"));
    // The deletion is pending like any other change, so the file still has its 50 rows.
    EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM kv"), "50");
    store->SetString("coupon", "after");
    ASSERT_TRUE(store->Flush());
    // The deletion and the later coupon go out in one flush, and the old rows must go first or the
    // coupon would be lost with them.
    EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM kv"), "1");
    store = Reopen();
    EXPECT_FALSE(store->HasKey("k1"));
    EXPECT_EQ(store->GetString("coupon"), "after");
}

TEST_F(SqliteStoreTest, AFailedFlushKeepsTheChangesAndRetries) {
    store->SetInt("gem", 1);
    ASSERT_TRUE(store->Flush());
    store->SetInt("gem", 2);
    // Three kinds of pending work pile up here: a changed value, a deletion of everything, and a
    // value set after it.
    store->DeleteAll();
    store->SetInt("gold", 9);

    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    // Takes the write lock on a second connection, so the store's flush cannot write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->Flush());
    // The second try shows that the first failure did not drop or mark as saved what was pending.
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(store->HasPendingChanges());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasPendingChanges());
    store = Reopen();
    // The deletion has survived both failures: neither the saved 1 nor the pending 2 is left.
    EXPECT_FALSE(store->HasKey("gem"));
    EXPECT_EQ(store->GetInt("gold"), 9);
}

TEST_F(SqliteStoreTest, UsesWriteAheadLogging) {
    // The journal mode is recorded in the database file, so another connection sees what the store
    // chose.
    EXPECT_EQ(RawQuery(path, "PRAGMA journal_mode"), "wal");
}

TEST(SqliteStoreUnusable, APathThatCannotHoldAFileKeepsValuesInMemory) {
    test::TempDir dir;
    // A plain file in the place of a folder makes the path impossible whatever rights the user
    // running the tests has.
    WriteBytes(dir.File("plain"), "not a folder");
    auto store = SqliteStore::Open(dir.File("plain") + "/profile.db");
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("gem", 4);
    EXPECT_EQ(store->GetInt("gem"), 4);
    // The values work for the session, but the result and the pending mark keep telling the caller
    // that nothing is saved.
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(ReadBytes(dir.File("plain")), "not a folder");
}

// Ways a file at the profile's path can be something other than a sound profile.
struct BadFile {
    // Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    void (*make)(const std::string& path);
};

void RandomBytes(const std::string& path) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    WriteBytes(path, bytes);
}

void OtherDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // A sound SQLite file, but without the store's own table.
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A profile large enough to span many pages, written by the store itself.
void BigProfile(const std::string& path) {
    auto store = SqliteStore::Open(path);
    // 400 texts of 200 characters are 80,000 bytes, so half of the file is far more than its
    // header.
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a'));
    store->Flush();
}

void TruncatedProfile(const std::string& path) {
    BigProfile(path);
    // The header at the front stays intact, while pages that the database refers to are gone.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

void ProfileOfAnotherVersion(const std::string& path) {
    BigProfile(path);
    // SQLite leaves this header number to the application. The rows themselves stay readable, so
    // the version alone has to set the file aside.
    RawQuery(path, "PRAGMA user_version = 2");
}

class DamagedProfile : public ::testing::TestWithParam<BadFile> {};

TEST_P(DamagedProfile, IsMovedAsideUntouchedAndAFreshProfileStarts) {
    test::TempDir dir;
    const std::string path = dir.File("profile.db");
    GetParam().make(path);
    // Taken before Open, so that the moved file can be compared byte for byte with what was there.
    const std::string original = ReadBytes(path);

    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store->IsPersistent());
    // BigProfile writes key1, so finding it would mean that part of the old file was taken over.
    EXPECT_FALSE(store->HasKey("key1"));
    EXPECT_FALSE(store->HasKey("gem"));
    store->SetInt("gem", 11);
    ASSERT_TRUE(store->Flush());
    store.reset();

    const auto moved = MovedAside(dir);
    ASSERT_EQ(moved.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(moved[0].rfind("profile.db.damaged-", 0), 0u);
    EXPECT_EQ(ReadBytes(dir.File(moved[0])), original);
    store = SqliteStore::Open(path);
    EXPECT_EQ(store->GetInt("gem"), 11);
    // The fresh profile is sound, so opening it again moves nothing and the count stays at one.
    EXPECT_EQ(MovedAside(dir).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedProfile,
                         ::testing::Values(BadFile{"RandomBytes", RandomBytes}, BadFile{"OtherDatabase", OtherDatabase},
                                           BadFile{"Truncated", TruncatedProfile},
                                           BadFile{"OtherVersion", ProfileOfAnotherVersion}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DamagedProfileSideFiles, TheLogFilesMoveWithTheDamagedFile) {
    test::TempDir dir;
    const std::string path = dir.File("profile.db");
    RandomBytes(path);
    // A log belongs to the database beside it; left behind, it would lie next to the fresh profile
    // under the very name SQLite looks for.
    WriteBytes(path + "-wal", "stale log");
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store->IsPersistent());
    store.reset();
    const auto moved = MovedAside(dir);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(dir.File(moved[0] + "-wal")), "stale log");
    // The fresh store may have a log of its own under this name, so only the old content is ruled
    // out.
    EXPECT_FALSE(std::filesystem::exists(path + "-wal") && ReadBytes(path + "-wal") == "stale log");
}

// Rows this store cannot read: a later version's kind, values of another storage type, an
// int beyond 32 bits. Each costs its own value only and stays in the file as it was.
TEST(ProfileWithForeignRows, KeepsEveryOtherValueAndLeavesTheForeignRowsAlone) {
    test::TempDir dir;
    const std::string path = dir.File("profile.db");
    BigProfile(path);
    {
        auto store = SqliteStore::Open(path);
        store->SetInt("gem", 250);
        store->SetFloat("BGMVolume", 0.5f);
        ASSERT_TRUE(store->Flush());
    }
    // The second column is the kind: 0 int, 1 float, 2 string, and 7 is none of them. 4294967296
    // is 2 to the power of 32, which would read as 0 if it were cut to 32 bits.
    const char* foreign[] = {
        "INSERT INTO kv VALUES('newFeature', 7, x'0102')",
        "INSERT INTO kv VALUES('gold', 0, 'many')",
        "INSERT INTO kv VALUES('luck', 0, 2.5)",
        "INSERT INTO kv VALUES('paySum', 0, 4294967296)",
        "INSERT INTO kv VALUES('feverTime', 1, 'ten')",
        "INSERT INTO kv VALUES('userName', 2, 12)",
    };
    for (const char* sql : foreign) RawQuery(path, sql);

    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store->IsPersistent());
    // Rows that cannot be read do not make the file damaged.
    EXPECT_TRUE(MovedAside(dir).empty());
    EXPECT_EQ(store->GetInt("gem"), 250);
    EXPECT_EQ(store->GetFloat("BGMVolume"), 0.5f);
    EXPECT_EQ(store->GetString("key399"), std::string(200, 'a'));
    // An unreadable row counts as absent, so the caller's default is returned.
    EXPECT_EQ(store->GetInt("luck", 1), 1);
    EXPECT_EQ(store->GetString("userName", "none"), "none");
    store->SetInt("gem", 251);
    // This flush may touch only the row of gem; rewriting the whole table from memory would lose
    // the rows that were never loaded.
    ASSERT_TRUE(store->Flush());
    store.reset();

    EXPECT_EQ(RawQuery(path, "SELECT value FROM kv WHERE key = 'gem'"), "251");
    EXPECT_EQ(RawQuery(path, "SELECT hex(value) FROM kv WHERE key = 'newFeature'"), "0102");
    EXPECT_EQ(RawQuery(path, "SELECT value FROM kv WHERE key = 'paySum'"), "4294967296");
    EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM kv WHERE key IN ('gold', 'luck', 'feverTime', 'userName')"), "4");
}

// Holds the profile's database lock from a connection of its own, the way another program
// reading the file at length would.
class DatabaseHolder {
public:
    explicit DatabaseHolder(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        // In write-ahead mode BEGIN EXCLUSIVE alone still lets others read. With the exclusive
        // locking mode, the locks taken for the first write are kept after its COMMIT, so the
        // store cannot even read the file.
        sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "INSERT INTO kv VALUES('holder', 0, 1); COMMIT; BEGIN EXCLUSIVE;",
                     nullptr, nullptr, nullptr);
    }
    void Release() {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // Tells the destructor that the connection is already closed.
        db = nullptr;
    }
    ~DatabaseHolder() {
        if (db) Release();
    }

private:
    sqlite3* db = nullptr;
};

TEST(ProfileLockedAtStart, IsOpenedAtALaterFlushAndKeepsTheSessionsChanges) {
    test::TempDir dir;
    const std::string path = dir.File("profile.db");
    {
        auto first = SqliteStore::Open(path);
        first->SetString("userName", "Mina");
        first->SetInt("gem", 40);
    }
    DatabaseHolder holder(path);
    auto store = SqliteStore::Open(path);
    // A locked file is not given up: the store starts without it and reports that it cannot save
    // for now.
    EXPECT_FALSE(store->CanSave());
    // gem also has a saved value, 40, while luck is new and userName exists only in the file, so
    // the later merge has all three cases to handle.
    store->SetInt("gem", 45);
    store->SetInt("luck", 3);
    EXPECT_FALSE(store->Flush());
    EXPECT_FALSE(store->Flush());

    holder.Release();
    // This flush opens the file at last, loads what it holds and writes the session's changes over
    // it: 45 wins over 40, and userName appears.
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->CanSave());
    EXPECT_EQ(store->GetString("userName"), "Mina");
    store.reset();

    store = SqliteStore::Open(path);
    EXPECT_EQ(store->GetInt("gem"), 45);
    EXPECT_EQ(store->GetInt("luck"), 3);
    EXPECT_EQ(store->GetString("userName"), "Mina");
    // Being locked must not be mistaken for being damaged.
    EXPECT_TRUE(MovedAside(dir).empty());
}

// The second game on a profile, while the first runs and after the first was killed.
TEST(SecondInstance, IsRefusedWhileTheFirstRunsAndChangesNothing) {
    test::TempDir dir;
    const std::string path = dir.File("profile.db");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t first = fork();
    if (first == 0) {
        auto store = SqliteStore::Open(path);
        store->SetInt("gem", 100);
        if (!store->Flush()) _exit(3);
        const char go = 1;
        // Reports only after the flush, so the parent opens the profile when it is surely in use
        // and holds gem = 100.
        if (write(ready[1], &go, 1) != 1) _exit(4);
        // Keeps the process, and with it the store, alive until the kill.
        pause();
        _exit(0);
    }
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);

    auto second = SqliteStore::Open(path);
    EXPECT_TRUE(second->InUseElsewhere());
    // The refused store does not show the other game's values either.
    EXPECT_FALSE(second->HasKey("gem"));
    second->SetInt("gem", 999);
    EXPECT_FALSE(second->Flush());
    // Closing normally saves what is pending, so the refused store is closed before the file is
    // checked.
    second.reset();
    EXPECT_EQ(RawQuery(path, "SELECT value FROM kv WHERE key = 'gem'"), "100");

    kill(first, SIGKILL);
    // Waits until the process is really gone. It had no chance to clean up, so its claim on the
    // profile must end with it.
    waitpid(first, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    auto after = SqliteStore::Open(path);
    EXPECT_FALSE(after->InUseElsewhere());
    EXPECT_EQ(after->GetInt("gem"), 100);
}

}  // namespace
}  // namespace edgeball
