#pragma once
// The text table as a scene object of "Title": the first one loads the shipped table,
// registers `LanguageManager::languageManager` and survives scene loads; a later copy
// removes itself.
#include <memory>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Contract.h"
#include "text/LanguageManager.h"

namespace edgeball {

class LanguageObject : public Behaviour {
public:
    explicit LanguageObject(World& world);
    void Start() override;
    LanguageManager& manager() { return *table; }
    // The table's language change, and its fetch of the published table.
    void LocalizeChanged();
    void GetLang();

    // The operations that refresh the main scene's standing texts, in order. A manager that
    // is not in the scene is skipped.
    static constexpr const char* kMainRefresh[] = {
        "UIManager.UpdateText",          "TrainingManager.HitKindNameSetting",
        "OpponentManager.UpdateText",    "DailyRewardManager.UpdateDailyRewardPanelText",
        "GachaManager.UpdateGachaPanelText", "TutorialManager.TutorialTextOnStart"};

private:
    void RefreshStandingTexts();
    std::unique_ptr<LanguageManager> table;

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(LanguageObject) {
        EDGEBALL_OPERATION(LocalizeChanged);
        EDGEBALL_OPERATION(GetLang);
        EDGEBALL_FIELD_AS(rows, owner.table->str.size());
        EDGEBALL_FIELD_AS(columns, owner.table->Langs.size());
        EDGEBALL_FIELD_AS(OriginalStr, owner.table->OriginalStr);
        EDGEBALL_FIELD_AS(str, owner.table->str);
        EDGEBALL_FIELD_AS(langURL, owner.table->langURL);
    }
};

// The shipped table, from the assets folder ("" and a log line if it cannot be read).
std::string ReadShippedTable();

}  // namespace edgeball
