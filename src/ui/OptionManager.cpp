/*
 * Runs the options panel, the coupon entry, the data reset view and the exit panel. Start carries
 * saved settings over to the scene, button handlers write choices to the DataCtrl profile, and
 * Update redraws the visible panels from that profile, so handlers need not refresh the check
 * marks. Opening the options fetches the coupon table until one has been read. TakeCouponTable
 * stores its code and reward, and CuponApplyBtn compares the typed text with them.
 */
#include "ui/OptionManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include <spdlog/spdlog.h>

#include "ads/AdsBuffManager.h"
#include "ads/Implementation.h"
#include "match/GameManager.h"
#include "platform/Settings.h"
#include "platform/net/Http.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "ui/AudioManager.h"
#include "ui/MessageId.h"
#include "ui/MessageManager.h"
#include "ui/PanelKit.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball {

namespace {

using panel::SetText;
using panel::Show;

constexpr float kAmbientOnVolume = 0.2f;
constexpr int kVolumeSteps = 10;
constexpr int kAdsCouponKind = 6;   // the reward kind of the coupon video

// `str` entry of every OptionText label; -1 for the unused entry 9.
constexpr std::array<int, OptionManager::kOptionTexts> kOptionEntries = {
    10, 119, 120, 121, 122, 123, 124, 125, 69, -1, 126, 386, 387, 388, 389, 411, 458, 459, 460, 461, 462};
constexpr std::array<int, OptionManager::kExitTexts> kExitEntries = {217, 218, 219};

// The fixed parts of the reset view's info line.
constexpr std::string_view kResetInfoDigits = "740129";
constexpr std::string_view kResetInfoCode = "A7KQ3M9XT2R8V6ZP5N0W4Y1BC9D2F7GH3JL";
// Stops the build if an edit adds or drops a character; a changed character of the same count
// passes.
static_assert(kResetInfoDigits.size() == 6 && kResetInfoCode.size() == 35);

// Messages (ids of MessageManager).

DataCtrl* Profile() { return DataCtrl::dataCtrl; }
using panel::Shown;

// Without a message manager in the scene the message is dropped.
void Message(int id) {
    if (MessageManager::instance != nullptr) MessageManager::instance->MessageOn(id);
}

// Removes plain spaces only, not tabs. The result still points into the caller's text, which must
// outlive it.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A volume the bar can show: 0 to 1; a damaged value reads as the default.
float SliderVolume(float volume) {
    // This test has to come before the clamp, because NaN compares false with both limits and
    // would pass through std::clamp unchanged.
    if (!std::isfinite(volume)) return 0.3f;
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

OptionManager::OptionManager(World& w) : Behaviour(w, "OptionManager"), SingleInstance(this) {
    // Settings are read once, here. Without the service only the reset code gets a value, its
    // built-in default.
    if (const Settings* settings = w.services.settings) {
        URL_coupon = settings->Get(Settings::kCouponTableUrl);
        dataResetCode = settings->Get(Settings::kDataResetCode, kDefaultDataResetCode);
    } else {
        dataResetCode = kDefaultDataResetCode;
    }
    RegisterContract(*this);
}

OptionManager::~OptionManager() = default;

void OptionManager::OnDestroy() {
    LeaveInstance();
}

void OptionManager::ExposeObjects() {
    // Runs from Start because the constructor is given only the world, not the scene's nodes. If
    // anything has been exposed already, it returns, so a second call adds nothing.
    if (!exposed.empty()) return;
    const std::pair<const char*, Node*> objects[] = {
        {"ClickScreen", ClickScreen},       {"OptionPanel", OptionPanel},     {"ExitPanel", ExitPanel},
        {"CouponAdsBtn", CouponAdsBtn},     {"VersionText", VersionText},     {"CouponCodeText", CouponCodeText},
        {"inputField", inputField},         {"BGMSlider", BGMSlider},         {"ResetDataPanel", ResetDataPanel},
        {"BGMOnCheck", BGMOnCheck},         {"BGMOffCheck", BGMOffCheck},     {"EfxOnCheck", EfxOnCheck},
        {"EfxOffCheck", EfxOffCheck},       {"TipOnCheck", TipOnCheck},       {"TipOffCheck", TipOffCheck},
        {"ControlAutoCheck", ControlAutoCheck}, {"ControlManualCheck", ControlManualCheck},
        {"TouchCheck", TouchCheck},         {"MouseCheck", MouseCheck}};
    for (auto [name, node] : objects)
        if (node != nullptr) Expose(name, node);
}

// ---- Scene start ------------------------------------------------------------------------

void OptionManager::Start() {
    ExposeObjects();
    SetText(VersionText, "ver_" + world.device().AppVersion());
    SetText(CouponCodeText, "");
    // Clearing both flags makes the first opening of the panel in this scene fetch the table again
    // and forgets an earlier advert reward.
    isCouponCheck = false;
    isAdsCoupon = false;
    if (DataCtrl* data = Profile()) {
        // The cleaned volume goes to the slider and the music but is not saved here; UpdateVolume
        // writes it to the profile once the panel is shown.
        const float volume = SliderVolume(data->BGMVolume.Get());
        if (BGMSlider != nullptr && BGMSlider->slider) BGMSlider->slider->value = volume;
        world.audio().SetMusicVolume(volume);
        // CuponApplyBtn leaves this flag in the profile. A scene that starts with it set shows the
        // reset view again and stops game time.
        if (data->resetData == 1) {
            ResetDataOn();
            world.time.timeScale = 0.0f;
        }
    }
    ClickScreenOnOff();
}

void OptionManager::Update() {
    if (Shown(OptionPanel)) UpdatePanel();
    // UpdatePanel already refreshes the exit texts, so this covers the exit panel when it is open
    // on its own.
    if (Shown(ExitPanel)) UpdateExitPanel();
}

// ---- The panel --------------------------------------------------------------------------

void OptionManager::OptionPanelOnOff() {
    // Closing is handled before the match test, so an open panel can be closed during a match,
    // while opening one is refused with a message.
    if (Shown(OptionPanel)) {
        OptionPanel->SetActive(false);
        PanelSound();
        return;
    }
    if (GameManager::instance != nullptr && GameManager::instance->isMatch) {
        Message(kMessageNotInMatch);
        return;
    }
    // The other panels are closed before this one is shown, so the call cannot hide what has just
    // been opened.
    if (PanelOnOffManager::instance != nullptr) PanelOnOffManager::instance->AllPanelOff();
    Show(OptionPanel, true);
    // The flag is set only by a table that could be read, so after a failed fetch the next opening
    // tries again.
    if (!isCouponCheck) GetCoupon();
    const DataCtrl* data = Profile();
    if ((data != nullptr && data->coupon.Get() == savedCoupon) || isAdsCoupon) Show(CouponAdsBtn, false);
    // Fills the panel at once instead of leaving it with old contents until the next Update.
    UpdatePanel();
}

void OptionManager::UpdatePanel() {
    UpdateVolume();
    if (const DataCtrl* data = Profile()) {
        // All marks are cleared first, so at most one is left showing. A stored language outside
        // the range leaves none.
        for (Node* check : LanguageCheck) Show(check, false);
        const int language = data->Language;
        if (language >= 0 && language < kLanguages) Show(LanguageCheck[static_cast<std::size_t>(language)], true);
    }
    UpdateLabels();
    UpdateExitPanel();
    UpdateChecks();
}

void OptionManager::UpdateVolume() {
    DataCtrl* data = Profile();
    if (data == nullptr || BGMSlider == nullptr || !BGMSlider->slider) return;
    // The slider is polled rather than sending an event. Its value is cleaned and written back, so
    // the bar and the profile hold the same number.
    const float volume = SliderVolume(BGMSlider->slider->value);
    BGMSlider->slider->value = volume;
    // Exact comparison works because the stored number is a copy of the slider's. A stored NaN
    // equals nothing, so it is replaced by the slider's volume.
    if (data->BGMVolume.Get() == volume) return;   // no store write while nothing changes
    data->BGMVolume = volume;
    world.audio().SetMusicVolume(volume);
}

void OptionManager::UpdateLabels() {
    // An entry of -1 leaves the label with the text it already has.
    for (std::size_t i = 0; i < OptionText.size(); ++i)
        if (kOptionEntries[i] >= 0) SetText(OptionText[i], LocalText(kOptionEntries[i]));
}

void OptionManager::UpdateExitPanel() {
    for (std::size_t i = 0; i < ExitText.size(); ++i) SetText(ExitText[i], LocalText(kExitEntries[i]));
}

void OptionManager::UpdateChecks() {
    const DataCtrl* data = Profile();
    if (data == nullptr) return;
    // Shows exactly one node of the two, so a pair never has both marks or neither.
    auto pair = [](Node* first, Node* second, bool firstShown) {
        Show(first, firstShown);
        Show(second, !firstShown);
    };
    pair(BGMOnCheck, BGMOffCheck, data->isBGM != 0);
    pair(EfxOnCheck, EfxOffCheck, data->isEfx != 0);
    pair(TipOnCheck, TipOffCheck, data->isTipText != 0);
    // For the control and touch kinds 0 selects the first mark, whereas in the three pairs above 0
    // selects the second.
    pair(ControlAutoCheck, ControlManualCheck, data->controlKind == 0);
    pair(TouchCheck, MouseCheck, data->touchKind == 0);
}

void OptionManager::BGMVolumeStep(int step) {
    if (BGMSlider == nullptr || !BGMSlider->slider) return;
    const int clamped = std::clamp(step, 0, kVolumeSteps);
    // Step 3 sets 0.3, and a step of 12 is clamped to 10 and sets 1.0. UpdateVolume then saves and
    // applies it on the same path as a dragged slider.
    BGMSlider->slider->value = static_cast<float>(clamped) / static_cast<float>(kVolumeSteps);
    UpdateVolume();
}

// ---- Settings ---------------------------------------------------------------------------

void OptionManager::BGMOnOffBtn(int num) {
    if (DataCtrl* data = Profile()) data->isBGM = num;
    if (AudioManager* audio = AudioManager::instance) {
        // Music reacts to 1 and 0 only; another number is stored in the profile but leaves
        // playback alone.
        if (num == 1) audio->PlayMusic(audio->TrainingBGM);
        else if (num == 0) audio->StopMusic();
    }
    CheckBoxSound();
}

void OptionManager::EfxOnOffBtn(int num) {
    if (DataCtrl* data = Profile()) data->isEfx = num;
    if (AudioManager* audio = AudioManager::instance) {
        // The ambient sound belongs to the effects option: it is set to a low volume when effects
        // go on and to 0 when they go off.
        if (num == 1) audio->SetAmbientVolume(kAmbientOnVolume);
        else if (num == 0) audio->SetAmbientVolume(0.0f);
    }
    CheckBoxSound();
}

void OptionManager::TipTextOnOff(int num) {
    if (DataCtrl* data = Profile()) data->isTipText = num;
    CheckBoxSound();
}

void OptionManager::ChangeControlKind(int num) {
    if (DataCtrl* data = Profile()) data->controlKind = num;
    CheckBoxSound();
    // Must follow the change above, since it reads the new control kind back from the profile.
    ClickScreenOnOff();
}

void OptionManager::ChangeTouchKind(int num) {
    if (DataCtrl* data = Profile()) data->touchKind = num;
    CheckBoxSound();
}

void OptionManager::SelectLanguage(int num) {
    DataCtrl* data = Profile();
    if (data == nullptr) return;
    // Refusing a bad number here keeps the stored language a valid index for the check marks.
    if (num < 0 || num >= kLanguages) {
        spdlog::warn("language {} is not one of the ten; the language stays", num);
        return;
    }
    data->Language = num;
    CheckBoxSound();
    // Comes after the new language is stored, so listeners that read the profile see it.
    if (LanguageManager::languageManager != nullptr) LanguageManager::languageManager->LocalizeChanged();
}

void OptionManager::ClickScreenOnOff() {
    if (Profile() == nullptr || ClickScreen == nullptr) return;
    const int kind = Profile()->controlKind;
    // Kind 0 turns the click screen on and kind 1 turns it off; another kind leaves it as it is.
    if (kind == 0) ClickScreen->SetActive(true);
    else if (kind == 1) ClickScreen->SetActive(false);
}

// Passes no code along: the message's row names the value "userCode", which MessageManager reads
// from the profile.
void OptionManager::UserCodeCheck() { Message(kMessageUserCode); }

// ---- Coupon -----------------------------------------------------------------------------

std::optional<OptionManager::Coupon> OptionManager::ReadCouponTable(std::string_view text) {
    // Strips one line ending, either "\n" or "\r\n". A line break left after that means more than
    // one row, and the whole answer is refused instead of using its first row.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    const std::size_t tab = text.find('\t');
    // Refuses text without a tab and a row whose code is empty.
    if (tab == std::string_view::npos || tab == 0) return std::nullopt;
    // The gems are the second field; further fields (another column of the sheet) are ignored.
    std::string_view number = text.substr(tab + 1);
    number = TrimBlanks(number.substr(0, number.find('\t')));
    // std::from_chars does not accept a plus sign, so "+50" is cut to "50". "+-5" keeps its plus
    // and therefore fails below, where a bare cut would have made it -5.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.remove_prefix(1);
    if (number.empty()) return std::nullopt;
    Coupon coupon;
    coupon.code = std::string(text.substr(0, tab));
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, coupon.reward);
    // The number must fill the whole field: "1.5" and "50 gems" stop early and are refused. So are
    // numbers too large for the reward's type and negative ones; CuponApplyBtn relies on the
    // reward not being negative.
    if (error != std::errc{} || stop != end || coupon.reward < 0) return std::nullopt;
    return coupon;
}

void OptionManager::GetCoupon() {
    // Allows one request at a time, so closing and reopening the panel during a fetch does not
    // start another.
    if (isCouponFetching) return;
    Http* http = world.services.http;
    if (http == nullptr || !IsFetchableUrl(URL_coupon)) {
        spdlog::info("coupon table address is not an http or https address; no coupon fetched");
        return;
    }
    // Set before the request, so that an answer delivered inside Get can clear it and have it stay
    // cleared.
    isCouponFetching = true;
    // Captures a weak reference instead of `this`, because the answer can arrive after this
    // manager is gone. The shared object holds a pointer to the manager, hence the double
    // dereference.
    http->Get(URL_coupon, [weak = std::weak_ptr<OptionManager*>(self)](const HttpAnswer& answer) {
        const auto alive = weak.lock();
        if (!alive) return;   // the scene went before the answer came
        OptionManager& options = **alive;
        options.isCouponFetching = false;
        if (!answer.ok) {
            spdlog::warn("coupon table fetch failed (status {}): {}", answer.status, answer.error);
            return;
        }
        options.TakeCouponTable(answer.body);
    });
}

bool OptionManager::TakeCouponTable(std::string_view text) {
    const std::optional<Coupon> coupon = ReadCouponTable(text);
    // A bad answer changes nothing: an earlier code and reward stay in use, and isCouponCheck
    // keeps its value.
    if (!coupon) {
        spdlog::warn("coupon table answer of {} bytes is not one row of a code, a tab and a whole number of gems",
                     text.size());
        return false;
    }
    savedCoupon = coupon->code;
    couponReward = coupon->reward;
    isCouponCheck = true;
    ShowCouponLine();
    const DataCtrl* data = Profile();
    if (data != nullptr && data->coupon.Get() == savedCoupon) Show(CouponAdsBtn, false);
    return true;
}

void OptionManager::ShowCouponLine() {
    // For a code SPRING worth 50 this gives "SPRING (Gems 50)", with the gem word in the language
    // current at the time of the call.
    SetText(CouponCodeText, savedCoupon + " (" + LocalText(entry::kGems) + " " + std::to_string(couponReward) + ")");
}

void OptionManager::UpdateCouponText() {
    // Rebuilds the line so its gem word follows a language change; until a code is known there is
    // nothing to show.
    if (!savedCoupon.empty()) ShowCouponLine();
}

void OptionManager::CuponApplyBtn() {
    DataCtrl* data = Profile();
    if (data == nullptr || inputField == nullptr || !inputField->input) return;
    // A reference to the field's own text, so clearing it empties the input on screen.
    std::string& typed = inputField->input->text;
    // Tested before the coupon, so text matching the reset code never reaches the coupon check. An
    // empty configured code turns this branch off.
    if (!dataResetCode.empty() && typed == dataResetCode) {
        typed.clear();
        data->resetData = 1;
        ResetDataOn();
        return;
    }
    // The result is decided in this same call, so its message replaces this one at once.
    Message(kMessageCouponChecking);
    // Has to be worked out before the clear below, which would leave nothing to compare.
    const bool current = isCouponCheck && !savedCoupon.empty() && typed == savedCoupon;
    typed.clear();
    if (!current) {
        Message(kMessageCouponInvalid);
    } else if (data->coupon.Get() == savedCoupon) {
        Message(kMessageCouponUsed);
    } else {
        // Storing the code marks it as used: the next attempt with it takes the branch above, and
        // the panel hides the advert button.
        data->coupon = savedCoupon;
        const int gem = data->gem;
        // Adds without overflowing: with a reward of 100, a balance above 2147483547 becomes
        // INT_MAX. The subtraction cannot overflow because the reward is never negative.
        data->gem = gem > INT_MAX - couponReward ? INT_MAX : gem + couponReward;
        Message(kMessageCouponReward);
    }
}

void OptionManager::AdsCouponBtn() {
    // The reward kind is set before the video starts, so it is already in place when a reward
    // comes.
    if (AdsBuffManager* ads = AdsBuffManager::instance) ads->adsKind = kAdsCouponKind;
    if (Implementation* bridge = Implementation::implementation) bridge->ShowRewardedVideo();
}

void OptionManager::AdsCouponReward() {
    Show(CouponAdsBtn, false);
    // Keeps the button hidden when the panel is reopened; Start clears the flag for the next
    // scene.
    isAdsCoupon = true;
}

// ---- Reset lock -------------------------------------------------------------------------

std::string OptionManager::ResetInfoLine(const std::string& userName, int paySum, int playTime) {
    // The name stands on the first line. The second joins the fixed digits, the pay sum, the fixed
    // code and the play time without separators, so the order is the only guide to reading it.
    return userName + "\n" + std::string(kResetInfoDigits) + std::to_string(paySum) + std::string(kResetInfoCode) +
           std::to_string(playTime);
}

void OptionManager::ResetDataOn() {
    // Only displays the reset view; no profile data is erased here.
    Show(ResetDataPanel, true);
    if (const DataCtrl* data = Profile()) SetText(resetInfoText, ResetInfoLine(data->userName, data->paySum, data->playTime));
}

// ---- Exit -------------------------------------------------------------------------------

void OptionManager::ExitPanelBtn() {
    Show(ExitPanel, true);
    UpdateExitPanel();
    PanelSound();
}

void OptionManager::CancleExit() {
    Show(ExitPanel, false);
    PanelSound();
}

void OptionManager::ExitBtn() {
    PanelSound();
    world.device().Quit();
}

// ---- Sounds and dump --------------------------------------------------------------------

void OptionManager::PanelSound() {
    // Opening and closing share this one clip.
    if (AudioManager* audio = AudioManager::instance) audio->PanelEfx(audio->PanelOnEfx);
}

void OptionManager::CheckBoxSound() {
    if (AudioManager* audio = AudioManager::instance) audio->PlayEfx(audio->CheckBox);
}

}  // namespace edgeball
