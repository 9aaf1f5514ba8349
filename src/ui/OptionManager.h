#pragma once
// The player's settings of the main scene: music, sound effects, tip texts, control style,
// swipe mapping and language; the version and the player code; the coupon field with the
// published coupon; the data-reset lock; the exit panel. Also holds the whole-screen tap
// area of one-tap control, shown only while that control style is chosen.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

class Node;

class OptionManager : public Behaviour, public SingleInstance<OptionManager> {
public:
    explicit OptionManager(World& world);
    ~OptionManager() override;

    static constexpr int kOptionTexts = 21;
    static constexpr int kChoiceFontSize = 22;   // the labels of the two-way choices
    static constexpr int kExitTexts = 3;
    static constexpr int kLanguages = 10;
    // Used when the build has no reset code setting; an empty setting turns the lock off.
    static constexpr const char* kDefaultDataResetCode = "savexz6079";

    // --- Screen objects (set by the scene builder; any may be missing) --------------
    std::string URL_coupon;               // the coupon table's address (setting couponTableUrl)
    Node* OptionPanel = nullptr;
    Node* ExitPanel = nullptr;
    Node* CouponAdsBtn = nullptr;         // the ad coupon button
    Node* BGMOnCheck = nullptr;
    Node* BGMOffCheck = nullptr;
    Node* EfxOnCheck = nullptr;
    Node* EfxOffCheck = nullptr;
    Node* TouchCheck = nullptr;
    Node* MouseCheck = nullptr;
    Node* TipOnCheck = nullptr;
    Node* TipOffCheck = nullptr;
    Node* ControlAutoCheck = nullptr;     // one-tap control
    Node* ControlManualCheck = nullptr;   // swipe control
    Node* VersionText = nullptr;
    Node* CouponCodeText = nullptr;
    Node* inputField = nullptr;           // the coupon field (a text input)
    std::array<Node*, kOptionTexts> OptionText{};   // labels; entry 9 is not used
    std::array<Node*, kExitTexts> ExitText{};       // question, quit, cancel
    std::array<Node*, kLanguages> LanguageCheck{};  // one mark per language index

    // --- Coupon state of this scene -------------------------------------------------
    bool isCouponCheck = false;           // the current coupon has been fetched
    bool isAdsCoupon = false;             // the ad coupon video has been watched
    std::string savedCoupon;              // the current coupon's code
    int couponReward = 0;                 // its gems

    Node* BGMSlider = nullptr;            // music volume, 0 to 1
    Node* ClickScreen = nullptr;          // whole-screen control under every other one
    Node* ResetDataPanel = nullptr;       // the reset view
    Node* resetInfoText = nullptr;

    // Whether a coupon request is on its way (a second opening does not send another).
    bool isCouponFetching = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- Operations bound to controls -----------------------------------------------
    // Closes the panel, or opens it over the lobby (refused in a match, message 15).
    void OptionPanelOnOff();
    // Music on (1) or off (0); other values only stored.
    void BGMOnOffBtn(int num);
    // Sound effects on (1) or off (0); the ambient volume follows.
    void EfxOnOffBtn(int num);
    void TipTextOnOff(int num);
    // One-tap (num 0) or swipe (1) control.
    void ChangeControlKind(int num);
    // Touch control (num 0) or mouse control (1): the swipe-down mapping and the Block input.
    void ChangeTouchKind(int num);
    // Interface language 0 to 9; the standing texts follow at once.
    void SelectLanguage(int num);
    // Shows the player's code (message 39).
    void UserCodeCheck();
    // Submits the coupon field: the reset code locks the game, the current coupon pays
    // its gems once per profile, anything else is refused.
    void CuponApplyBtn();
    // Asks for the coupon video (adsKind 6).
    void AdsCouponBtn();
    // Repeats the coupon line once a coupon is known.
    void UpdateCouponText();
    // A tap on the volume bar: step 0 to 10 of the music volume.
    void BGMVolumeStep(int step);
    void ExitPanelBtn();
    void CancleExit();
    void ExitBtn();

    // --- Others ----------------------------------------------------------------------
    // controlKind 0 shows ClickScreen, 1 hides it, any other value leaves it.
    void ClickScreenOnOff();
    // Shows the reset view with the player's info line.
    void ResetDataOn();
    // Sends the coupon request; the answer arrives on the main loop.
    void GetCoupon();
    // Takes a coupon table text; false (and a log line) when it is not one.
    bool TakeCouponTable(std::string_view text);
    // The reward of a watched coupon video (adsKind 6): the button goes for this scene.
    void AdsCouponReward();
    // Rebuilds the panel's texts, marks and volume (once per frame while it is shown).
    void UpdatePanel();
    void UpdateExitPanel();

    struct Coupon {
        std::string code;
        int reward = 0;
    };
    // One row "CODE<TAB>GEMS": a non-empty code and a whole number of gems from 0 up
    // ("+500" too), blanks around the number allowed, further fields after another TAB
    // ignored, one line break at the end allowed.
    static std::optional<Coupon> ReadCouponTable(std::string_view text);
    // The reset view's info line.
    static std::string ResetInfoLine(const std::string& userName, int paySum, int playTime);

private:
    void ExposeObjects();
    void ShowCouponLine();
    void UpdateLabels();
    void UpdateChecks();
    void UpdateVolume();
    void PanelSound();
    void CheckBoxSound();
    std::string dataResetCode;
    // Ends with this object, so that a late coupon answer finds nobody to write to.
    std::shared_ptr<OptionManager*> self = std::make_shared<OptionManager*>(this);

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(OptionManager) {
        EDGEBALL_OPERATION(OptionPanelOnOff);
        EDGEBALL_OPERATION(BGMOnOffBtn);
        EDGEBALL_OPERATION(EfxOnOffBtn);
        EDGEBALL_OPERATION(TipTextOnOff);
        EDGEBALL_OPERATION(ChangeControlKind);
        EDGEBALL_OPERATION(ChangeTouchKind);
        EDGEBALL_OPERATION(SelectLanguage);
        EDGEBALL_OPERATION(UserCodeCheck);
        EDGEBALL_OPERATION(CuponApplyBtn);
        EDGEBALL_OPERATION(AdsCouponBtn);
        EDGEBALL_OPERATION(UpdateCouponText);
        EDGEBALL_OPERATION(BGMVolumeStep);
        EDGEBALL_OPERATION(ExitPanelBtn);
        EDGEBALL_OPERATION(CancleExit);
        EDGEBALL_OPERATION(ExitBtn);
        EDGEBALL_OPERATION(ResetDataOn);
        EDGEBALL_FIELD(isCouponCheck);
        EDGEBALL_FIELD(isAdsCoupon);
        EDGEBALL_FIELD(savedCoupon);
        EDGEBALL_FIELD(couponReward);
        EDGEBALL_FIELD(isCouponFetching);
    }
};

}  // namespace edgeball
