#pragma once
// The tutorial of the main scene and the game help. The coach leads a new player through
// the six hit kinds (Stroke, Block, Cut, Drive, Smash, Serve): a dialogue box types the
// coach's lines letter by letter, a how-to panel explains the hit kind of the step and a
// goal frame keeps the step's goal on screen. When Serve reaches the tutorial level the
// closing talk switches to free training, shows the main buttons and pays the gems. The
// profile keeps from the talk's start that the gems are due, so a game ended during the talk
// tells it again at the next start and pays once.
// The player may skip the tutorial at any time (every kind to the tutorial level, no
// gems). A separate help panel has three pages.
//
// Dialogue lines come in blocks that end with a line reading exactly "@":
//   line 0 intro (fresh profile, the player's name appended), 6 Block, 9 Cut, 12 Drive,
//   15 Smash, 18 Serve, 21 the closing talk.
#include <array>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"
#include "ui/PanelKit.h"

namespace edgeball {

class Node;

class TutorialManager : public Behaviour, public SingleInstance<TutorialManager> {
public:
    static constexpr int kDialogueLines = 28;     // str 268 to 295
    static constexpr int kHowToLines = 22;        // str 296 to 317
    static constexpr int kGoalLines = 7;          // str 318 to 324
    static constexpr int kHelpLines = 55;         // str 327 to 381
    static constexpr int kHelpPages = 3;
    static constexpr int kClosingTalkLine = 21;   // first line of the closing talk
    static constexpr int kTutorialGems = 100;
    static constexpr float kTypingStep = 0.05f;   // seconds per typed character
    static constexpr const char* kEndMarker = "@";
    static constexpr const char* kTypingRoutine = "Typing";

    explicit TutorialManager(World& world);
    ~TutorialManager() override;

    void Start() override;
    void OnDestroy() override;

    // --- Operations ------------------------------------------------------------------
    // Reloads every text; plays the closing talk again while its gems are due, the intro on a
    // fresh profile (Stroke at level 1), else shows the goal frame while the tutorial runs.
    // Also run after a language change.
    void TutorialTextOnStart();
    // Copies the dialogue, how-to, goal and help texts from the text table.
    void TutorialStringSetting();
    // After a level-up: starts the next step's talk (or the closing talk) when a step's
    // hit kind has just reached the tutorial level.
    void LvUpTutorialText();
    // Shows the next dialogue line; while a line is being typed, completes it instead.
    // The end marker closes the dialogue box and opens the how-to panel, or finishes the
    // tutorial after the closing talk.
    void NextText();
    // The player serves next, then NextText.
    void NextTextGeneralFun();
    // Fills the how-to panel and the goal frame for the current training kind.
    void UpdateTutorialPanelText();
    // Opens the how-to panel.
    void HowToPanelOn();
    // Closes the how-to panel and shows the goal frame.
    void OkBtn();
    // Toggles the skip confirmation.
    void SkipTutorialPanelOnOff();
    // Skips the tutorial: every hit kind to the tutorial level, free training, no gems.
    void SkipTutorialBtn();
    // Toggles the help panel.
    void GameHelpPanelOnOff();
    // Shows help page num (0 to 2).
    void GameHelpChangeBtn(int num);
    // Marks the shown page's button and fills the page text.
    void GameHelpPanelTextUpdate();

    // Whether the tutorial is still running (Serve below the tutorial level).
    bool IsTutorialRunning() const;
    // Whether the coach's dialogue box is shown (its taps move the talk on).
    bool IsCoachTalkShown() const;
    // The help page text of page num ("" outside 0 to 2).
    static std::string GameHelpPageText(int num, bool mouseControl);

