/*
 * Drives the coach's talk, the how-to panel with its goal frame, the skip dialogue and the help
 * pages. LvUpTutorialText and TutorialTextOnStart put the cursor currentCoachTutorial on a block's
 * first line; NextText then takes one line per call and hands it to the typing routine. The end
 * marker leads to EndDialogueBlock, which opens the how-to panel or finishes the tutorial.
 * Progress is read from the profile in DataCtrl, so a talk can be resumed after a restart. The
 * text lists must be sized and then filled before NextText or the panel texts use them.
 */
#include "ui/TutorialManager.h"

#include <algorithm>
#include <climits>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "platform/runtime/Markup.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/Feedback.h"
#include "progression/HitKindProperties.h"
#include "progression/TrainingManager.h"
#include "progression/TrainingMode.h"
#include "rally/BallControll.h"
#include "rally/HitKind.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "ui/AudioManager.h"
#include "ui/MessageId.h"
#include "ui/UIManager.h"

namespace edgeball {

using panel::SetText;
using panel::Show;

namespace {

// The separator goes only between parts: an empty list gives an empty string, and a single part
// comes back unchanged.
std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// An index outside the list gives an empty string, so a missing text leaves a blank instead of
// reading past the end.
std::string Entry(const std::vector<std::string>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : std::string{};
}

using panel::Shown;

void PanelSound() { feedback::PanelEfx("PanelOnEfx"); }

// The help pages: paragraphs of text entries, one line each.
using Page = std::vector<std::vector<int>>;
// Indexes without a range check: num must be 0 to kHelpPages - 1, which GameHelpPageText tests
// first. The table is built once, on the first call, and the returned reference stays valid until
// the program ends.
const Page& HelpPage(int num) {
    static const Page kPages[] = {
        {{336, 337, 338}, {339, 340, 341}, {342, 343, 344}, {345, 346, 347, 348}, {349, 350, 351},
         {328, 329, 330, 331}, {332, 333, 334, 335}},
        {{352, 353, 354, 355, 356, 357, 358}, {359, 360, 361, 362, 363, 364, 365, 366}, {367, 368, 369, 370, 371}},
        {{373, 374}, {375, 376, 377}, {378, 379, 380, 381}},
    };
    return kPages[num];
}

// Page 0 with mouse control: the click and drag variants of the control lines.
int MouseVariant(int entry) {
    // Only lines that describe a control are replaced. On page 0 entry 336 passes through
    // unchanged, while 337 becomes 395.
    switch (entry) {
        case 337: return 395;
        case 340: return 396;
        case 343: return 397;
        case 346: return 398;
        case 350: return 399;
        case 329: return 390;
        case 330: return 391;
        case 331: return 392;
        default: return entry;
    }
}

}  // namespace

// The lists get their full size here already, because NextText checks its index against
// kDialogueLines and not against the list itself; a call before Start then finds an empty line.
TutorialManager::TutorialManager(World& w) : Behaviour(w, "TutorialManager"), SingleInstance(this) {
    CreateTextLists();
    RegisterContract(*this);
    // The dialogue box takes the tap; a call while it is hidden would jump into the next block.
}

TutorialManager::~TutorialManager() = default;

void TutorialManager::OnDestroy() {
    LeaveInstance();
}

void TutorialManager::Start() {
    if (const UIManager* ui = UIManager::instance) {
        BtnWhite = ui->BtnWhite;
        BtnYellow = ui->BtnYellow;
    }
    const std::pair<const char*, Node*> objects[] = {
        {"CoachTutorialPanel", CoachTutorialPanel}, {"TutorialPanel", TutorialPanel},
        {"TutorialGoalFrame", TutorialGoalFrame},   {"GameHelpPanel", GameHelpPanel},
        {"SkipTutorialPanel", SkipTutorialPanel},   {"CoachImage", CoachImage},
        {"CoachText", CoachText},                   {"TutorialInfoText01", TutorialInfoText01},
        {"TutorialInfoText02", TutorialInfoText02}, {"TutorialOkBtnText", TutorialOkBtnText},
        {"TutorialGoalText", TutorialGoalText},     {"GameHelpText", GameHelpText},
        {"GameHelpBtn01Text", GameHelpBtn01Text},   {"GameHelpBtn02Text", GameHelpBtn02Text},
        {"GameHelpBtn03Text", GameHelpBtn03Text},   {"SkipTutorialPanelBtnText", SkipTutorialPanelBtnText},
        {"SkipTutorialPanelBtnText02", SkipTutorialPanelBtnText02},
        {"SkipTutorialInfoText", SkipTutorialInfoText}, {"SkipBtnText", SkipBtnText},
        {"NoSkipBtnText", NoSkipBtnText},           {"DialogueSkipBtn", DialogueSkipBtn}};
    // Emptied first, so names from an earlier start don't stay beside the new ones.
    exposed.clear();
    for (auto [name, node] : objects)
        if (node != nullptr) Expose(name, node);
    for (int k = 0; k < kHelpPages; ++k)
        if (Node* b = GameHelpBtnImage[static_cast<std::size_t>(k)]) Expose("GameHelpBtnImage" + std::to_string(k), b);

    // Hidden before TutorialTextOnStart, which may open the box again for the intro or the closing
    // talk; in the reverse order this would hide the talk just begun.
    Show(CoachTutorialPanel, false);
    tutorialMaxLv = 4;
    CreateTextLists();
    SetText(CoachText, "");
    m_Text.clear();
    TutorialTextOnStart();
}

// Sets each list to its fixed length with empty texts. The length matters: TutorialStringSetting
// loads as many entries as a list has slots, so an unsized list would stay empty.
void TutorialManager::CreateTextLists() {
    tutorialSting.assign(kDialogueLines, {});
    howToTutorialString.assign(kHowToLines, {});
    tutorialGoalString.assign(kGoalLines, {});
    GameHelpString.assign(kHelpLines, {});
}

bool TutorialManager::IsCoachTalkShown() const { return Shown(CoachTutorialPanel); }

// Serve is the last of the six steps, so its level alone decides. Without a profile the tutorial
// counts as not running.
bool TutorialManager::IsTutorialRunning() const {
    return DataCtrl::dataCtrl != nullptr && DataCtrl::dataCtrl->serveLv < tutorialMaxLv;
}

// ----- Texts ------------------------------------------------------------------------------

void TutorialManager::TutorialStringSetting() {
    // Slot i takes table entry first + i, so a list needs consecutive entries. With first at 268,
    // slot 21 holds entry 289.
    auto fill = [](std::vector<std::string>& list, int first) {
        for (std::size_t i = 0; i < list.size(); ++i) list[i] = LocalText(first + static_cast<int>(i));
    };
    fill(tutorialSting, entry::kFirstDialogueLine);
    fill(howToTutorialString, entry::kFirstHowToLine);
    fill(tutorialGoalString, entry::kFirstGoalLine);
    fill(GameHelpString, entry::kControls);
}

void TutorialManager::TutorialTextOnStart() {
    // The texts are loaded first because NextText copies its line from tutorialSting; otherwise a
    // talk restarted after a language change would show the old wording.
    TutorialStringSetting();
    if (DataCtrl::dataCtrl != nullptr) {
        const DataCtrl& d = *DataCtrl::dataCtrl;
        if (d.tutorialRewardDue != 0 && d.serveLv >= tutorialMaxLv) {
            // The game ended during the closing talk: it is told again and pays at its end.
            StopTyping();
            // StopTyping has to run before this: with isTyping still set, NextText would only
            // complete the old line and not move to the new one.
            currentCoachTutorial = kClosingTalkLine;
            NextText();
        } else if (d.strokeLv == 1 && d.serveLv < tutorialMaxLv) {
            // The intro starts over from its first line, in the current language.
            StopTyping();
            currentCoachTutorial = 0;
            NextText();
        } else if (d.serveLv < tutorialMaxLv) {
            Show(TutorialGoalFrame, true);
            UpdateTutorialPanelText();
        }
    }
    // Done in every case, with or without a profile, so the skip texts also follow a language
    // change.
    SetSkipTexts();
}

void TutorialManager::SetSkipTexts() {
    SetText(SkipTutorialPanelBtnText, LocalText(entry::kSkipTutorial));
    SetText(SkipTutorialPanelBtnText02, LocalText(entry::kSkipTutorial));
    SetText(SkipTutorialInfoText, LocalText(entry::kSkipTutorialQuestion));
    SetText(SkipBtnText, LocalText(entry::kSkip));
    SetText(NoSkipBtnText, LocalText(entry::kContinue));
}

// Six lines: three for the chosen control, then entries 18 to 20, which both controls share. Only
// the touch wording of the first three lies in the how-to list; the mouse wording is fetched from
// the text table directly.
std::string TutorialManager::ServeHowToText(int touch) const {
    const std::vector<std::string>& h = howToTutorialString;
    std::vector<std::string> lines;
    if (touch == 0) lines = {Entry(h, 15), Entry(h, 16), Entry(h, 17)};
    else lines = {LocalText(entry::kClickNormalServe), LocalText(entry::kDragUpFastServe), LocalText(entry::kSpinServeHowTo)};
    for (int i : {18, 19, 20}) lines.push_back(Entry(h, i));
    return Join(lines, "\n");
}

void TutorialManager::UpdateTutorialPanelText() {
    SetText(TutorialOkBtnText, LocalText(entry::kGotIt));
    SetText(TutorialInfoText02, LocalText(entry::kControlsInOptions) + "\n" + LocalText(entry::kCloseToStartTraining));
    if (DataCtrl::dataCtrl == nullptr) return;
    const DataCtrl& d = *DataCtrl::dataCtrl;
    // Mouse control unless touch control was chosen: the lists hold two variants only.
    const int t = d.touchKind == 0 ? 0 : 1;
    const std::vector<std::string>& h = howToTutorialString;
    const std::vector<std::string>& g = tutorialGoalString;
    // Entry 0 is the common heading and entry n the goal of step n: goal(2) gives the heading, "
    // (2/6)" and, on a new line, entry 2.
    auto goal = [&g](int step) {
        return Entry(g, 0) + " (" + std::to_string(step) + "/6)\n" + Entry(g, step);
    };
    // The first five kinds take three entries each: touch wording, mouse wording, shared line. For
    // Block, howTo(3) joins entries 3 and 5 with touch control, 4 and 5 with mouse control.
    auto howTo = [&h, t](int first) { return Entry(h, first + t) + "\n" + Entry(h, first + 2); };
    switch (static_cast<int>(d.currentTraining)) {
        case kStroke: SetText(TutorialInfoText01, howTo(0)); SetText(TutorialGoalText, goal(1)); break;
        case kBlock: SetText(TutorialInfoText01, howTo(3)); SetText(TutorialGoalText, goal(2)); break;
        case kCut: SetText(TutorialInfoText01, howTo(6)); SetText(TutorialGoalText, goal(3)); break;
        case kDrive: SetText(TutorialInfoText01, howTo(9)); SetText(TutorialGoalText, goal(4)); break;
        case kSmash: SetText(TutorialInfoText01, howTo(12)); SetText(TutorialGoalText, goal(5)); break;
        case kServe: SetText(TutorialInfoText01, ServeHowToText(t)); SetText(TutorialGoalText, goal(6)); break;
        default: break;   // free training keeps the last texts
    }
}

// ----- Dialogue -----------------------------------------------------------------------------

void TutorialManager::ShowCoachPicture() {
    if (CoachImage == nullptr || CoachImage->image == nullptr || DataCtrl::dataCtrl == nullptr) return;
    const int coach = DataCtrl::dataCtrl->packageItemLv;
    // A level outside the low-grade range leaves the picture as it was.
    if (coach < 0 || coach >= ItemManager::kLowGradeCount) return;
    CoachImage->image->sprite = panel::ItemSpriteName(3, coach);
}

void TutorialManager::NextText() {
    Show(CoachTutorialPanel, true);
    // Decided again on each call: once Serve has reached the tutorial level nothing is left to
    // skip, so the button is gone during the closing talk.
    Show(DialogueSkipBtn, IsTutorialRunning());
    ShowCoachPicture();
    // The cursor already moved on when this line began typing, so completing it must not advance
    // again; the next call shows the following line.
    if (isTyping) {
        // A tap while typing completes the line.
        StopTyping();
        SetText(CoachText, m_Text);
        return;
    }
    SetText(CoachText, "");
    const int line = currentCoachTutorial;
    // Running off the end of the list closes the box just as a marker would. An index of 28 counts
    // as the closing talk, a negative one doesn't.
    if (line < 0 || line >= kDialogueLines) {
        EndDialogueBlock(line >= kClosingTalkLine);
        return;
    }
    m_Text = tutorialSting[static_cast<std::size_t>(line)];
    if (line == 0 && DataCtrl::dataCtrl != nullptr) m_Text += " " + DataCtrl::dataCtrl->userName.Get() + "!";
    ++currentCoachTutorial;
    if (m_Text != kEndMarker) {
        // Set before StartTyping, since TypingStep ends the routine at once when it finds the flag
        // cleared.
        isTyping = true;
        feedback::Efx("Dialogue");
        StartTyping();
        return;
    }
    EndDialogueBlock(line >= kClosingTalkLine);
}

// While the tutorial runs, each block ends in the how-to panel for the current training. After the
// closing talk Serve is at the tutorial level, so the panel stays closed and FinishTutorial runs
// instead. If neither case holds, only the box is hidden.
void TutorialManager::EndDialogueBlock(bool closingTalk) {
    Show(CoachTutorialPanel, false);
    if (IsTutorialRunning()) {
        Show(TutorialPanel, true);
        UpdateTutorialPanelText();
        PanelSound();
    }
    // Serve may pass the tutorial level while the closing talk is read; it still ends the tutorial.
    if (closingTalk && DataCtrl::dataCtrl != nullptr && DataCtrl::dataCtrl->serveLv >= tutorialMaxLv) FinishTutorial();
}

// Needs a profile: DataCtrl::dataCtrl is used without a test here, as EndDialogueBlock has checked
// it.
void TutorialManager::FinishTutorial() {
    DataCtrl& d = *DataCtrl::dataCtrl;
    Show(TutorialGoalFrame, false);
    if (TrainingManager* training = TrainingManager::instance) training->SelectTraining(kFreeTraining);
    if (UIManager* ui = UIManager::instance) ui->IconsOn();
    if (d.tutorialRewardDue == 0) return;
    // Cleared along with the payment, so a second pass through here returns above without paying
    // again.
    d.tutorialRewardDue = 0;
    const int gem = d.gem;
    // Compared before adding, because signed overflow is undefined. 250 gems become 350; a balance
    // within 100 of INT_MAX stops at INT_MAX.
    d.gem = gem > INT_MAX - kTutorialGems ? INT_MAX : gem + kTutorialGems;
    feedback::Message(kMessageTutorialComplete);
}

void TutorialManager::StartTyping() {
    typedCharacters = 0;
    StartCoroutine(kTypingRoutine, kTypingStep, [this] { return TypingStep(); });
}

// Shows the first typedCharacters characters, then counts up. A line of three characters takes
// four steps, showing 0, 1, 2 and 3 of them; the count is then 4 and the routine ends.
float TutorialManager::TypingStep() {
    if (!isTyping) {
        SetText(CoachText, m_Text);
        StopTypingSound();
        return -1.0f;
    }
    // Cut by UTF-8 characters, not bytes, so a multi-byte letter never appears in halves.
    SetText(CoachText, TruncateUtf8(m_Text, typedCharacters));
    ++typedCharacters;
    if (typedCharacters <= Utf8Length(m_Text)) return kTypingStep;
    isTyping = false;
    StopTypingSound();
    return -1.0f;
}

// Leaves the text on screen as far as it was typed; a caller that wants the whole line, like
// NextText, sets it afterwards.
void TutorialManager::StopTyping() {
    isTyping = false;
    StopCoroutine(kTypingRoutine);
    StopTypingSound();
}

void TutorialManager::StopTypingSound() {
    if (AudioManager::instance != nullptr) AudioManager::instance->Stop(AudioManager::EfxSound);
}

void TutorialManager::NextTextGeneralFun() {
    if (GameManager* game = GameManager::instance) {
        game->isPlayerServe = true;
        game->currentGameNumber = 1;
    }
    NextText();
}

void TutorialManager::LvUpTutorialText() {
    if (DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    const int L = tutorialMaxLv;
    // One kind above the tutorial level is enough to end the step talks.
    for (int k = 0; k < hit_kind::kCount; ++k)
        if (hit_kind::Lv(d, k) > L) return;   // the tutorial is over
    if (d.serveLv == L) {
        d.tutorialRewardDue = 1;   // kept until paid, even if the game ends during the talk
        currentCoachTutorial = kClosingTalkLine;
        NextTextGeneralFun();
        return;
    }
    // The members are references into the profile, so the table reads the current levels without
    // copying them.
    struct Step { Saved<int>& reached; Saved<int>& next; int line; int training; };
    const Step steps[] = {{d.smashLv, d.serveLv, 18, kServe},
                          {d.driveLv, d.smashLv, 15, kSmash},
                          {d.cutLv, d.driveLv, 12, kDrive},
                          {d.blockLv, d.cutLv, 9, kCut},
                          {d.strokeLv, d.blockLv, 6, kBlock}};
    for (const Step& s : steps) {
        if (s.reached == L && s.next == 1) {
            currentCoachTutorial = s.line;
            // Set before the talk, because the how-to panel that follows it picks its texts by the
            // current training.
            d.currentTraining = s.training;
            NextTextGeneralFun();
            return;
        }
    }
}

// ----- How-to panel, goal frame and skip ----------------------------------------------------

void TutorialManager::HowToPanelOn() {
    Show(TutorialPanel, true);
    UpdateTutorialPanelText();
    PanelSound();
}

void TutorialManager::OkBtn() {
    Show(TutorialPanel, false);
    Show(TutorialGoalFrame, true);
    // Tests the training kind and not the tutorial state, so serve training after the tutorial
    // comes through here as well.
    if (DataCtrl::dataCtrl != nullptr && DataCtrl::dataCtrl->currentTraining == kServe && BallControll::instance)
        BallControll::instance->ServeTraningGoalPopTextOn();
    if (IsTutorialRunning()) {
        Show(TutorialGoalFrame, true);
        UpdateTutorialPanelText();
    }
    PanelSound();
}

void TutorialManager::SkipTutorialPanelOnOff() {
    // The panel's own visibility is the state; no separate flag can drift from it.
    Show(SkipTutorialPanel, !Shown(SkipTutorialPanel));
    PanelSound();
}

void TutorialManager::SkipTutorialBtn() {
    Show(SkipTutorialPanel, false);
    Show(CoachTutorialPanel, false);
    Show(TutorialPanel, false);
    // Without this the routine would go on writing into the hidden box, and the next NextText
    // would only complete the old line.
    StopTyping();
    PanelSound();
    if (DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    TrainingManager* training = TrainingManager::instance;
    // Levels 6, 4 and 2 become 6, 4 and 4. Profile and TrainingManager each hold a copy, so both
    // are written together. This comes before the refresh calls below, which then run with the
    // raised levels. tutorialRewardDue isn't touched, so skipping earns no gems.
    for (int k = 0; k < hit_kind::kCount; ++k) {
        // Raised to the tutorial level; a kind already past it keeps its level.
        const int level = std::max(static_cast<int>(hit_kind::Lv(d, k)), tutorialMaxLv);
        hit_kind::Lv(d, k) = level;
        if (training != nullptr) training->currentLv[static_cast<std::size_t>(k)] = level;
    }
    Show(TutorialGoalFrame, false);
    if (training != nullptr) {
        training->SelectTraining(kFreeTraining);
        training->CostUpdate();
        training->SliderSetting();
    }
    if (ItemManager::instance != nullptr) ItemManager::instance->AbilitySum();
    if (UIManager* ui = UIManager::instance) {
        ui->IconsOn();
        ui->UpdateExpSlider();
    }
}

// ----- Help panel ---------------------------------------------------------------------------

void TutorialManager::GameHelpPanelOnOff() {
    if (Shown(GameHelpPanel)) {
        Show(GameHelpPanel, false);
    } else {
        // The button texts are set at each opening, so they follow the language. gameHelpNum
        // survives closing, and the panel reopens on the page last read.
        SetText(GameHelpBtn01Text, LocalText(entry::kControls));
        SetText(GameHelpBtn02Text, LocalText(entry::kHowToPlay));
        SetText(GameHelpBtn03Text, LocalText(entry::kItems));
        Show(GameHelpPanel, true);
        GameHelpPanelTextUpdate();
    }
    PanelSound();
}

void TutorialManager::GameHelpChangeBtn(int num) {
    // An unknown page is ignored: no sound, and the shown page stays.
    if (num < 0 || num >= kHelpPages) return;
    gameHelpNum = num;
    GameHelpPanelTextUpdate();
    PanelSound();
}

void TutorialManager::GameHelpPanelTextUpdate() {
    // All buttons are repainted, which also takes the mark off the page left behind.
    for (int k = 0; k < kHelpPages; ++k)
        panel::SetFace(GameHelpBtnImage[static_cast<std::size_t>(k)], k == gameHelpNum ? BtnYellow : BtnWhite);
    if (gameHelpNum < 0 || gameHelpNum >= kHelpPages) return;
    // Without a profile the touch wording is used. Every nonzero touchKind counts as mouse, the
    // same rule as in UpdateTutorialPanelText.
    const bool mouse = DataCtrl::dataCtrl != nullptr && DataCtrl::dataCtrl->touchKind != 0;
    SetText(GameHelpText, GameHelpPageText(gameHelpNum, mouse));
}

// Static, so it works without an instance: the lines come from the text table, not from
// GameHelpString. Lines are joined by one line break and paragraphs by a blank line; page 2 gives
// paragraphs of two, three and four lines.
std::string TutorialManager::GameHelpPageText(int num, bool mouseControl) {
    if (num < 0 || num >= kHelpPages) return {};
    std::vector<std::string> paragraphs;
    for (const std::vector<int>& entries : HelpPage(num)) {
        std::vector<std::string> lines;
        for (int e : entries) lines.push_back(LocalText(num == 0 && mouseControl ? MouseVariant(e) : e));
        paragraphs.push_back(Join(lines, "\n"));
    }
    return Join(paragraphs, "\n\n");
}

// ----- Dump ---------------------------------------------------------------------------------

}  // namespace edgeball
