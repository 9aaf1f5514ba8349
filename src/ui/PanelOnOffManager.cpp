/*
 * Shows one lobby panel at a time and sets up what goes with it. A press enters PanelOnOff, which
 * closes everything through AllPanelOff, shows the wanted sheet with its tab and backdrop, and has
 * RefreshOpened fill it. The open panel is not stored anywhere: IsShown reads it from the active
 * flag of the sheet's node. The nodes must therefore be switched before PlayerDisplayOnOff or
 * SyncOwnersOpenFlags runs, as both derive their result from IsShown.
 */
#include "ui/PanelOnOffManager.h"

#include "equipment/GachaManager.h"
#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/OpponentManager.h"
#include "progression/TrainingManager.h"
#include "rally/BallControll.h"
#include "text/LanguageManager.h"
#include "ui/AudioManager.h"
#include "ui/MessageId.h"
#include "ui/MessageManager.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

void Message(int id) {
    if (MessageManager::instance) MessageManager::instance->MessageOn(id);
}

// Shows the display even when its marker is missing; it then stays where it last stood.
void PlaceAt(Node* display, const Node* marker) {
    if (display == nullptr) return;
    display->SetActive(true);
    if (marker) display->SetPosition(marker->position());
}

}  // namespace

PanelOnOffManager::PanelOnOffManager(World& w) : Behaviour(w, "PanelOnOffManager"), SingleInstance(this) {
    RegisterContract(*this);
}

PanelOnOffManager::~PanelOnOffManager() = default;

void PanelOnOffManager::OnDestroy() {
    LeaveInstance();
}

// Placeholders come first so that they are exposed and searched for titles like built sheets. The
// faces are copied before AllPanelOff paints the tabs with them.
void PanelOnOffManager::Start() {
    for (int n = 0; n < kPanelCount; ++n) {
        auto& panel = Panel[static_cast<std::size_t>(n)];
        if (panel == nullptr && buildPlaceholder) panel = buildPlaceholder(n);
        if (panel) Expose("Panel" + std::to_string(n), panel);
    }
    FindTitles();
    for (int t = 0; t < kTabCount; ++t)
        if (BtnImage[static_cast<std::size_t>(t)]) Expose("BtnImage" + std::to_string(t), BtnImage[static_cast<std::size_t>(t)]);
    if (UIManager* ui = UIManager::instance) {
        BtnWhite = ui->BtnWhite;
        BtnYellow = ui->BtnYellow;
    }
    // Set again right before the closing below, so that one makes no sound even if something
    // called AllPanelOff earlier and used the flag up.
    isStart = true;
    AllPanelOff();
}

void PanelOnOffManager::Update() {
    OpponentManager* ladder = OpponentManager::instance;
    if (ladder && ladder->isChallengePanelRequested) {
        // Cleared before the call, so a refused request shows its message once and not on every
        // frame.
        ladder->isChallengePanelRequested = false;
        PanelOnOff(kChallengePanel);
    }
}

// An unknown number and a sheet that was never built both count as closed.
bool PanelOnOffManager::IsShown(int num) const {
    if (num < 0 || num >= kPanelCount) return false;
    const Node* panel = Panel[static_cast<std::size_t>(num)];
    return panel != nullptr && panel->activeSelf();
}

int PanelOnOffManager::OpenPanel() const {
    for (int n = 0; n < kPanelCount; ++n)
        if (IsShown(n)) return n;
    return -1;
}

void PanelOnOffManager::PanelOnOff(int num) {
    if (num < 0 || num >= kPanelCount) return;
    // Both refusals return before anything is closed, so the panel that is open at that moment
    // stays open.
    if (num == kChallengePanel) {
        const GameManager* game = GameManager::instance;
        const DataCtrl* d = DataCtrl::dataCtrl;
        if (game && game->isAuto) {
            Message(kMessageAutoBeforeChallenge);
            return;
        }
        if (d && d->challengeRemainTime > 0) {
            Message(kMessageChallengeResting);
            return;
        }
    }
    // Must be read before AllPanelOff, which hides the sheet. With panel 3 open, PanelOnOff(3)
    // only closes it, while PanelOnOff(1) closes it and goes on to open panel 1.
    const bool wasShown = IsShown(num);
    AllPanelOff();
    if (wasShown) return;

    panel::Show(Panel[static_cast<std::size_t>(num)], true);
    // Panels 6 to 8 have no tab, and BtnImage has only six entries, so the check also keeps the
    // index in range.
    if (num < kTabCount) panel::SetFace(BtnImage[static_cast<std::size_t>(num)], BtnYellow);
    panel::Show(PanelImage, true);
    panel::Show(Xbtn, true);
    panel::Show(LvSliderObj, false);
    RefreshOpened(num);
    // AllPanelOff has already synced once with every sheet hidden, which cleared the flags; this
    // second call sets the flag of the panel just opened.
    SyncOwnersOpenFlags();
}