    // --- Screen objects (set with the scene) ------------------------------------------
    Node* CoachTutorialPanel = nullptr;   // the coach's dialogue box
    Node* TutorialPanel = nullptr;        // the how-to panel
    Node* TutorialGoalFrame = nullptr;    // the goal of the current step
    Node* GameHelpPanel = nullptr;
    Node* SkipTutorialPanel = nullptr;    // the skip confirmation
    Node* CoachImage = nullptr;
    std::array<Node*, kHelpPages> GameHelpBtnImage{};  // the help page buttons, page k at k
    panel::ButtonFace BtnWhite = panel::kBtnWhite;     // copied from UIManager at start
    panel::ButtonFace BtnYellow = panel::kBtnYellow;
    Node* CoachText = nullptr;
    Node* TutorialInfoText01 = nullptr;   // how-to lines of the hit kind
    Node* TutorialInfoText02 = nullptr;   // the closing hint of the how-to panel
    Node* TutorialOkBtnText = nullptr;
    Node* TutorialGoalText = nullptr;
    Node* GameHelpText = nullptr;
    Node* GameHelpBtn01Text = nullptr;
    Node* GameHelpBtn02Text = nullptr;
    Node* GameHelpBtn03Text = nullptr;
    Node* SkipTutorialPanelBtnText = nullptr;    // skip button of the dialogue box
    Node* SkipTutorialPanelBtnText02 = nullptr;  // skip button of the goal frame
    Node* SkipTutorialInfoText = nullptr;
    Node* SkipBtnText = nullptr;
    Node* NoSkipBtnText = nullptr;
    Node* DialogueSkipBtn = nullptr;      // the dialogue box's skip button (hidden in the closing talk)

    // --- State -----------------------------------------------------------------------
    std::string m_Text;                   // the dialogue line being typed
    std::vector<std::string> tutorialSting;        // dialogue lines
    std::vector<std::string> howToTutorialString;  // how-to texts
    std::vector<std::string> tutorialGoalString;   // goal texts
    std::vector<std::string> GameHelpString;       // help texts
    bool isTyping = false;                // a dialogue line is being typed
    int currentCoachTutorial = 0;         // index of the next dialogue line
    int gameHelpNum = 0;                  // the help page shown
    int tutorialMaxLv = 4;                // the tutorial level of every hit kind

private:
    void CreateTextLists();
    void StartTyping();
    // One step of the typing routine; returns the wait before the next step, or -1.
    float TypingStep();
    void StopTyping();
    void StopTypingSound();
    void ShowCoachPicture();
    void EndDialogueBlock(bool closingTalk);
    void FinishTutorial();
    void SetSkipTexts();
    std::string ServeHowToText(int touch) const;
    std::size_t typedCharacters = 0;      // characters of m_Text the typing routine has shown

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(TutorialManager) {
        EDGEBALL_OPERATION(TutorialTextOnStart);
        EDGEBALL_OPERATION_IF(NextText, IsCoachTalkShown);
        EDGEBALL_OPERATION_IF(NextTextGeneralFun, IsCoachTalkShown);
        EDGEBALL_OPERATION(TutorialStringSetting);
        EDGEBALL_OPERATION(UpdateTutorialPanelText);
        EDGEBALL_OPERATION(HowToPanelOn);
        EDGEBALL_OPERATION(OkBtn);
        EDGEBALL_OPERATION(SkipTutorialPanelOnOff);
        EDGEBALL_OPERATION_IF(SkipTutorialBtn, IsTutorialRunning);
        EDGEBALL_OPERATION(GameHelpPanelOnOff);
        EDGEBALL_OPERATION(GameHelpChangeBtn);
        EDGEBALL_OPERATION(LvUpTutorialText);
        EDGEBALL_FIELD(m_Text);
        EDGEBALL_FIELD(isTyping);
        EDGEBALL_FIELD(currentCoachTutorial);
        EDGEBALL_FIELD(gameHelpNum);
        EDGEBALL_FIELD(tutorialMaxLv);
        EDGEBALL_FIELD(tutorialSting);
        EDGEBALL_FIELD(howToTutorialString);
        EDGEBALL_FIELD(tutorialGoalString);
        EDGEBALL_FIELD(GameHelpString);
    }
};

}  // namespace edgeball
