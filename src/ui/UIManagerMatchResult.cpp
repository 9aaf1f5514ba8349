// The match result panel and its rewards: gold and experience, the advertised larger reward,
// the win bonus against the newest opponent and the unlock of the next one.
#include <algorithm>
#include <spdlog/spdlog.h>

#include "ads/AdsBuffManager.h"
#include "ads/Implementation.h"
#include "equipment/ItemManager.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/Feedback.h"
#include "progression/HitKindProperties.h"
#include "progression/RewardText.h"
#include "progression/TrainingManager.h"
#include "rally/BallControll.h"
#include "rally/MatchResult.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "ui/MessageId.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

// Seconds that lvUpMessageLock starts from after a paid match reward; LockLevelUpMessage counts it
// down to zero.
constexpr float kLevelUpLockSeconds = 2.0f;
constexpr int kAdsMatchRewardKind = 5;   // the reward kind of the result panel's video

// Without a ball controller the result reads as undecided, so FillPanel shows no button and the
// reward methods pay nothing.
int ShownResult() { return BallControll::instance != nullptr ? BallControll::instance->matchResult : kMatchUndecided; }

// Hands out the training manager's live array, not a copy: the win bonus, the reward factor and
// the clearing at the end all work on the same six values. Null when there is no training manager,
// so callers check first.
std::array<double, 6>* MatchExp() {
    return TrainingManager::instance != nullptr ? &TrainingManager::instance->matchExp : nullptr;
}

// One line per hit kind: name, experience label and the experience collected.
std::string KindLines() {
    std::string lines;
    const auto* exp = MatchExp();
    for (int k = 0; k < hit_kind::kCount; ++k) {
        if (k > 0) lines += "\n";
        // The names are consecutive text entries in hit-kind order: kind 0 reads entry 12 and kind
        // 3 reads entry 15. Moving either the entries or the kinds would put names beside the
        // wrong experience. Without a training manager each line shows zero.
        lines += LocalText(12 + k) + " " + LocalText(entry::kExp) + " +" + RewardNumberText(exp != nullptr ? (*exp)[k] : 0.0);
    }
    return lines;
}

// Tolerates null because a scene may bring a panel without some of the buttons.
void Show(Node* node, bool shown) {
    if (node != nullptr) node->SetActive(shown);
}

