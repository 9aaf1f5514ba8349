/*
 * Turns a message id into a localized text and a sound and shows both as a pop-up. MessageOn finds
 * the id in a static table of pieces, TextOf joins those pieces in order, and Value fills the live
 * parts from the profile or from callbacks registered by other code. TextOn bypasses the table and
 * shows a text it is given. Both paths end in ShowPopUp, which restarts the pop-up, and Update
 * hides it again when its root has no animator.
 */
#include "ui/MessageManager.h"

#include <vector>

#include <spdlog/spdlog.h>

#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "ui/AudioManager.h"
#include "ui/MessageId.h"

namespace edgeball {

namespace {

// One piece of a message: a localized entry, a literal, or a named live value.
struct Piece {
    // Decides which other field is read: `entry` for Entry, `text` for Literal and Value, neither
    // for WordGap. For a Value, `text` is the name to look up, not something to display.
    enum class Kind { Entry, Literal, Value, WordGap } kind;
    int entry = 0;
    std::string text;
};
Piece E(int entry) { return {Piece::Kind::Entry, entry, {}}; }
// L and V both store a string, so a row that used L for a live value would show its name, such as
// "userCode", instead of the value.
Piece L(std::string text) { return {Piece::Kind::Literal, 0, std::move(text)}; }
Piece V(std::string name) { return {Piece::Kind::Value, 0, std::move(name)}; }
// A space between a number and the word after it, in the languages that write one.
Piece Gap() { return {Piece::Kind::WordGap, 0, {}}; }

// Evaluated each time a text is built, so a language change applies from the next message. Without
// a profile, language 1 is assumed, which writes the space.
std::string WordGap() {
    const int language = DataCtrl::dataCtrl != nullptr ? static_cast<int>(DataCtrl::dataCtrl->Language) : 1;
    const bool joined = language == 0 || language == 2 || language == 3;   // Korean, Japanese, Chinese
    return joined ? "" : " ";
}

struct Row {
    std::vector<Piece> pieces;
    // Empty for a message that makes no sound, as in the auto on and auto off rows.
    std::string sound;
};

// Built on the first call and shared from then on. The rows hold entry numbers and value names
// rather than finished text, so the table stays valid when the language changes. Ids must be
// unique: the map would silently drop one of two rows with the same id.
const std::map<int, Row>& Table() {
    static const std::map<int, Row> table = {
        {kMessageNotEnoughGold, {{E(entry::kNotEnoughGold)}, "BtnNo01Efx"}},
        {kMessageNotEnoughGems, {{E(entry::kNotEnoughGems)}, "BtnNo01Efx"}},
        {kMessageChallengeResting, {{E(entry::kChallengeResting)}, "BtnNo01Efx"}},
        {kMessageAdsGems, {{E(entry::kBonusGems), L(": x"), V("AdsBuffManager.adsGem"), E(entry::kPiecesSuffix)}, "PurchaseItem"}},
        {kMessageAdsAutoPlay, {{E(entry::kAutoPlayOn)}, "BuffApply"}},
        {kMessageAdsHpPotions, {{E(entry::kHpPotions), L(": x"), V("AdsBuffManager.adsRecoveryItem"), E(entry::kPiecesSuffix)}, "PurchaseItem"}},
        {kMessageAdsGoldExp, {{E(entry::kGoldExpTripled)}, "BuffApply"}},
        {kMessageLevelUp, {{V("levelUp.name"), L(" Lv."), V("levelUp.level"), L(" "), E(entry::kLevelUp)}, "LevelUp"}},
        {kMessageGradeNotCombinable, {{E(entry::kGradeNotCombinable)}, "BtnNo01Efx"}},
        {kMessagePackagePurchased, {{V("package.name"), L(" "), E(entry::kPurchased), L("!")}, "PurchaseItem"}},
        {kMessageGemsPurchased, {{E(entry::kGems), L(" "), V("ShopManager.purchasedGem"), E(entry::kPiecesSuffix), L(" "), E(entry::kPurchased), L("!")}, "PurchaseItem"}},
        {kMessageGoldPurchased, {{V("ShopManager.purchasedGold"), Gap(), E(entry::kGold), L(" "), E(entry::kPurchased), L("!")}, "PurchaseGold"}},
        {kMessageAchievementReward, {{E(entry::kAchievementReward)}, "PurchaseItem"}},
        {kMessageNotInMatch, {{E(entry::kNotInMatch)}, "BtnNo01Efx"}},
        {kMessageHpRestored, {{E(entry::kHpRestored)}, "BuffApply"}},
        {kMessageFetchingDate, {{E(entry::kFetchingDate)}, "BtnNo01Efx"}},
        {kMessageDateFailed, {{E(entry::kDateFailed)}, "BtnNo01Efx"}},
        {kMessageAttendanceReward, {{V("attendance.day"), E(entry::kDaySuffix), L(" "), E(entry::kAttendanceReward)}, "PurchaseItem"}},
        {kMessageAttendanceTaken, {{E(entry::kAttendanceTaken)}, "BtnNo01Efx"}},
        {kMessageCouponReward, {{E(entry::kCouponReward)}, "PurchaseItem"}},
        {kMessageCouponChecking, {{E(entry::kCouponChecking)}, "Message"}},
        {kMessageCouponInvalid, {{E(entry::kCouponInvalid)}, "BtnNo01Efx"}},
        {kMessageCouponUsed, {{E(entry::kCouponUsed)}, "BtnNo01Efx"}},
        {kMessageOfferLocked, {{E(entry::kOfferLockedUntilNextStage)}, "BtnNo01Efx"}},
        {kMessageBannerRemoved, {{E(entry::kBannerRemoved)}, "PurchaseItem"}},
        {kMessageStageLocked, {{E(entry::kStageLocked)}, "BtnNo01Efx"}},
        {kMessageAutoOn, {{E(entry::kAutoMode), L(" ON")}, ""}},
        {kMessageAutoOff, {{E(entry::kAutoMode), L("OFF")}, ""}},
        {kMessageAutoBeforeChallenge, {{E(entry::kAutoOffBeforeChallenge)}, "BtnNo01Efx"}},
        {kMessageNameMissing, {{E(entry::kEnterNameMessage)}, "BtnNo01Efx"}},
        {kMessageNationMissing, {{E(entry::kChooseNationMessage)}, "BtnNo01Efx"}},
        {kMessageHpFull, {{E(entry::kHpAlreadyFull)}, "BtnNo01Efx"}},
        {kMessageHpPotionBought, {{E(entry::kHpPotionBought)}, "PurchaseItem"}},
        {kMessageMatchReward, {{E(entry::kMatchReward)}, "PurchaseItem"}},
        {kMessageMatchRewardFivefold, {{E(entry::kMatchRewardFivefold)}, "PurchaseItem"}},
        {kMessageAdReward, {{E(entry::kAdReward)}, "PurchaseItem"}},
        {kMessageUserCode, {{V("userCode")}, "Message"}},
        {kMessageMentalRestored, {{E(entry::kMentalRestored)}, "BuffApply"}},
        {kMessageMentalFull, {{E(entry::kMentalAlreadyFull)}, "BtnNo01Efx"}},
        {kMessageMentalPotionBought, {{E(entry::kMentalPotionBought)}, "PurchaseItem"}},
        {kMessageAdsMentalPotions, {{E(entry::kMentalPotions), L(": x"), V("AdsBuffManager.adsRecoveryItem"), E(entry::kPiecesSuffix)}, "PurchaseItem"}},
        {kMessageTutorialComplete, {{E(entry::kTutorialComplete)}, "PurchaseItem"}},
        {kMessageExpBarFull, {{E(entry::kExpBarFull)}, "BtnNo01Efx"}},
        {kMessageControlsMissing, {{E(entry::kChooseControls)}, "BtnNo01Efx"}},
        {kMessageTopGradeNotCombinable, {{E(entry::kTopGradeNotCombinable)}, "BtnNo01Efx"}},   // combining shoes or a coach of their top grade, L
    };
    return table;
}

}  // namespace

MessageManager::MessageManager(World& w, Node* popup, Node* text)
    : Behaviour(w, "MessageManager"), SingleInstance(this), Message(popup), MessageText(text) {
    // One per scene: the newest scene's manager takes over.
    RegisterContract(*this);
    Expose("Message", Message);
    Expose("MessageText", MessageText);
}

MessageManager::~MessageManager() = default;

// Tries the profile values first, then the level-up callback, then the `values` map. A name whose
// source is absent falls through to the map, and one not found there gives an empty string, so the
// rest of the message still shows. An entry in `values` must hold a callable, because calling an
// empty std::function throws.
std::string MessageManager::Value(const std::string& name) const {
    if (name == "userCode" && DataCtrl::dataCtrl) return std::to_string(static_cast<int>(DataCtrl::dataCtrl->userCode));
    // Package names are consecutive text entries from 70, so level 2 reads entry 72.
    if (name == "package.name" && DataCtrl::dataCtrl) return LocalText(70 + DataCtrl::dataCtrl->packageItemLv);
    // The message shows one day less than the stored counter: a stored 4 reads as 3.
    if (name == "attendance.day" && DataCtrl::dataCtrl) return std::to_string(DataCtrl::dataCtrl->attendanceDay - 1);
    if ((name == "levelUp.name" || name == "levelUp.level") && levelUpKindAndLevel) {
        // The callback runs once for the name and again for the level, so it has to return the
        // same pair until the whole text is built. Kind 2 takes its name from entry 14.
        auto [kind, level] = levelUpKindAndLevel();
        return name == "levelUp.name" ? LocalText(12 + kind) : std::to_string(level);
    }
    auto it = values.find(name);
    return it == values.end() ? std::string{} : it->second();
}

std::string MessageManager::TextOf(int messageKind) const {
    auto it = Table().find(messageKind);
    if (it == Table().end()) return {};
    std::string text;
    // Nothing is put between pieces, so spaces and punctuation must be pieces themselves. With
    // adsGem at "30", the gem advert row becomes its entry, ": x", "30" and the suffix.
    for (const Piece& p : it->second.pieces) {
        switch (p.kind) {
        case Piece::Kind::Entry: text += LocalText(p.entry); break;
        case Piece::Kind::Literal: text += p.text; break;
        case Piece::Kind::Value: text += Value(p.text); break;
        case Piece::Kind::WordGap: text += WordGap(); break;
        }
    }
    return text;
}

std::string MessageManager::SoundOf(int messageKind) {
    auto it = Table().find(messageKind);
    // An unknown id gives the same empty string as a silent message, and PlaySound ignores both.
    return it == Table().end() ? std::string{} : it->second.sound;
}

void MessageManager::MessageOn(int messageKind) {
    // A refused level-up returns before anything is touched, so the pop-up on screen, its text and
    // shownCount stay as they were.
    if (messageKind == kMessageLevelUp) {
        // Reaching level 1 is not announced; the first level-up message is for level 2.
        if (levelUpKindAndLevel && levelUpKindAndLevel().second == 1) return;
        // With no callback set, level-ups are allowed.
        if (levelUpMessageAllowed && !levelUpMessageAllowed()) return;
    }
    // An id without a row keeps the old text and lastMessageKind and plays no sound, but ShowPopUp
    // still runs below and replays the pop-up with what it last showed.
    if (messageKind >= kFirstMessageId && messageKind <= kLastMessageId && Table().count(messageKind)) {
        if (MessageText && MessageText->text) MessageText->text->text = TextOf(messageKind);
        PlaySound(SoundOf(messageKind));
        lastMessageKind = messageKind;
    }
    ShowPopUp();
}

void MessageManager::TextOn(const std::string& text, const std::string& sound) {
    if (MessageText && MessageText->text) MessageText->text->text = text;
    PlaySound(sound);
    lastMessageKind = 0;
    ShowPopUp();
}

void MessageManager::ShowPopUp() {
    // The pop-up plays again from its start, showing its last text.
    ++shownCount;
    // Restarting the timer gives a message that replaces another its full time: one arriving after
    // 1.5 seconds still stays up for 1.6.
    shownFor = 0.0f;
    if (Message && Message->animator) {
        Message->animator->SetTrigger("MessageOn");
    } else if (Message) {
        Message->SetActive(true);
    }
}

void MessageManager::PlaySound(const std::string& clip) {
    if (clip.empty()) return;
    // The first route that exists is used: the scene's own callback, then the audio manager, then
    // the effect player directly at full volume.
    if (playSound) playSound(clip);
    else if (AudioManager* audio = AudioManager::instance) audio->PlayMessageEfx(clip);
    else world.audio().PlayEffect(clip, 1.0f);
}

bool MessageManager::IsShown() const {
    if (Message == nullptr) return false;
    // With an animator the node's active state says nothing about visibility, so the playing clip
    // decides.
    if (Message->animator) return Message->animator->CurrentClipName() == "MessageOn";
    return Message->activeInHierarchy();
}

void MessageManager::Update() {
    // Pop-ups with an animator are left to their animation, and a hidden one does not count time.
    if (!Message || Message->animator || !Message->activeSelf()) return;
    // Unscaled time lets the pop-up close even while the game is stopped with a timeScale of 0.
    shownFor += world.time.unscaledDeltaTime;
    if (shownFor >= kShowSeconds) Message->SetActive(false);
}

}  // namespace edgeball
