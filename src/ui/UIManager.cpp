/*
 * Sets up the main scene's interface, refreshes it every frame and formats numbers for the
 * player's language. Start exposes the screen objects, records the layout and original colours,
 * then fills the texts and starts the challenge countdown. Update then redraws what changes during
 * play, skipping the lobby, match and level-up parts while their panels are off.
 */
#include "ui/UIManager.h"

#include "match/GameManager.h"
#include "match/MatchText.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "text/LanguageManager.h"

namespace edgeball {

UIManager::UIManager(World& w) : Behaviour(w, "UIManager"), SingleInstance(this) {
    // Points at the object's own fallback until the scene supplies a text, so the pointer isn't
    // null between construction and Start.
    ResultText = &fallbackResultText;
    RegisterContract(*this);
}

UIManager::~UIManager() = default;

void UIManager::OnDestroy() {
    LeaveInstance();
}

// The units are looked up on each call, so a language change shows at once; without a profile
// language 1 is used. The member unit is overwritten as a side effect.
std::string UIManager::ChangeNumber(const std::string& numberToChange) {
    unit = UnitsFor(DataCtrl::dataCtrl ? DataCtrl::dataCtrl->Language.Get() : 1);
    return edgeball::ChangeNumber(numberToChange, unit);
}

std::string UIManager::Amount(double value) {
    return AmountText(value, DataCtrl::dataCtrl ? DataCtrl::dataCtrl->Language.Get() : 1);
}

void UIManager::Start() {
    // Skipped when names are already exposed, so a repeated Start adds none twice.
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
    // The tips a rally writes keep room for their longest wording.
    constexpr std::size_t kTipRoom = 256;
    // With 256 bytes reserved, tips up to that length are written without a new allocation.
    for (Node* tip : {CoachTipText, TipText})
        if (tip != nullptr && tip->text) tip->text->text.reserve(kTipRoom);
    RecordLayout();
    PaintExpFills();
    // Both colours are taken before the fever calls below, so a tint set there can't be stored as
    // the original.
    if (HpSliderColor) HpSliderOriginalColor = HpSliderColor->color;
    if (MentalSliderColor) MentalSliderOriginalColor = MentalSliderColor->color;
    FeverModeOff();
    FeverModeOn();
    // Returns one second each time and no end value, so the countdown keeps running by itself.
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

}  // namespace edgeball