// Runs after the sheet is shown, because PlayerDisplayOnOff picks the displays by looking at which
// panel is visible.
void PanelOnOffManager::RefreshOpened(int num) {
    switch (num) {
    case kMyInfoPanel: PlayerDisplayOnOff(); break;
    case kTrainingPanel:
        if (TrainingManager::instance) TrainingManager::instance->GetAttackLvCost();
        break;
    case kOpponentPanel:
        if (OpponentManager::instance) OpponentManager::instance->UpdatePanel();
        break;
    case kItemPanel:
        if (ItemManager* items = ItemManager::instance) {
            items->ItemSumGet(items->currentItemKind);
            items->ItemFrameOn();
        }
        break;
    case kGachaPanel:
        panel::Show(LvSliderObj, true);
        if (GachaManager::instance) GachaManager::instance->LvSliderPosUpdate();
        break;
    case kChallengePanel:
        // The challenge panel goes without the common backdrop and close button, so the two that
        // PanelOnOff has just shown are hidden again.
        panel::Show(PanelImage, false);
        panel::Show(Xbtn, false);
        panel::Show(ChallengePanelCanvas, true);
        if (OpponentManager::instance) OpponentManager::instance->OpponentDisplaySpriteUpdate();
        PlayerDisplayOnOff();
        if (BallControll* ball = BallControll::instance) {
            ball->PlayerAbilityUpdate();
            ball->OpponentAbilityUpdate();
        }
        break;
    default: break;  // the shop, ad boosts and achievements refresh themselves while shown
    }
}

// Hides the sheets first, so that PlayerDisplayOnOff finds none open and leaves both characters
// hidden. PanelOnOff passes through here as well, which is why opening, switching and closing each
// play the panel sound once.
void PanelOnOffManager::AllPanelOff() {
    for (Node* panel : Panel) panel::Show(panel, false);
    for (Node* tab : BtnImage) panel::SetFace(tab, BtnWhite);
    if (UIManager::instance) panel::Show(UIManager::instance->LvUpInfoPanel, false);
    panel::Show(PanelImage, false);
    panel::Show(Xbtn, false);
    panel::Show(LvSliderObj, false);
    panel::Show(ChallengePanelCanvas, false);
    PlayerDisplayOnOff();
    SyncOwnersOpenFlags();
    if (isStart) {
        isStart = false;
    } else if (AudioManager* audio = AudioManager::instance) {
        audio->PanelEfx(audio->PanelOnEfx);
    }
}

// Starts from both displays hidden, so one left over from the previous panel cannot remain; the
// branches then bring back what the open panel needs.
void PanelOnOffManager::PlayerDisplayOnOff() {
    panel::Show(PlayerDisplay, false);
    panel::Show(OpponentDisplay, false);
    if (IsShown(kMyInfoPanel)) {
        PlaceAt(PlayerDisplay, MyInfoDisplayPos);
    } else if (IsShown(kChallengePanel)) {
        PlaceAt(PlayerDisplay, ChallengePlayerDisplayPos);
        PlaceAt(OpponentDisplay, ChallengeOpponentDisplayPos);
        if (PlayerDisplayAnim) PlayerDisplayAnim->SetTrigger("ChallengeIdle");
    }
}

// A sheet's title line is its child named after it + "Title".
void PanelOnOffManager::FindTitles() {
    // Looks up only the entries still empty, so a title set by scene code is kept and repeated
    // calls do no harm.
    for (std::size_t n = 0; n < Panel.size(); ++n) {
        if (PanelTitle[n] == nullptr && Panel[n] != nullptr) PanelTitle[n] = Panel[n]->Find(Panel[n]->name + "Title");
    }
}

void PanelOnOffManager::UpdateText() {
    FindTitles();   // the text table may refresh before this object's start
    for (int n = 0; n < kPanelCount; ++n) panel::SetText(PanelTitle[static_cast<std::size_t>(n)], LocalText(n));
    panel::SetText(ChallengeStartText, LocalText(kChallengePanel));
}

// The training and item managers refresh their panels only while these flags are set.
void PanelOnOffManager::SyncOwnersOpenFlags() {
    if (TrainingManager::instance) TrainingManager::instance->isTrainingPanelOpen = IsShown(kTrainingPanel);
    if (ItemManager::instance) ItemManager::instance->isItemPanelOpen = IsShown(kItemPanel);
}

}  // namespace edgeball
