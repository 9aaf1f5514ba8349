#include "ui/UIManager.h"

#include <nlohmann/json.hpp>

#include "match/GameManager.h"
#include "match/MatchText.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "text/LanguageManager.h"

namespace edgeball {

UIManager::UIManager(World& w) : Behaviour(w, "UIManager"), SingleInstance(this) {
    ResultText = &fallbackResultText;
    Bind("MatchResultPanelOnOff", [this](int) { MatchResultPanelOnOff(); });
    Bind("UpdateText", [this](int) { UpdateText(); });
    Bind("LvUpInfoPanelOnOff", [this](int) { LvUpInfoPanelOnOff(); });
    Bind("ReviewRequestPanelOnOff", [this](int) { ReviewRequestPanelOnOff(); });
    Bind("GoToReviewBtn", [this](int) { GoToReviewBtn(); });
    Bind("OutBtn", [this](int) { OutBtn(); });
    BindMatchResultOperations();
}

UIManager::~UIManager() = default;

void UIManager::OnDestroy() {
    LeaveInstance();
}

std::string UIManager::ChangeNumber(const std::string& numberToChange) {
    unit = UnitsFor(DataCtrl::dataCtrl ? DataCtrl::dataCtrl->Language.Get() : 1);
    return edgeball::ChangeNumber(numberToChange, unit);
}

std::string UIManager::Amount(double value) {
    return AmountText(value, DataCtrl::dataCtrl ? DataCtrl::dataCtrl->Language.Get() : 1);
}

void UIManager::Start() {
    if (exposed.empty()) {
        const std::pair<const char*, Node*> objects[] = {
            {"PlayerScoreText", PlayerScoreText}, {"OpponentScoreText", OpponentScoreText},
            {"PlayerNameText", PlayerNameText},   {"OpponentNameText", OpponentNameText},
            {"DeuceTextObj", DeuceTextObj},       {"GamePointTextObj", GamePointTextObj},
            {"StartTextObj", StartTextObj},       {"CoachTip", CoachTip},
            {"CoachTipText", CoachTipText},       {"TipText", TipText},
            {"GoldText", GoldText},               {"GemText", GemText},
            {"AutoBtnText", AutoBtnText},         {"TrainingKindText", TrainingKindText},
            {"TrainingExpText", TrainingExpText}, {"TraningSlider", TraningSlider},
            {"FreeTraningSlider", FreeTraningSlider}, {"RecoverHpBtn", RecoverHpBtn},
            {"RecoverMentalBtn", RecoverMentalBtn}, {"LvUpInfoPanel", LvUpInfoPanel},
            {"LvUpInfoText", LvUpInfoText},       {"ReviewRequestPanel", ReviewRequestPanel},
            {"ReviewRequestText", ReviewRequestText}, {"TempBanner", TempBanner},
            {"BottomBtns", BottomBtns},           {"ChallegeBtn", ChallegeBtn},
            {"OpponentHpSliderObj", OpponentHpSliderObj}, {"PlayerHpText", PlayerHpText},
            {"TimeScaleStateText", TimeScaleStateText}};
        for (auto [name, node] : objects)
            if (node) Expose(name, node);
        for (std::size_t i = 0; i < BtnText.size(); ++i)
            if (BtnText[i]) Expose("BtnText" + std::to_string(i), BtnText[i]);
    }
    if (!ResultText) ResultText = &fallbackResultText;
    RecordLayout();
    PaintExpFills();
    if (HpSliderColor) HpSliderOriginalColor = HpSliderColor->color;
    if (MentalSliderColor) MentalSliderOriginalColor = MentalSliderColor->color;
    FeverModeOff();
    FeverModeOn();
    StartCoroutine(kChallengeRoutine, 1.0f, [this] {
        ChallengeCoolDownStep();
        return 1.0f;
    });
    SetMatchTexts();
    UpdateBtn();
    UpdateBannerPos();
    IconsOn();
}

void UIManager::Update() {
    const GameManager* game = GameManager::instance;
    if (game && game->LobbyUI && game->LobbyUI->activeSelf()) UpdateExpSlider();
    UpperUiTextUpdate();
    TimeScaleStateUpdate();
    UpdateSlider();
    if (LvUpInfoPanel && LvUpInfoPanel->activeSelf()) UpdateLvUpInfoPanelText();
    if (game && game->MatchUI && game->MatchUI->activeSelf()) UpdateScore();
    GoldExpTextDisAppear();
    // lvUpMessageLock is counted down by the routine the match reward starts.
}

void UIManager::DumpFields(nlohmann::json& f) const {
    f["UIManager.ResultText"] = ResultText ? ResultText->text : std::string{};
    f["UIManager.isTipTextOn"] = isTipTextOn;
    f["UIManager.isFever"] = isFever;
    f["UIManager.lvTemp"] = lvTemp;
    f["UIManager.playerLv"] = playerLv;
    f["UIManager.lastCoachTip"] = lastCoachTip;
    f["UIManager.lvUpMessageLock"] = lvUpMessageLock;
    f["UIManager.lastOpenedStorePage"] = lastOpenedStorePage;
    f["UIManager.DeuceTextObj"] = DeuceTextObj && DeuceTextObj->activeSelf();
    f["UIManager.GamePointTextObj"] = GamePointTextObj && GamePointTextObj->activeSelf();
}

}  // namespace edgeball
