#pragma once
// The frame around the rally: lobby or match, the score and the serve, the camera zoom
// and shake, the score painted on the table, the play-time counter and the exit key.
#include <array>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Contract.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/SingleInstance.h"

namespace edgeball {

struct Camera;
struct SpriteRenderer;

class GameManager : public Behaviour, public SingleInstance<GameManager> {
public:
    explicit GameManager(World& world);
    ~GameManager() override;

    // --- Scene objects (set by the scene builder) ---------------------------------
    Camera* ca = nullptr;                 // the main camera; only its size is changed
    Node* Player = nullptr;               // watched by the zoom
    Node* Raket = nullptr;
    Node* Opponent = nullptr;
    Node* RaketOpponent = nullptr;
    Node* LobbyUI = nullptr;              // exactly one of the two HUDs is shown
    Node* MatchUI = nullptr;
    Node* Points = nullptr;               // switch for the rally markers

    // --- Match state --------------------------------------------------------------
    int PlayerScore = 0;
    int OpponentScore = 0;
    int maxScore = 5;                     // points that win a match without deuce
    bool isTest = false;                  // TestMode was shown when the scene started
    bool isAuto = false;                  // auto play
    Node* BallUi_Player = nullptr;        // serve marks
    Node* BallUi_Oppoenet = nullptr;
    int currentGameNumber = 1;            // rally counter driving the change of serve
    bool isPlayerServe = true;
    bool isDuce = false;
    bool isMatch = false;
    bool isGiveUp = false;

    // --- Camera and presentation --------------------------------------------------
    float defaltCameraSize = 11.0f;
    Node* FadeImage = nullptr;            // full-screen fade before a match
    Node* ShakingArea = nullptr;          // moved to shake the view; the camera follows it
    float shakes = 0.0f;
    float shakeAmount = 0.1f;
    float decreaseShake = 0.5f;
    Vec2 OriginalPos;
    bool isShaking = false;
    Node* TestMode = nullptr;
    Node* ExitPanel = nullptr;            // the options' exit panel, opened by the back key
    std::array<std::string, 10> Num{};                          // digit sprites 0..9
    std::array<SpriteRenderer*, 4> TableScoreSprite{};          // player tens/units, opponent tens/units
    float scoreAlpha = 0.0f;
    float cameraXlimit = 3.0f;
    float cameraYlimit = 4.0f;
    float cameraZoomSpeed = 2.0f;

    // Camera size limits of the zoom.
    static constexpr float kMaxCameraSize = 17.0f;
    static constexpr float kLobbyCameraSize = 11.0f;
    static constexpr float kMatchCameraSize = 12.0f;
    // The name a test-mode profile without a name gets.
    static constexpr const char* kTestUserName = "Tester";

    // --- Lifecycle ----------------------------------------------------------------
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- Operations ---------------------------------------------------------------
    // Starts a match against DataCtrl.currentOpponent (called when the fade covers the screen).
    void GameStartBtn();
    // Player serves, score reset, ball reset, lobby shown.
    void ResetGame();
    // Gives up the running match (once).
    void GiveUpBtn();
    // Clears score and deuce, rally counter 1, ball to the player's serve position.
    void ScoreServeReset();
    // Decides who serves the next rally; called by the rally reset.
    void ServeChange();
    // Shows the serve mark of the server.
    void BallUiUpdate();
    // Sets maxScore from the opponent number.
    void MaxScoreSetting();
    // Starts or renews a shake of the view.
    void ShakeCamera(float shakingTime, float shakingAmount);
    // Shows the fade into a match, ends fever mode, plays the transition sound.
    void FadeOut();
    // Toggles auto play.
    void AutoBtn();
    // Toggles the rally markers.
    void PointsOnOff();
    // Time scale 1 becomes 2, anything else 1.
    void TimeScaleBtn();
    // Deletes every saved value and goes back to the title scene.
    void ResetBtn();
    // Test mode only: full HP and mental.
    void HpMentalFull();
    // Plausibility check of the gem balance: time scale 0 when it fails, else 1.
    void GemCheck();
    // The test-mode keyboard, run first in every frame (GameManagerKeyboard.cpp).
    void Keyboard();

    // maxScore for a 1-based opponent number.
    static int MaxScoreFor(int opponent);

private:
    void RefreshLobbyPanels();
    void StartRoutines();
    void CameraZoom();
    void CameraShake();
    float ZoomOutStep() const;
    void TableScore();
    void ExitKey();
    void ShowLobby(bool lobby);
    void CloseChallengePanel();
    void RecordLevelsBeforeMatch();
    void PrepareOpponent();
    void ExposeScreenObjects();

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(GameManager) {
        EDGEBALL_OPERATION(GameStartBtn);
        EDGEBALL_OPERATION(ResetGame);
        EDGEBALL_OPERATION(GiveUpBtn);
        EDGEBALL_OPERATION(ScoreServeReset);
        EDGEBALL_OPERATION(ServeChange);
        EDGEBALL_OPERATION(BallUiUpdate);
        EDGEBALL_OPERATION(MaxScoreSetting);
        EDGEBALL_OPERATION(FadeOut);
        EDGEBALL_OPERATION(AutoBtn);
        EDGEBALL_OPERATION(PointsOnOff);
        EDGEBALL_OPERATION(TimeScaleBtn);
        EDGEBALL_OPERATION(ResetBtn);
        EDGEBALL_OPERATION(HpMentalFull);
        EDGEBALL_OPERATION(GemCheck);
        EDGEBALL_FIELD(PlayerScore);
        EDGEBALL_FIELD(OpponentScore);
        EDGEBALL_FIELD(maxScore);
        EDGEBALL_FIELD(isTest);
        EDGEBALL_FIELD(isAuto);
        EDGEBALL_FIELD(currentGameNumber);
        EDGEBALL_FIELD(isPlayerServe);
        EDGEBALL_FIELD(isDuce);
        EDGEBALL_FIELD(isMatch);
        EDGEBALL_FIELD(isGiveUp);
        EDGEBALL_FIELD(defaltCameraSize);
        EDGEBALL_FIELD_AS(cameraSize, owner.ca ? owner.ca->orthographicSize : 0.0f);
        EDGEBALL_FIELD(isShaking);
        EDGEBALL_FIELD(scoreAlpha);
        EDGEBALL_FIELD(shakes);
        EDGEBALL_FIELD(shakeAmount);
        EDGEBALL_FIELD(decreaseShake);
        EDGEBALL_FIELD(OriginalPos);
        EDGEBALL_FIELD(cameraXlimit);
        EDGEBALL_FIELD(cameraYlimit);
        EDGEBALL_FIELD(cameraZoomSpeed);
    }
};

}  // namespace edgeball
