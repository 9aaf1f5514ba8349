/*
 * Gives the text table a place in the scene: it loads the shipped file, tells the table how to
 * read the profile's language and passes language changes on to the screens. The constructor only
 * loads and connects. Start makes the first LocalizeChanged call, which fills the current texts
 * and comes back through refreshStandingTexts to RefreshStandingTexts, where the active scene
 * decides what is updated.
 */
#include "text/LanguageObject.h"

#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>

#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "ui/TitleManager.h"

namespace edgeball {

std::string ReadShippedTable() {
    const std::string path = AssetDir() + "/text/localization.tsv";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        spdlog::error("localization table {} cannot be read", path);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string table = text.str();
    // The shipped file may end with a line break; the table format has none.
    while (!table.empty() && table.back() == '\n') table.pop_back();
    return table;
}

LanguageObject::LanguageObject(World& w) : Behaviour(w, "LanguageManager"), table(std::make_unique<LanguageManager>()) {
    table->Register();
    DontDestroyOnLoad();
    // An unreadable file arrives as an empty string, which is rejected for having a single row.
    // The object then lives on with an empty table.
    table->SetLangList(ReadShippedTable());
    if (w.services.settings) table->langURL = w.services.settings->Get(Settings::kLocalizationTableUrl);
    table->currentLanguage = [] { return DataCtrl::dataCtrl ? DataCtrl::dataCtrl->Language.Get() : 1; };
    table->refreshStandingTexts = [this] { RefreshStandingTexts(); };
    RegisterContract(*this);
}

void LanguageObject::LocalizeChanged() { table->LocalizeChanged(); }

void LanguageObject::GetLang() {
    if (world.services.http) table->GetLang(*world.services.http);
}

void LanguageObject::Start() {
    table->LocalizeChanged();
    if (world.ActiveScene() == "Main") world.operations.Call("BallControll.ServeTraningGoalPopTextOn");
}

void LanguageObject::RefreshStandingTexts() {
    // In a scene other than Title and Main nothing is refreshed.
    if (world.ActiveScene() == "Title") {
        if (TitleManager::instance) TitleManager::instance->UpdateText();
    } else if (world.ActiveScene() == "Main") {
        for (const char* operation : kMainRefresh) world.operations.Call(operation);
    }
}

}  // namespace edgeball