void SetLabel(UIText* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

// Result panel layout: between the result line at the top and the coach's tip below it.
constexpr Vec2 kPanelCentre{0.0f, -100.0f};
// Positions are measured from the panel's centre with y growing downwards, so its top edge is at
// -430 and its bottom edge at 430. Buttons centred on y 330 reach from 265 to 395.
constexpr Vec2 kPanelSize{940.0f, 860.0f};
constexpr Vec2 kButtonSize{400.0f, 130.0f};
constexpr float kButtonY = 330.0f;
constexpr int kRewardFontSize = 56;   // the title; the reward lines are marked up at 8/10 of it
constexpr int kButtonFontSize = 44;

// Makes a tinted button with a centred label. The caller gets the node back and the text through
// label, while op names the operation a click runs, so it has to match a registered operation
// name.
Node& BuildButton(UIManager& ui, const std::string& name, Node& panel, Vec2 position, const std::string& op,
                  UIText*& label) {
    Node& button = ui.world.CreateUINode(name, &panel, position, kButtonSize);
    button.AddImage().color = Color::Hex(0xF2F2F2);
    button.image->sprite = "BtnWhite";   // the grey-scale button face, tinted
    button.image->shape = ShapeKind::RoundedRect;
    button.AddButton().onClick = op;
    Node& text = ui.world.CreateUINode(name + "Text", &button, {0.0f, 0.0f}, kButtonSize - Vec2{16.0f, 8.0f});
    label = &text.AddText();
    label->color = Color::Hex(0x202020);
    label->fontSize = kButtonFontSize;
    label->bold = true;
    ui.Expose(name, &button);
    return button;
}

// The panel of a scene that brings none: a backdrop, the reward text and three buttons.
void BuildMatchResultPanel(UIManager& ui) {
    Node& panel = ui.world.CreateUINode("MatchResultPanel", nullptr, kPanelCentre, kPanelSize);
    panel.uiOrder = 40;
    UIImage& back = panel.AddImage();
    back.sprite = "PanelFace";   // the nine-slice sheet face, in its own colours
    back.shape = ShapeKind::RoundedRect;
    back.raycastTarget = true;
    // The text box fills what the buttons leave, with a margin of 30 at each end: it runs from
    // -400 to 235, which makes it 635 high and centres it at -82.5.
    const float buttonsTop = kButtonY - kButtonSize.y * 0.5f;
    const float textTop = -kPanelSize.y * 0.5f + 30.0f;
    const float textHeight = buttonsTop - 30.0f - textTop;
    Node& info = ui.world.CreateUINode("RewardInfoText", &panel, {0.0f, textTop + textHeight * 0.5f},
                                       {kPanelSize.x - 80.0f, textHeight});
    ui.RewardInfoText = &info.AddText();
    ui.RewardInfoText->fontSize = kRewardFontSize;
    ui.Expose("RewardInfoText", &info);
    // Half a button plus 20 puts the pair at -220 and 220, leaving a gap of 40 between them. OkBtn
    // sits in the middle and would overlap both, so FillPanel shows either the pair or OkBtn.
    const float side = kButtonSize.x * 0.5f + 20.0f;
    ui.GetRewardBtn = &BuildButton(ui, "GetRewardBtn", panel, {-side, kButtonY}, "UIManager.GetReward", ui.GetRewardBtnText);
    ui.AdsBtn = &BuildButton(ui, "AdsBtn", panel, {side, kButtonY}, "UIManager.GetAdsReward", ui.AdsBtnText);
    ui.OkBtn = &BuildButton(ui, "OkBtn", panel, {0.0f, kButtonY}, "UIManager.GetReward", ui.OkBtnText);
    // Built hidden because MatchResultPanelOnOff toggles straight after building; an active panel
    // would be closed by the very call that was meant to open it.
    panel.SetActive(false);
    ui.MatchResultPanel = &panel;
    ui.Expose("MatchResultPanel", &panel);
}

// The win bonus against the newest opponent: per kind, level x reward multiplier x (n + 10).
void AddWinBonus(UIManager& ui) {
    // Needs a loaded profile: there is no null check here, and MatchResultPanelOnOff tests
    // dataCtrl before it calls FillPanel.
    DataCtrl& d = *DataCtrl::dataCtrl;
    auto* exp = MatchExp();
    if (d.currentOpponent != d.maxOpponent || exp == nullptr) return;
    // The buff is cut to a whole number before it multiplies, so 2.9 counts as 2 and anything from
    // 0 up to 1 removes the bonus.
    const float factor = TrainingManager::RacketExpFactor() * static_cast<float>(static_cast<int>(d.packageItemBuff));
    const double opponents = static_cast<double>(d.currentOpponent + 10);
    for (int k = 0; k < hit_kind::kCount; ++k) {
        // matchBasicExp keeps the share before the opponent term. With level 4, a racket factor of
        // 1.5 and a buff of 2 it is 12; against opponent 3 the match experience then grows by 12 x
        // 13 = 156.
        ui.matchBasicExp[k] = static_cast<double>(hit_kind::Lv(d, k)) * static_cast<double>(factor);
        (*exp)[k] += ui.matchBasicExp[k] * opponents;
    }
}

// Only switches buttons on, so the caller hides all three first. For a win it also changes state,
// storing the gold and adding the bonus to the match experience, and must therefore run once per
// match; a second run would add the bonus again.
void FillPanel(UIManager& ui, int result) {
    switch (result) {
        case kMatchGivenUp:
            SetLabel(ui.RewardInfoText, LocalText(entry::kGaveUpMatch));
            Show(ui.OkBtn, true);
            SetLabel(ui.OkBtnText, LocalText(entry::kClose));
            break;
        case kMatchLost:
            SetLabel(ui.RewardInfoText, LocalText(entry::kMatchLost) + "\n\n<size=8><color=#00DFF5>" + KindLines() + "</color></size>");
            // After a loss this button only closes: GetReward pays nothing then, and the
            // experience listed is credited only through the video.
            Show(ui.GetRewardBtn, true);
            SetLabel(ui.GetRewardBtnText, LocalText(entry::kClose));
            Show(ui.AdsBtn, true);
            SetLabel(ui.AdsBtnText, LocalText(entry::kClaim));
            break;
        case kMatchWon:
            // Gold and bonus are settled before the text is put together, so the panel shows the
            // amounts that RewardFun later multiplies and pays.
            ui.goldReward = UIManager::MatchGoldReward();
            AddWinBonus(ui);
            SetLabel(ui.RewardInfoText, LocalText(entry::kMatchWon) + "\n\n<size=8><color=#FFD30B>" + LocalText(entry::kGold) + " +" +
                                            RewardNumberText(ui.goldReward) + "</color><color=#00DFF5>\n" +
                                            KindLines() + "</color></size>");
            Show(ui.GetRewardBtn, true);
            SetLabel(ui.GetRewardBtnText, LocalText(entry::kClaim));
            Show(ui.AdsBtn, true);
            SetLabel(ui.AdsBtnText, LocalText(entry::kClaimX5));
            break;
        default:
            break;
    }
}

}  // namespace

// Example: levels adding up to 27 give 27 / 6 = 4 in whole numbers. With a costume factor of 1, a
// buff of 2 and maxOpponent 3 the gold is 1 x 4 x 2 x 130 = 1040. A level sum below 6 gives no
// gold at all.
double UIManager::MatchGoldReward() {
    const DataCtrl* d = DataCtrl::dataCtrl;
    if (d == nullptr) return 0.0;
    int levels = 0;
    for (int k = 0; k < hit_kind::kCount; ++k) levels += hit_kind::Lv(*DataCtrl::dataCtrl, k);
    const float m = TrainingManager::CostumeGoldFactor();
    const float a = static_cast<float>(levels / 6);
    const float b = static_cast<float>(static_cast<int>(d->packageItemBuff));
    const float ladder = static_cast<float>(d->maxOpponent * 10 + 100);
    return static_cast<double>(m * a * b * ladder);
}

