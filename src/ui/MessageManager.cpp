#include "ui/MessageManager.h"

#include <vector>

#include <spdlog/spdlog.h>

#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "text/LanguageManager.h"
#include "ui/AudioManager.h"

namespace edgeball {

MessageManager* MessageManager::instance = nullptr;

namespace {

// One piece of a message: a localized entry, a literal, or a named live value.
struct Piece {
    enum class Kind { Entry, Literal, Value, WordGap } kind;
    int entry = 0;
    std::string text;
};
Piece E(int entry) { return {Piece::Kind::Entry, entry, {}}; }
Piece L(std::string text) { return {Piece::Kind::Literal, 0, std::move(text)}; }
Piece V(std::string name) { return {Piece::Kind::Value, 0, std::move(name)}; }
// A space between a number and the word after it, in the languages that write one.
Piece Gap() { return {Piece::Kind::WordGap, 0, {}}; }

std::string WordGap() {
    const int language = DataCtrl::dataCtrl != nullptr ? static_cast<int>(DataCtrl::dataCtrl->Language) : 1;
    const bool joined = language == 0 || language == 2 || language == 3;   // Korean, Japanese, Chinese
    return joined ? "" : " ";
}

struct Row {
    std::vector<Piece> pieces;
    std::string sound;
};

const std::map<int, Row>& Table() {
    static const std::map<int, Row> table = {
        {1, {{E(127)}, "BtnNo01Efx"}},
        {2, {{E(128)}, "BtnNo01Efx"}},
        {3, {{E(129)}, "BtnNo01Efx"}},
        {4, {{E(164), L(": x"), V("AdsBuffManager.adsGem"), E(165)}, "PurchaseItem"}},
        {5, {{E(130)}, "BuffApply"}},
        {6, {{E(232), L(": x"), V("AdsBuffManager.adsRecoveryItem"), E(165)}, "PurchaseItem"}},
        {7, {{E(132)}, "BuffApply"}},
        {8, {{V("levelUp.name"), L(" Lv."), V("levelUp.level"), L(" "), E(133)}, "LevelUp"}},
        {9, {{E(134)}, "BtnNo01Efx"}},
        {11, {{V("package.name"), L(" "), E(136), L("!")}, "PurchaseItem"}},
        {12, {{E(79), L(" "), V("ShopManager.purchasedGem"), E(165), L(" "), E(136), L("!")}, "PurchaseItem"}},
        {13, {{V("ShopManager.purchasedGold"), Gap(), E(80), L(" "), E(136), L("!")}, "PurchaseGold"}},
        {14, {{E(137)}, "PurchaseItem"}},
        {15, {{E(138)}, "BtnNo01Efx"}},
        {16, {{E(228)}, "BuffApply"}},
        {17, {{E(139)}, "BtnNo01Efx"}},
        {18, {{E(140)}, "BtnNo01Efx"}},
        {19, {{V("attendance.day"), E(118), L(" "), E(141)}, "PurchaseItem"}},
        {20, {{E(142)}, "BtnNo01Efx"}},
        {21, {{E(143)}, "PurchaseItem"}},
        {22, {{E(144)}, "Message"}},
        {23, {{E(145)}, "BtnNo01Efx"}},
        {24, {{E(146)}, "BtnNo01Efx"}},
        {25, {{E(147)}, "BtnNo01Efx"}},
        {26, {{E(148)}, "PurchaseItem"}},
        {28, {{E(150)}, "BtnNo01Efx"}},
        {29, {{E(151), L(" ON")}, ""}},
        {30, {{E(151), L("OFF")}, ""}},
        {31, {{E(152)}, "BtnNo01Efx"}},
        {32, {{E(153)}, "BtnNo01Efx"}},
        {33, {{E(154)}, "BtnNo01Efx"}},
        {34, {{E(229)}, "BtnNo01Efx"}},
        {35, {{E(230)}, "PurchaseItem"}},
        {36, {{E(242)}, "PurchaseItem"}},
        {37, {{E(243)}, "PurchaseItem"}},
        {38, {{E(244)}, "PurchaseItem"}},
        {39, {{V("userCode")}, "Message"}},
        {40, {{E(235)}, "BuffApply"}},
        {41, {{E(236)}, "BtnNo01Efx"}},
        {42, {{E(237)}, "PurchaseItem"}},
        {43, {{E(239), L(": x"), V("AdsBuffManager.adsRecoveryItem"), E(165)}, "PurchaseItem"}},
        {45, {{E(325)}, "PurchaseItem"}},
        {46, {{E(385)}, "BtnNo01Efx"}},
        {47, {{E(400)}, "BtnNo01Efx"}},
        {50, {{E(467)}, "BtnNo01Efx"}},   // combining shoes or a coach of their top grade, L
    };
    return table;
}

}  // namespace

MessageManager::MessageManager(World& w, Node* popup, Node* text)
    : Behaviour(w, "MessageManager"), Message(popup), MessageText(text) {
    // One per scene: the newest scene's manager takes over.
    instance = this;
    RegisterContract(*this);
    Expose("Message", Message);
    Expose("MessageText", MessageText);
}

MessageManager::~MessageManager() {
    if (instance == this) instance = nullptr;
}

std::string MessageManager::Value(const std::string& name) const {
    if (name == "userCode" && DataCtrl::dataCtrl) return std::to_string(static_cast<int>(DataCtrl::dataCtrl->userCode));
    if (name == "package.name" && DataCtrl::dataCtrl) return LocalText(70 + DataCtrl::dataCtrl->packageItemLv);
    if (name == "attendance.day" && DataCtrl::dataCtrl) return std::to_string(DataCtrl::dataCtrl->attendanceDay - 1);
    if ((name == "levelUp.name" || name == "levelUp.level") && levelUpKindAndLevel) {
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
    return it == Table().end() ? std::string{} : it->second.sound;
}

void MessageManager::MessageOn(int messageKind) {
    if (messageKind == 8) {
        if (levelUpKindAndLevel && levelUpKindAndLevel().second == 1) return;
        if (levelUpMessageAllowed && !levelUpMessageAllowed()) return;
    }
    if (messageKind >= 1 && messageKind <= 54 && Table().count(messageKind)) {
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
    shownFor = 0.0f;
    if (Message && Message->animator) {
        Message->animator->SetTrigger("MessageOn");
    } else if (Message) {
        Message->SetActive(true);
    }
}

void MessageManager::PlaySound(const std::string& clip) {
    if (clip.empty()) return;
    if (playSound) playSound(clip);
    else if (AudioManager* audio = AudioManager::instance) audio->PlayMessageEfx(clip);
    else world.audio().PlayEffect(clip, 1.0f);
}

bool MessageManager::IsShown() const {
    if (Message == nullptr) return false;
    if (Message->animator) return Message->animator->CurrentClipName() == "MessageOn";
    return Message->activeInHierarchy();
}

void MessageManager::Update() {
    if (!Message || Message->animator || !Message->activeSelf()) return;
    shownFor += world.time.unscaledDeltaTime;
    if (shownFor >= kShowSeconds) Message->SetActive(false);
}

}  // namespace edgeball
