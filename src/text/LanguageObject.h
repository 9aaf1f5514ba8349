#pragma once
// The text table as a scene object of "Title": the first one loads the shipped table,
// registers `LanguageManager::languageManager` and survives scene loads; a later copy
// removes itself.
#include <memory>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "text/LanguageManager.h"

namespace edgeball {

class LanguageObject : public Behaviour {
public:
    explicit LanguageObject(World& world);
    void Start() override;
    void DumpFields(nlohmann::json& fields) const override;
    LanguageManager& manager() { return *table; }

    // The operations that refresh the main scene's standing texts, in order. A manager that
    // is not in the scene is skipped.
    static constexpr const char* kMainRefresh[] = {
        "UIManager.UpdateText",          "TrainingManager.HitKindNameSetting",
        "OpponentManager.UpdateText",    "DailyRewardManager.UpdateDailyRewardPanelText",
        "GachaManager.UpdateGachaPanelText", "TutorialManager.TutorialTextOnStart"};

private:
    void RefreshStandingTexts();
    std::unique_ptr<LanguageManager> table;
};

// The shipped table, from the assets folder ("" and a log line if it cannot be read).
std::string ReadShippedTable();

}  // namespace edgeball