bool UIManager::IsMatchResultPanelShown() const { return MatchResultPanel != nullptr && MatchResultPanel->activeSelf(); }

void UIManager::MatchResultPanelOnOff() {
    if (MatchResultPanel == nullptr) BuildMatchResultPanel(*this);
    // Hidden on each toggle, so buttons from an earlier result can't stay beside those of the new
    // one.
    Show(GetRewardBtn, false);
    Show(AdsBtn, false);
    Show(OkBtn, false);
    feedback::PanelEfx("PanelOnEfx");
    // Closing returns before FillPanel, so it never recalculates gold or adds the win bonus.
    if (MatchResultPanel->activeSelf()) {
        MatchResultPanel->SetActive(false);
        return;
    }
    MatchResultPanel->SetActive(true);
    if (DataCtrl::dataCtrl != nullptr) FillPanel(*this, ShownResult());
}

// Pays num times the stored reward. Gold is paid for a win only, experience whatever the result,
// which is how the video after a loss still pays. Both are scaled in place: 1040 gold with num 5
// leaves goldReward at 5200, so a second call would multiply the larger amount.
void UIManager::RewardFun(int num) {
    DataCtrl* d = DataCtrl::dataCtrl;
    if (d == nullptr) return;
    if (ShownResult() == kMatchWon) {
        goldReward *= num;
        d->gold += goldReward;
    }
    if (TrainingManager* training = TrainingManager::instance) {
        for (int k = 0; k < hit_kind::kCount; ++k) {
            training->matchExp[k] *= num;
            training->CreditExp(k, training->matchExp[k]);
        }
    }
    // Toggled after the credits, because the summary reads the profile's levels at the moment it
    // opens.
    LvUpInfoPanelOnOff();
}

namespace {

// Holds the level-up message back for a while after a match reward.
void LockLevelUpMessage(UIManager& ui) {
    ui.lvUpMessageLock = kLevelUpLockSeconds;
    // Runs once per frame: returning 0 keeps it going and -1 ends it when the lock reaches zero.
    // It holds a reference to the manager, which has to outlive the countdown.
    ui.StartCoroutine("LvUpMessageLock", 0.0f, [&ui] {
        ui.lvUpMessageLock = std::max(0.0f, ui.lvUpMessageLock - ui.world.time.deltaTime);
        return ui.lvUpMessageLock > 0.0f ? 0.0f : -1.0f;
    });
}

// Back to the lobby and the panel closed, after any reward.
void LeaveResult(UIManager& ui) {
    if (BallControll::instance != nullptr) BallControll::instance->InvokeReset();
    // Cleared only after RewardFun has read it, so that the next match starts from zero.
    if (auto* exp = MatchExp()) exp->fill(0.0);
    ui.isAdsRewardPending = false;
    // This is a toggle and closes the panel only because it is open at this point; with a closed
    // panel it would open it again.
    ui.MatchResultPanelOnOff();
}

}  // namespace

// Serves both GetRewardBtn and OkBtn. Only a win pays here; a lost or given-up match goes straight
// back to the lobby and its experience is dropped.
void UIManager::GetReward() {
    if (ShownResult() == kMatchWon) {
        RewardFun(1);
        LockLevelUpMessage(*this);
        feedback::Message(kMessageMatchReward);
        if (BallControll::instance != nullptr) BallControll::instance->UnlockNextOpponent();
    }
    LeaveResult(*this);
}

// Pays nothing itself. It marks the reward as pending and sets the reward kind before asking for
// the video; AdsRewardResult does the paying and LeaveResult clears the mark.
void UIManager::GetAdsReward() {
    isAdsRewardPending = true;
    if (AdsBuffManager* ads = AdsBuffManager::instance) ads->adsKind = kAdsMatchRewardKind;
    if (Implementation* bridge = Implementation::implementation) bridge->ShowRewardedVideo();
}

// Pays by the result still held by the ball controller: once after a loss, fivefold after a win.
// Any other result pays nothing but still leaves the panel, so the pending mark is cleared in
// every case.
void UIManager::AdsRewardResult() {
    const int result = ShownResult();
    if (result == kMatchLost) {
        RewardFun(1);
        LockLevelUpMessage(*this);
        feedback::Message(kMessageAdReward);
    } else if (result == kMatchWon) {
        RewardFun(5);
        LockLevelUpMessage(*this);
        feedback::Message(kMessageMatchRewardFivefold);
        if (BallControll::instance != nullptr) BallControll::instance->UnlockNextOpponent();
    }
    LeaveResult(*this);
}

}  // namespace edgeball
