// Profile rows as another program (or a later version, or a damaged disk) may leave them:
// each input line is one row "<kind byte><type byte>key<TAB>value". The store must open the
// file, keep every row it can read, and the properties must read values of their ranges.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <unistd.h>

#include "FuzzInput.h"
#include "platform/automation/FieldsJson.h"
#include "platform/store/SqliteStore.h"
#include "profile/DataCtrl.h"
#include "profile/ItemProperties.h"

namespace {

using namespace edgeball;

const std::string& ProfilePath() {
    static const std::string path = [] {
        // In memory where the system offers it: the file is rewritten for every input.
        const std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string dir = base + "/edgeball-rows-fuzz-" + std::to_string(getpid());
        std::filesystem::create_directories(dir);
        return dir + "/profile.db";
    }();
    return path;
}

void BindValue(sqlite3_stmt* insert, char type, std::string_view value) {
    switch (type % 4) {
        case 0: sqlite3_bind_int64(insert, 3, std::strtoll(std::string(value).c_str(), nullptr, 10)); break;
        case 1: sqlite3_bind_double(insert, 3, std::strtod(std::string(value).c_str(), nullptr)); break;
        case 2: sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
        default: sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
    }
}

// Replaces the rows of the profile file with the input's rows.
void WriteRows(std::string_view text) {
    sqlite3* db = nullptr;
    sqlite3_open(ProfilePath().c_str(), &db);
    sqlite3_exec(db, "BEGIN; DELETE FROM kv;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.size() < 2) continue;
        const char kind = line[0], type = line[1];
        line.remove_prefix(2);
        const std::size_t tab = line.find('\t');
        const std::string_view key = line.substr(0, tab);
        const std::string_view value = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, static_cast<unsigned char>(kind) % 5);
        BindValue(insert, type, value);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static const bool made = [] {
        SqliteStore::Open(ProfilePath());   // a fresh profile with its schema
        return true;
    }();
    (void)made;
    WriteRows(fuzz::Text(data, size));
    auto store = SqliteStore::Open(ProfilePath());
    if (!store->IsPersistent()) std::abort();   // rows alone never make the file unusable
    DataCtrl profile(*store);
    ItemProperties items(*store);
    for (const ProfileKey& key : kProfileKeys) {
        if (key.kind != PropertyKind::Int) continue;
        const int value = store->GetInt(key.name, static_cast<int>(key.number));
        const int clamped = key.range.Clamp(value);
        if (clamped < key.range.lo || clamped > key.range.hi) std::abort();
    }
    (void)FieldsJson([&profile](FieldVisitor& out) { profile.DumpProfile(out); }).dump();
    profile.gem += 1;
    profile.playTime += 1;
    (void)items.currentCostume.Get();
    const std::string_view text = fuzz::Text(data, size);
    const std::size_t space = text.find(' ');
    if (space != std::string_view::npos) profile.SetPropertyFromText(text.substr(0, space), text.substr(space + 1));
    store->Flush();
    return 0;
}
