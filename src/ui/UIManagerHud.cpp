// The per-frame HUD: labels, counters, gauges, training bars, score bar, reward numbers,
// the challenge cool-down, the banner layouts, the coach comment and the tip line.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "match/GameReaders.h"
#include "match/MatchText.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/AbilityManager.h"
#include "progression/HitKindProperties.h"
#include "progression/OpponentManager.h"
#include "progression/TrainingManager.h"
#include "progression/TrainingMode.h"
#include "rally/BallControll.h"
#include "rally/MatchResult.h"
#include "rally/RaketControll.h"
#include "text/LanguageManager.h"
#include "text/NumberFormat.h"
#include "text/TextEntry.h"
#include "ui/PanelOnOffManager.h"
#include "ui/TitleManager.h"
#include "ui/TextFit.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

using panel::SetText;
using panel::Show;

// `str` entry shown by each BtnText label.
constexpr int kBtnEntries[16] = {0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 200, 201, 196, 197, 383};
// Index of the challenge label in both BtnText and kBtnEntries. UpdateBtn and
// ChallengeCoolDownStep share this slot, so the two tables must keep the same order.
constexpr int kChallengeBtn = 6;
const Color kTimeScaleOffFace = Color::Hex(0x2F6FD6);   // the blue of the lobby's buttons
const Color kTimeScaleOnFace = Color::Hex(0xE8590C);    // lit while the game runs at double speed

// Coach comment entries by outcome 1..11: the first and the second wording.
constexpr int kCoachTips[2][11] = {{166, 168, 170, 172, 174, 176, 178, 180, 181, 184, 186},
                                   {167, 169, 171, 173, 175, 177, 179, 182, 183, 185, 187}};

// A gauge shows value / maximum as its fill; an empty or broken maximum shows nothing.
void SetGauge(Node* fill, double value, double maximum) {
    if (fill == nullptr || !fill->image) return;
    // A maximum that is zero, negative or NaN fails the comparison and yields 0, so nothing is
    // divided by zero.
    const double ratio = maximum > 0.0 ? value / maximum : 0.0;
    // The finite check comes before the clamp because clamp would pass a NaN on to the fill. A
    // value of 150 out of 100 shows a full gauge, -5 an empty one.
    fill->image->fillAmount = std::isfinite(ratio) ? static_cast<float>(std::clamp(ratio, 0.0, 1.0)) : 0.0f;
}

// Experience needed at a level, or 0 outside the table. The bars test exp < need, so with a need
// of 0 and no negative experience, a level past the table's end counts as the maximum level.
double LvExpAt(const TrainingManager& training, int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= training.lvExp.size()) return 0.0;
    return training.lvExp[static_cast<std::size_t>(level)];
}

// Returns a reference, so the fallback has to be a static string that outlives the call.
const std::string& KindName(int kind) {
    static const std::string none;
    const TrainingManager* training = TrainingManager::instance;
    if (training == nullptr || !hit_kind::Valid(kind)) return none;
    return training->HitKindName[static_cast<std::size_t>(kind)];
}

// A label composed in place: the same buffer every time, so per-frame labels allocate
// nothing once it has grown to fit them.
std::string& EmptyLine() {
    // There is one buffer per thread, and each call wipes what the previous caller composed. Hand
    // the line to SetText before asking for another, and call nothing that uses EmptyLine while a
    // line is half built.
    thread_local std::string line;
    line.clear();
    return line;
}

