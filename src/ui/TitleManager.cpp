/*
 * Runs the title screen: shows the game's name, asks a new player for a name, nation and control
 * style, and loads the main scene. A tap arrives at ScreenClick, which starts the game when the
 * profile has a name and otherwise opens the name panel, where OkBtn finishes the entry. The
 * nation and control choices go straight into the profile, so the flags and check marks are drawn
 * from there. The object outlives its scene: AttachScreen takes over a screen's nodes,
 * OnSceneUnloading drops them, and InTitle keeps the screen methods idle elsewhere.
 */
#include "ui/TitleManager.h"

#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "ui/MessageId.h"
#include "ui/MessageManager.h"

namespace edgeball {

TitleManager::TitleManager(World& w) : Behaviour(w, "TitleManager"), SingleInstance(this) {
    DontDestroyOnLoad();
    RegisterContract(*this);
}

TitleManager::~TitleManager() = default;

bool TitleManager::InTitle() const { return world.ActiveScene() == "Title"; }

// Takes only the screen nodes and flag lists from the source; music, sound and title picture names
// stay this object's own. The exposed list is emptied first so that no name still leads to a node
// of an earlier screen.
void TitleManager::AttachScreen(const TitleManager& source) {
    InputText = source.InputText; TitleText = source.TitleText; TouchText = source.TouchText;
    VersionText = source.VersionText; InputInfoText = source.InputInfoText; WarningText = source.WarningText;
    UserNamePanel = source.UserNamePanel; TitleTextImage = source.TitleTextImage;
    InfoText01 = source.InfoText01; InfoText02 = source.InfoText02; InfoText03 = source.InfoText03;
    CheckText01 = source.CheckText01; CheckText02 = source.CheckText02; OkBtnText = source.OkBtnText;
    Check01 = source.Check01; Check02 = source.Check02; FlagImage = source.FlagImage; Flag = source.Flag;
    FlagMark = source.FlagMark;
    exposed.clear();
    Expose("TitleText", TitleText);
    Expose("TouchText", TouchText);
    Expose("VersionText", VersionText);
    Expose("WarningText", WarningText);
    Expose("UserNamePanel", UserNamePanel);
    Expose("InputText", InputText);
    Expose("Check01", Check01);
    Expose("Check02", Check02);
}

// The nodes go away with their scene while this object stays, so each pointer to them is dropped
// here. With FlagImage empty, SelectNation also refuses every number until a screen is attached
// again.
void TitleManager::OnSceneUnloading() {
    for (Node** node : {&InputText, &TitleText, &TouchText, &VersionText, &InputInfoText, &WarningText, &UserNamePanel,
                        &TitleTextImage, &InfoText01, &InfoText02, &InfoText03, &CheckText01, &CheckText02,
                        &OkBtnText, &Check01, &Check02}) {
        *node = nullptr;
    }
    FlagImage.clear();
    FlagMark.clear();
    exposed.clear();
}

void TitleManager::Start() {
    TextUpdateOnStart();
    PlayMusic(TitleBGM);
}

void TitleManager::TextUpdateOnStart() {
    if (!InTitle() || !DataCtrl::dataCtrl) return;
    const int lang = DataCtrl::dataCtrl->Language;
    // Languages 0 to 2 have a drawn title, so the text line is emptied to keep the name from
    // appearing twice. Language 1 shows the TitleText_EN picture; language 5 hides the picture and
    // writes the name as text.
    if (lang < 3) {
        if (TitleText) TitleText->text->text.clear();
        if (TitleTextImage) {
            TitleTextImage->SetActive(true);
            TitleTextImage->image->sprite = lang == 0 ? TitleText_KR : lang == 1 ? TitleText_EN : TitleText_JP;
        }
    } else {
        if (TitleText) TitleText->text->text = LocalText(entry::kGameTitle);
        if (TitleTextImage) TitleTextImage->SetActive(false);
    }
    if (TouchText) TouchText->text->text = LocalText(entry::kTapToStart);
    if (VersionText) VersionText->text->text = "ver_" + world.device().AppVersion();
    if (WarningText) WarningText->text->text = LocalText(entry::kSavedOnThisDevice);
}

// Fills the name panel's lines even while it is hidden, so they are already in the right language
// when it opens.
void TitleManager::UpdateText() {
    if (!InTitle()) return;
    auto set = [](Node* n, const std::string& t) { if (n && n->text) n->text->text = t; };
    set(InfoText01, LocalText(entry::kEnterPlayerName));
    set(InfoText02, LocalText(entry::kChooseNation));
    set(InfoText03, LocalText(entry::kChooseControls));
    set(CheckText01, LocalText(entry::kTouchControl));
    set(CheckText02, LocalText(entry::kMouseControl));
    set(OkBtnText, LocalText(entry::kOk));
    set(InputInfoText, LocalText(entry::kName));
    TextUpdateOnStart();
}

void TitleManager::ScreenClick() {
    if (!InTitle() || !DataCtrl::dataCtrl) return;
    if (UserNamePanel && UserNamePanel->activeSelf()) return;  // the panel takes the taps now
    // An empty name marks a player who has not completed the panel yet. The flags are redrawn on
    // opening because otherwise only a nation choice redraws them.
    if (std::string(DataCtrl::dataCtrl->userName).empty()) {
        if (UserNamePanel) UserNamePanel->SetActive(true);
        UpdateFlags();
        PlayEfx(PanelEfx);
        return;
    }
    StartGame();
}

void TitleManager::StartGame() {
    PlayEfx(StartEfx);
    world.audio().StopMusic();
    if (TouchText) TouchText->text->text = LocalText(entry::kLoading);
    world.LoadScene("Main");
}

// Nations count from 1, since 0 in the profile means none chosen. With five flags, 5 is accepted
// and lights the flag at index 4, while 6 is ignored.
void TitleManager::SelectNation(int num) {
    if (!DataCtrl::dataCtrl || num < 1 || num > static_cast<int>(FlagImage.size())) return;
    DataCtrl::dataCtrl->userNation = num;
    UpdateFlags();
    PlayEfx(SelectEfx);
}

// Takes 0 or 1 only; -1 in the profile stands for no choice yet, which OkBtn refuses. The check
// marks follow in Update.
void TitleManager::SelectTouchKind(int num) {
    if (!DataCtrl::dataCtrl || (num != 0 && num != 1)) return;
    DataCtrl::dataCtrl->touchKind = num;
    PlayEfx(SelectEfx);
}

void TitleManager::UpdateFlags() {
    // Nation 0 and a missing profile both give -1, which matches no index, so every flag is dimmed
    // and every mark hidden.
    const int chosen = DataCtrl::dataCtrl ? static_cast<int>(DataCtrl::dataCtrl->userNation) - 1 : -1;
    for (std::size_t i = 0; i < FlagImage.size(); ++i) {
        Node* f = FlagImage[i];
        if (!f || !f->image) continue;
        // A flag without an entry in the sprite list keeps the picture it has.
        if (i < Flag.size()) f->image->sprite = Flag[i];
        f->image->color = static_cast<int>(i) == chosen ? Color::White() : Color{0.5f, 0.5f, 0.5f, 1.0f};
    }
    for (std::size_t i = 0; i < FlagMark.size(); ++i)
        if (FlagMark[i]) FlagMark[i]->SetActive(static_cast<int>(i) == chosen);
}

void TitleManager::OkBtn() {
    if (!InTitle() || !DataCtrl::dataCtrl) return;
    const std::string typed = InputText && InputText->input ? InputText->input->text : std::string{};
    // Only decides whether the name is blank: three spaces count as missing, but a name with
    // spaces around it is stored exactly as typed.
    const auto first = typed.find_first_not_of(" \t\r\n");
    auto message = [](int id) { if (MessageManager::instance) MessageManager::instance->MessageOn(id); };
    // The checks run in the order name, nation, controls, and the first one that fails shows its
    // message alone.
    if (first == std::string::npos) return message(kMessageNameMissing);
    if (DataCtrl::dataCtrl->userNation == 0) return message(kMessageNationMissing);
    if (DataCtrl::dataCtrl->touchKind == -1) return message(kMessageControlsMissing);
    // Stored only after all checks have passed. Saved earlier, the name would let ScreenClick
    // start the game with no nation or control style chosen.
    DataCtrl::dataCtrl->userName = typed;
    if (UserNamePanel) UserNamePanel->SetActive(false);
    StartGame();
}

// Does nothing while music is off in the profile or no profile exists; otherwise plays at the
// player's stored volume.
void TitleManager::PlayMusic(const std::string& clip) {
    if (DataCtrl::dataCtrl && DataCtrl::dataCtrl->isBGM == 1) {
        world.audio().PlayMusic(clip, DataCtrl::dataCtrl->BGMVolume);
    }
}

void TitleManager::PlayEfx(const std::string& clip) {
    if (DataCtrl::dataCtrl && DataCtrl::dataCtrl->isEfx == 1) world.audio().PlayEffect(clip, 1.0f);
}

// Follows the profile on each frame while the name panel is open, so SelectTouchKind need not
// touch the marks. Before a choice the value is -1 and both marks are hidden.
void TitleManager::Update() {
    if (!InTitle() || !UserNamePanel || !UserNamePanel->activeSelf() || !DataCtrl::dataCtrl) return;
    const int kind = DataCtrl::dataCtrl->touchKind;
    if (Check01) Check01->SetActive(kind == 0);
    if (Check02) Check02->SetActive(kind == 1);
}

}  // namespace edgeball