// to_chars writes no terminating zero, so the returned end pointer sets the length. Sixteen
// characters are enough for a 32-bit int, whose longest form, -2147483648, takes eleven.
void AppendNumber(std::string& line, int number) {
    char digits[16];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

// The index is not checked here, so callers pass a valid hit kind: UpdateExpSlider tests it before
// UpdateKindBar, and UpdateFreeBars counts through its six bars.
double LvSum(int kind) {
    const ItemManager* items = ItemManager::instance;
    return items != nullptr ? items->playerLvSum[static_cast<std::size_t>(kind)] : 0.0;
}

// Minutes, ":" and two-digit seconds (4:05).
std::string MinutesSeconds(int seconds) {
    // A negative time shows as 0:00. Minutes are not split into hours, so 3725 seconds give 62:05.
    const int s = std::max(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

// A flag picture, drawn untinted.
void SetFlag(Node* image, const std::string& sprite) {
    if (image == nullptr || !image->image) return;
    image->image->sprite = sprite;
    image->image->color = Color::White();
}

void FadeRewardText(Node* node, float dt) {
    if (node == nullptr || !node->text) return;
    // A reference, so the fade writes straight into the text's colour. From 1.0 the alpha loses
    // 0.4 a second down to 0.8, about half a second, then 1.0 a second to zero, about 0.8 seconds
    // more. The slow first part keeps a new number readable.
    float& alpha = node->text->color.a;
    if (alpha > 0.8f) alpha -= 0.4f * dt;
    else if (alpha > 0.0f) alpha = std::max(0.0f, alpha - dt);
}

}  // namespace

// ----- Start-up ---------------------------------------------------------------------------

void UIManager::RecordLayout() {
    // Reads the positions of the layout with a banner, so it has to run before UpdateBannerPos
    // moves anything. Recording an already shifted layout would add bannerHeight a second time.
    if (BottomBtnsPos) BottomBtnsOriginalPos = BottomBtnsPos->position();
    if (PanelPos) PanelOriginalPos = PanelPos->position();
    if (CoachTip) CoachTipOrigianlPos = CoachTip->position();
    // bannerHeight must be set by now, because the shifted positions are computed once here. With
    // a height of 100, a row at y 1600 gets 1700 as its place without a banner.
    const Vec2 down{0.0f, bannerHeight};
    BottomeBtnsBannerRemovedPos = BottomBtnsOriginalPos + down;
    PanelBannerRemovedPos = PanelOriginalPos + down;
    CoachTipBannerRemovePos = CoachTipOrigianlPos + down;
    BottomFollowersOriginalPos.clear();
    // A null follower still gets an entry, so both lists keep matching indexes for
    // UpdateBannerPos.
    for (Node* n : BottomFollowers) BottomFollowersOriginalPos.push_back(n ? n->position() : Vec2{});
}

void UIManager::PaintExpFills() {
    if (TrainingExpSliderFillImage) TrainingExpSliderFillImage->color = ExpOriginalColor;
    for (UIImage* fill : FreeTrainingExpSliderFillImage)
        if (fill) fill->color = ExpOriginalColor;
}

// Called from UpdateBtn, so these three texts follow a language change together with the button
// labels.
void UIManager::SetMatchTexts() {
    SetText(DeuceTextObj, MatchText(kTextDeuce));
    SetText(GamePointTextObj, MatchText(kTextGamePoint));
    SetText(StartTextObj, LocalText(entry::kStart));
}

// ----- Labels, cool-down, layouts ----------------------------------------------------------

void UIManager::UpdateBtn() {
    const DataCtrl* d = DataCtrl::dataCtrl;
    for (int i = 0; i < 16; ++i) {
        // While the cool-down runs, this label holds the remaining seconds. Writing the usual text
        // here would hide them until the next step of the routine. Without a profile there is no
        // cool-down to respect and the label is set.
        if (i == kChallengeBtn && d != nullptr && d->challengeRemainTime > 0) continue;
        SetText(BtnText[static_cast<std::size_t>(i)], LocalText(kBtnEntries[i]));
    }
    SetMatchTexts();
}

void UIManager::UpdateText() {
    UpdateBtn();
    if (PanelOnOffManager::instance) PanelOnOffManager::instance->UpdateText();
}

void UIManager::ChallengeCoolDownStep() {
    DataCtrl* d = DataCtrl::dataCtrl;
    // The routine may keep ticking after the end; a finished cool-down is left alone, so the time
    // never goes below zero here.
    if (d == nullptr || !(d->challengeRemainTime > 0)) return;
    d->challengeRemainTime -= 1;
    const int remain = d->challengeRemainTime;
    std::string& line = EmptyLine();
    AppendNumber(line, remain % 60);
    line += LocalText(entry::kSecondsSuffix);
    SetText(BtnText[kChallengeBtn], line);
    // On the last step, from 1 to 0, the zero just written is replaced by the usual label within
    // the same call. From then on UpdateBtn may set the label again.
    if (remain <= 0) {
        d->challengeRemainTime = 0;
        SetText(BtnText[kChallengeBtn], LocalText(entry::kChallenge));
    }
}

void UIManager::UpdateBannerPos() {
    const DataCtrl* d = DataCtrl::dataCtrl;
    // Without a profile the banner counts as present.
    const bool removed = d != nullptr && d->purchaseRemoveBanner != 0;
    // Every move goes to a recorded absolute position and never adds to the current one, so
    // repeated calls cannot make the layout drift.
    if (BottomBtnsPos) BottomBtnsPos->SetPosition(removed ? BottomeBtnsBannerRemovedPos : BottomBtnsOriginalPos);
    if (PanelPos) PanelPos->SetPosition(removed ? PanelBannerRemovedPos : PanelOriginalPos);
    if (CoachTip) CoachTip->SetPosition(removed ? CoachTipBannerRemovePos : CoachTipOrigianlPos);
    // The second bound covers followers added after RecordLayout: they have no recorded position
    // and stay where they are.
    for (std::size_t i = 0; i < BottomFollowers.size() && i < BottomFollowersOriginalPos.size(); ++i) {
        const Vec2 original = BottomFollowersOriginalPos[i];
        if (BottomFollowers[i]) BottomFollowers[i]->SetPosition(removed ? original + Vec2{0.0f, bannerHeight} : original);
    }
    Show(TempBanner, !removed);
}

void UIManager::IconsOn() {
    const DataCtrl* d = DataCtrl::dataCtrl;
    // Also hides the buttons again when there is no profile or the serve level is below the
    // tutorial level, so it can be called in either state.
    const bool shown = d != nullptr && d->serveLv >= TrainingManager::TutorialMaxLv();
    for (Node* button : {BottomBtns, HelpBtn, AchieveBtn, DailyRewardBtn, AdsPanelBtn, ChallegeBtn, GoldShopBtn,
                         GemShopBtn})
        Show(button, shown);
}

// ----- Per-frame texts -------------------------------------------------------------------

void UIManager::UpperUiTextUpdate() {
    const DataCtrl* d = DataCtrl::dataCtrl;
    if (d == nullptr) return;
    SetFittedText(GoldText, Amount(d->gold), kCounterFontSize);
    // The cast drops a fraction of a gem before formatting: 12.9 shows as 12.
    SetFittedText(GemText, Amount(static_cast<double>(static_cast<int>(d->gem))), kCounterFontSize);
    // At package level 0 the label is the remaining time. At other levels it is the fixed label,
    // written only outside a match; during a match the text is left as it was.
    if (d->packageItemLv == 0) SetText(AutoBtnText, MinutesSeconds(d->adsAutoTouchRemainTime));
    else if (!IsMatch()) SetText(AutoBtnText, LocalText(entry::kAutoLabel));
}

void UIManager::TimeScaleStateUpdate() {
    if (TimeScaleStateText == nullptr) return;
    // An exact comparison: a scale other than 2, including 0 or 1, shows as off.
    const bool fast = world.time.timeScale == 2.0f;
    SetText(TimeScaleStateText, LocalText(fast ? entry::kSpeedOn : entry::kSpeedOff));
    // The coloured face is the image of the text's parent node, so the state text must stay a
    // direct child of the button.
    Node* face = TimeScaleStateText->parent();
    if (face != nullptr && face->image != nullptr) face->image->color = fast ? kTimeScaleOnFace : kTimeScaleOffFace;
}

void UIManager::UpdateSlider() {
    const DataCtrl* d = DataCtrl::dataCtrl;
    if (d == nullptr) return;
    const ItemManager* items = ItemManager::instance;
    const AbilityManager* ability = AbilityManager::instance;
    // The maximum is cut to a whole number just as in FeverCountAdd, so the gauge is full exactly
    // when fever starts. A maximum of 30.5 counts as 30 in both places.
    SetGauge(FeverSlider, static_cast<double>(static_cast<float>(d->feverCount)),
             static_cast<double>(static_cast<int>(d->maxFeverCount)));
    // The maximum HP is the item manager's sum, not a profile value; without that manager the
    // gauge is empty.
    SetGauge(PlayerHpSlider, d->currentHp, items ? items->playerMaxHpSum : 0.0);
    SetGauge(PlayerMentalSlider, d->currentMental, d->maxMental);
    if (ability) {
        SetGauge(OpponentHpSlider, ability->opponentHp, ability->opponentMaxHp);
        SetGauge(OpponentMentalSlider, ability->opponentMental, ability->opponentMaxMental);
    }
    SetText(PlayerHpText, Amount(d->currentHp));
    SetText(PlayerMentalText, Amount(d->currentMental));
    const bool match = IsMatch();
    Show(OpponentHpSliderObj, match);
    Show(OpponentMentalSliderObj, match);
    if (match && ability) {
        SetText(OpponentHpText, Amount(ability->opponentHp));
        SetText(OpponentMentalText, Amount(static_cast<double>(ability->opponentMental)));
    }
}

void UIManager::UpdateExpSlider() {
    const DataCtrl* d = DataCtrl::dataCtrl;
    if (d == nullptr) return;
    const int k = d->currentTraining;
    // The two displays exclude each other: a value below the hit-kind count shows the single bar,
    // the rest show the six bars.
    Show(TraningSlider, k < TrainingManager::kHitKindCount);
    Show(FreeTraningSlider, !(k < TrainingManager::kHitKindCount));
    UpdateRecoveryButtons();
    // UpdateKindBar only ever paints the maximum-level colour, so the usual colour is restored
    // first. Without this, the bar would keep that colour after a switch from a maxed kind to one
    // still growing.
    if (TrainingExpSliderFillImage) TrainingExpSliderFillImage->color = ExpOriginalColor;
    if (hit_kind::Valid(k)) UpdateKindBar(k);
    else if (k == kFreeTraining) UpdateFreeBars();
}

void UIManager::UpdateRecoveryButtons() {
    // Used without a null check: UpdateExpSlider, the caller, has already returned if there is no
    // profile.
    const DataCtrl* d = DataCtrl::dataCtrl;
    const int hp = d->recoveryHpItem;
    const int mental = d->recoveryMentalItem;
    Show(RecoverHpBtn, hp >= 1);
    // The count is written only while its button is shown; three items read x3.
    if (hp >= 1) SetText(RecoverHpNumText, EmptyLine().append("x").append(FormatGrouped(static_cast<double>(hp))));
    Show(RecoverMentalBtn, mental >= 1);
    if (mental >= 1) SetText(RecoverMentalNumText, EmptyLine().append("x").append(FormatGrouped(static_cast<double>(mental))));
}

void UIManager::UpdateKindBar(int kind) {
    // Relies on UpdateExpSlider for both a loaded profile and a valid kind.
    DataCtrl& d = *DataCtrl::dataCtrl;
    const int level = hit_kind::Lv(d, kind);
    std::string& line = EmptyLine();
    line += KindName(kind);
    line += " Lv.";
    AppendNumber(line, level);
    line += " / ";
    line += LocalText(entry::kPower);
    line += ' ';
    line += Amount(LvSum(kind));
    // The label must be handed over here, because the progress text below reuses the same buffer.
    SetText(TrainingKindText, line);
    const TrainingManager* training = TrainingManager::instance;
    if (training == nullptr) return;
    const double exp = hit_kind::Exp(d, kind);
    const double need = LvExpAt(*training, level);
    SetGauge(TrainingExpSlider, exp, need);
    // With 30 of 120 the gauge stands at a quarter and both amounts are shown. Once the experience
    // reaches the need, or the need is 0, the text and the fill colour switch to the maximum.
    if (exp < need) {
        std::string& progress = EmptyLine();
        progress += Amount(exp);
        progress += " / ";
        progress += Amount(need);
        SetText(TrainingExpText, progress);
    } else {
        SetText(TrainingExpText, LocalText(entry::kMax));
        if (TrainingExpSliderFillImage) TrainingExpSliderFillImage->color = ExpMaxLvColor;
    }
}

void UIManager::UpdateFreeBars() {
    // The six bars carry their own names, so the name left by the single bar is cleared.
    SetText(TrainingKindText, "");
    const TrainingManager* training = TrainingManager::instance;
    if (training == nullptr) return;
    for (std::size_t i = 0; i < ExpSlider.size(); ++i) {
        // Level and experience come from the training manager's arrays here, while UpdateKindBar
        // reads them from the profile through hit_kind.
        const int level = training->currentLv[i];
        const double exp = training->currentExp[i];
        const double need = LvExpAt(*training, level);
        std::string& line = EmptyLine();
        line += training->HitKindName[i];
        line += " Lv.";
        AppendNumber(line, level);
        SetText(ExpNameText[i], line);
        SetText(ExpLvText[i], Amount(LvSum(static_cast<int>(i))));
        SetGauge(ExpSlider[i], exp, need);
        // Both colours are chosen on every pass, so these fills need no reset beforehand, unlike
        // the single bar.
        if (FreeTrainingExpSliderFillImage[i])
            FreeTrainingExpSliderFillImage[i]->color = exp < need ? ExpOriginalColor : ExpMaxLvColor;
    }
}

void UIManager::UpdateScore() {
    const GameManager* game = GameManager::instance;
    const DataCtrl* d = DataCtrl::dataCtrl;
    if (!game || !d) return;
    const bool decided = BallControll::instance != nullptr && BallControll::instance->matchResult != kMatchUndecided;
    // Giving up is possible only while the match is undecided and the result panel is closed.
    if (GiveUpBtn) GiveUpBtn->SetActive(!decided && !IsMatchResultPanelShown());
    SetText(PlayerNameText, d->userName);
    // Opponents are numbered from 1, the name array from 0. A number outside the ladder leaves the
    // name text unchanged.
    const int opponent = d->currentOpponent;
    if (const OpponentManager* ladder = OpponentManager::instance;
        ladder && opponent >= 1 && opponent <= OpponentManager::kOpponentCount)
        SetText(OpponentNameText, ladder->OpponentName[static_cast<std::size_t>(opponent - 1)]);

    // An index outside the list gives an empty name, which the code below takes as a sign to keep
    // the current picture.
    auto flag = [this](int index) -> std::string {
        return index >= 0 && static_cast<std::size_t>(index) < FlagSprite.size() ? FlagSprite[static_cast<std::size_t>(index)]
                                                                                  : std::string{};
    };
    // Nations are numbered from 1. A nation of 0 becomes -1, fails both lookups and leaves the
    // flag alone, unless the test mode sets its own.
    const int nation = d->userNation - 1;
    const TitleManager* title = TitleManager::instance;
    std::string playerFlag;
    if (game->isTest) playerFlag = flag(8);
    else if (title && nation >= 0 && static_cast<std::size_t>(nation) < title->Flag.size())
        playerFlag = title->Flag[static_cast<std::size_t>(nation)];
    else playerFlag = flag(nation);
    if (!playerFlag.empty()) SetFlag(PlayerFlagImage, playerFlag);

    std::string opponentFlag;
    // Opponents 11 to 20 use pictures 0 to 9, one each: opponent 15 gets picture 4. The first and
    // third groups of ten share one picture per group.
    if (opponent >= 1 && opponent <= 10) opponentFlag = flag(8);
    else if (opponent >= 11 && opponent <= 20) opponentFlag = flag(opponent - 11);
    else if (opponent >= 21 && opponent <= 30) opponentFlag = flag(1);
    if (!opponentFlag.empty()) SetFlag(OpponentFlagImage, opponentFlag);

    SetText(PlayerScoreText, std::to_string(game->PlayerScore));
    SetText(OpponentScoreText, std::to_string(game->OpponentScore));
}

// ----- Reward numbers ----------------------------------------------------------------------

void UIManager::ShowRewardNumber(Node* rewardText, const std::string& text) {
    if (rewardText == nullptr || !rewardText->text) return;
    rewardText->text->text = text;
    // Full alpha restarts the fade, even for a number that was halfway gone.
    rewardText->text->color.a = 1.0f;
}

void UIManager::GoldExpTextDisAppear() {
    // The fade pauses during a match, so a number still visible keeps its alpha until the match is
    // over.
    if (IsMatch()) return;
    const float dt = world.time.deltaTime;
    FadeRewardText(TrainingGoldRewardText, dt);
    FadeRewardText(TrainingExpRewardText, dt);
    for (Node* text : ExpRewardText) FadeRewardText(text, dt);
}

// ----- Coach comment, tip line -------------------------------------------------------------

void UIManager::CoachTipOn(int num) {
    if (num == 0 || !IsMatch()) return;
    if (CoachTipImage && CoachTipImage->image && ItemManager::instance) {
        const int coach = ItemManager::instance->currentCoach;
        // A coach without a picture in the list leaves the previous picture in the bubble.
        if (coach >= 0 && static_cast<std::size_t>(coach) < CoachSprite.size())
            CoachTipImage->image->sprite = CoachSprite[static_cast<std::size_t>(coach)];
    }
    Show(CoachTip, true);
    const int wording = world.random.Range(1, 3);
    // wording must be 1 or 2, as it selects one of two rows. Outcome 3 with wording 2 reads row 1,
    // column 2, entry 171. A number outside 1 to 11 leaves the text unchanged.
    if (num >= 1 && num <= 11) SetText(CoachTipText, LocalText(kCoachTips[wording - 1][num - 1]));
    lastCoachTip = num;
}

void UIManager::TipTextUpdate() {
    const RaketControll* raket = RaketControll::instance;
    const BallControll* ball = BallControll::instance;
    if (!raket) return;
    // Zero means no tip was found; the text then stays as it was, though the pop trigger below
    // still fires.
    int entry = 0;
    const int kind = raket->tipTextBallKind;
    // For kind 0 a fast serve wins over a spin serve, and 401 is used when neither is set or there
    // is no ball. Kinds 1 to 6 map to entries 404 to 409, so kind 4 gives 407.
    if (kind == 0) entry = ball && ball->isFastServe ? 402 : ball && ball->isSpinServe ? 403 : 401;
    else if (kind >= 1 && kind <= 6) entry = 403 + kind;
    if (entry != 0 && TipText != nullptr && TipText->text) {
        std::string& tip = TipText->text->text;   // written in place: the buffer keeps its room
        tip.assign("*");
        // The local int named entry does not hide the namespace here, because a name before :: is
        // not matched against variables.
        tip += LocalText(entry::kTipLead);
        tip += ' ';
        tip += LocalText(entry);
    }
    if (TipTextPop) TipTextPop->SetTrigger("TipTextOn");
}

// ----- Leaving a match ---------------------------------------------------------------------

void UIManager::OutBtn() {
    // The panel is filled from the ball controller's matchResult, so InvokeReset must not clear
    // that result before the next call has read it. The next call is a toggle: with the panel
    // already open it closes it.
    if (BallControll::instance) BallControll::instance->InvokeReset();
    MatchResultPanelOnOff();
}

}  // namespace edgeball
