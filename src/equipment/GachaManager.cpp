// The draws: paid, repeated, automatic and free by rewarded video, the gacha level and the
// free-draw cool-downs. The panel's texts and faces are in GachaPanel.cpp.
#include "equipment/GachaManager.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "ads/AdsBuffManager.h"
#include "ads/Implementation.h"
#include "equipment/GachaParticleManager.h"
#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "platform/runtime/Node.h"
#include "profile/DataCtrl.h"
#include "progression/Feedback.h"
#include "ui/AudioManager.h"
#include "ui/MessageId.h"
#include "ui/PanelKit.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

DataCtrl* Profile() { return DataCtrl::dataCtrl; }

constexpr int kDrawSizes[] = {1, 11, 55};

// Guards every path into a draw: CostFor would price an unlisted size as a single card, and CardOf
// has no slots for it.
bool IsDrawSize(int n) { return std::find(std::begin(kDrawSizes), std::end(kDrawSizes), n) != std::end(kDrawSizes); }

bool IsKind(int kind) { return kind >= 1 && kind <= GachaManager::kKindCount; }

}  // namespace

GachaManager::GachaManager(World& w) : Behaviour(w, "GachaManager"), SingleInstance(this) {
    RegisterContract(*this);
}

GachaManager::~GachaManager() = default;

void GachaManager::OnDestroy() {
    LeaveInstance();
}

void GachaManager::Start() {
    isGachaOpen = false;
    isGachaAuto = false;
    gachaCostBasic = 10;
    adsGachaMaxCoolTime = 600;
    // The scene's own position, to which LvSliderPosUpdate returns while a result is up; reading
    // it after the slider had moved would lose it.
    if (LvSliderObj != nullptr) LvSliderOriginalPos = LvSliderObj->position();
    UpdateGachaPanelText();
    GachaLvSumSetting();
    UpdateGachaLv();
    if (const UIManager* ui = UIManager::instance) {
        OnImage = ui->BtnWhite;
        OffImage = ui->BtnRed;
    }
    // Runs apart from the panel check in Update, so cool-downs go on falling while the panel is
    // closed.
    StartCoroutine("AdsGachaCoolTime", 0.0f, [this] {
        AdsCoolTimeStep();
        return 1.0f;
    });
}

void GachaManager::Update() {
    if (IsGachaPanelOpen()) {
        UpdatePanel();
        UpdateAutoGachaCheck();
    }
    UpdateLvSlider();
}

// ---- Level ---------------------------------------------------------------------------------

void GachaManager::GachaLvSumSetting() {
    // The loop fills slots 4 to 8 with 4000, 6000, 8000, 10000 and 12000. LevelFor has its own
    // copy of these numbers and does not read this array, so change both together.
    gachaLvSum = {0, 300, 1000, 2000};
    for (int i = 4; i < kLevelCount; ++i) gachaLvSum[i] = gachaLvSum[i - 1] + 2000;
}

int GachaManager::LevelFor(int gachaSum) {
    static constexpr std::array<int, kLevelCount> kThresholds{0, 300, 1000, 2000, 4000, 6000, 8000, 10000, 12000};
    // A sum equal to a threshold already belongs to the next level: 299 gives 1, 300 gives 2,
    // 11999 gives 8 and 12000 gives 9.
    for (int i = 1; i < kLevelCount; ++i)
        if (gachaSum < kThresholds[i]) return i;
    return kLevelCount;
}

void GachaManager::UpdateGachaLv() {
    if (DataCtrl* d = Profile()) d->gachaLv = LevelFor(d->gachaSum);
}

int GachaManager::GachaLevel() const {
    const DataCtrl* d = Profile();
    return std::clamp(d != nullptr ? d->gachaLv.Get() : 1, 1, kLevelCount);
}

int GachaManager::DrawGrade(int level, int r) {
    // Each entry is the last r of its step, so the steps are 470, 330, 120, 60, 15, 4 and 1 draws
    // wide out of 1000. At level 3, r = 850 passes 470 and 800 and stops at 920: step 2, grade 3 -
    // 1 + 2 = 4.
    static constexpr int kStepEnds[kSteps] = {470, 800, 920, 980, 995, 999, 1000};
    int step = 0;
    while (step < kSteps - 1 && r > kStepEnds[step]) ++step;
    return std::clamp(level, 1, kLevelCount) - 1 + step;
}

// ---- Paid draws ----------------------------------------------------------------------------

int GachaManager::CostFor(int n) {
    // The bigger draws include free cards: 11 are charged as 10 and 55 as 50, which at a basic
    // cost of 10 makes 100 and 500 gems.
    switch (n) {
        case 55: return 50;
        case 11: return 10;
        default: return 1;
    }
}

bool GachaManager::PaidDrawAllowed() {
    // GemCheck runs first so that a stop it makes is seen by the test below. A time scale of 0
    // refuses the draw whatever set it.
    if (GameManager* game = GameManager::instance) game->GemCheck();
    return world.time.timeScale != 0.0f;
}

void GachaManager::GachaBtn(int code) {
    if (!PaidDrawAllowed()) return;
    // Code 255 splits into kind 2 and size 55.
    const int kind = code / 100;
    const int n = code % 100;
    if (!IsKind(kind) || !IsDrawSize(n)) {
        spdlog::warn("gacha draw code {} names no kind and size", code);
        feedback::Refuse();
        return;
    }
    DataCtrl* d = Profile();
    if (d == nullptr) return;
    gachaKind = kind;
    gachaCost = CostFor(n) * gachaCostBasic;
    if (d->gem < gachaCost) {
        feedback::Message(kMessageNotEnoughGems);
        return;
    }
    d->gem -= gachaCost;
    d->gachaSum += n;
    GachaFun(n);
}

// A size that is not one of the three would spill into the kind of the packed code.
void GachaManager::KindDraw(int kind, int gachaNum) {
    // Kind 1 with size 111 would pack to 211 and be taken as an 11-card draw of kind 2.
    if (!IsDrawSize(gachaNum)) {
        spdlog::warn("gacha draw size {} is not 1, 11 or 55", gachaNum);
        feedback::Refuse();
        return;
    }
    GachaBtn(kind * 100 + gachaNum);
}

void GachaManager::GachaHairBtn(int gachaNum) { KindDraw(1, gachaNum); }
void GachaManager::GachaShirtBtn(int gachaNum) { KindDraw(2, gachaNum); }
void GachaManager::GachaPantsBtn(int gachaNum) { KindDraw(3, gachaNum); }
void GachaManager::GachaShoseBtn(int gachaNum) { KindDraw(4, gachaNum); }

void GachaManager::ReBtn(int gachaNum) {
    if (!isGachaOpen) KindDraw(gachaKind, gachaNum);
}

// ---- The draw ------------------------------------------------------------------------------

int GachaManager::DrawCard() {
    const int level = GachaLevel();
    const int r = world.random.Range(1, 1001);
    const int itemKind = gachaKind - 1;
    // Gacha kinds count from 1 and item kinds from 0. The cap is applied before the grade is used,
    // so storage, comparison and display agree.
    const int g = std::min(DrawGrade(level, r), ItemManager::TopGrade(itemKind));
    luckyKind = g;
    // One flag serves all cards, so it is reset here and ShowCard must read it before the next
    // DrawCard. Drawing all cards first would give each of them the last card's effect.
    isParticle = false;
    ItemManager* items = ItemManager::instance;
    if (items == nullptr) return g;
    items->AddItems(itemKind, g, 1);
    // A card equal to the equipped grade is no improvement and sets off nothing. Best grades are
    // recorded for item kinds 0 and 1 only.
    if (g > items->EquippedGrade(itemKind)) {
        isParticle = true;
        if (itemKind == 0 && items->maxRacketGrade < g) items->maxRacketGrade = g;
        if (itemKind == 1 && items->maxCostumeGrade < g) items->maxCostumeGrade = g;
        items->ItemFrameOn();
    }
    return g;
}

void GachaManager::GachaFun(int n) {
    // Checked again because the free draw arrives here without passing through GachaBtn.
    if (!IsDrawSize(n) || !IsKind(gachaKind)) return;
    if (AudioManager* audio = AudioManager::instance) audio->PlayEfx(audio->SelectEfx);
    gachaNumForParticle = gachaNumForRe = n;
    isGachaOpen = true;
    // Clears the panel of an earlier draw, which may have had another size.
    for (Node* p : {Gacha1ResultPanel, Gacha11ResultPanel, Gacha55ResultPanel}) panel::Show(p, false);
    for (int j = 0; j < n; ++j) ShowCard(n, j, DrawCard());
    ++drawSerial;
    // Shown before LvSliderPosUpdate, which places the slider by whether a result is up.
    panel::Show(GachaResultPanel, true);
    // Waits until all cards are drawn, so one draw uses one level. With gachaSum going from 295 to
    // 306, all 11 cards are drawn at level 1 and level 2 applies from the next draw.
    UpdateGachaLv();
    LvSliderPosUpdate();
    panel::Show(ResultPanelFor(n), true);
    // A new draw restarts the lock. Left running, the older timer would unlock this result early
    // and, in auto mode, start an extra paid draw.
    CancelInvoke("IsGachaOpenFalse");
    Invoke("IsGachaOpenFalse", kOpenSeconds, [this] { IsGachaOpenFalse(); });
}

GachaManager::Card GachaManager::CardOf(int n, int j) const {
    const auto at = static_cast<std::size_t>(j);
    if (n == 1 && j == 0) return {Gacha1ResultImage, Gacha1BgImage, Gacha1ResultGradeText, Gacha1Particle};
    // One bound check covers four arrays because they are declared with the same length, 11 here
    // and 55 below; resize them together.
    if (n == 11 && at < Gacha11ResultImage.size())
        return {Gacha11ResultImage[at], Gacha11BgImage[at], Gacha11ResultGradeText[at], Gacha11Particle[at]};
    if (n == 55 && at < Gacha55ResultImage.size())
        return {Gacha55ResultImage[at], Gacha55BgImage[at], Gacha55ResultGradeText[at], Gacha55Particle[at]};
    return {};
}

Node* GachaManager::ResultPanelFor(int n) const {
    switch (n) {
        case 1: return Gacha1ResultPanel;
        case 11: return Gacha11ResultPanel;
        case 55: return Gacha55ResultPanel;
        default: return nullptr;
    }
}

void GachaManager::ShowCard(int n, int j, int g) {
    const Card card = CardOf(n, j);
    const ItemManager* items = ItemManager::instance;
    panel::SetImage(card.image, panel::ItemSpriteName(gachaKind - 1, g), Color::White());
    if (items != nullptr) {
        panel::SetImage(card.bg, panel::GradeFrameName(g), items->gradeColor[static_cast<std::size_t>(g)]);
        panel::SetText(card.gradeText, items->ItemGrade[static_cast<std::size_t>(g)]);
    }
    if (card.particle != nullptr) card.particle->isParticle = isParticle;
}

void GachaManager::IsGachaOpenFalse() {
    isGachaOpen = false;
    // Repeats go through GachaBtn and are checked and charged like a tap: 11 cards of kind 3
    // become code 311. If it refuses, GachaFun sets no new timer and the chain ends.
    if (isGachaAuto) GachaBtn(gachaNumForRe + gachaKind * 100);
}

void GachaManager::GachaAutoBtn() {
    isGachaAuto = !isGachaAuto;
    feedback::Efx("CheckBox");
}

void GachaManager::GachaResultPanelOff() {
    // Comes before the lock test, so even a refused close stops the repeats; the timer still
    // running then only unlocks the result.
    isGachaAuto = false;
    if (isGachaOpen) {
        feedback::Refuse();
        return;
    }
    for (Node* p : {GachaResultPanel, Gacha1ResultPanel, Gacha11ResultPanel, Gacha55ResultPanel})
        panel::Show(p, false);
    LvSliderPosUpdate();
    feedback::PanelEfx("PanelOnEfx");
}

// ---- Free draw by rewarded video ---------------------------------------------------------------

int GachaManager::AdsCoolTime(int kind) const {
    const DataCtrl* d = Profile();
    // Without a profile, or for an unknown kind, the answer is 0, which callers read as no
    // cool-down.
    if (d == nullptr) return 0;
    switch (kind) {
        case 1: return d->adsGachaRacketRemainTime;
        case 2: return d->adsGachaCostumeRemainTime;
        case 3: return d->adsGachaShoseRemainTime;
        case 4: return d->adsGachaCoachRemainTime;
        default: return 0;
    }
}

void GachaManager::SetAdsCoolTime(int kind, int seconds) {
    DataCtrl* d = Profile();
    if (d == nullptr) return;
    switch (kind) {
        case 1: d->adsGachaRacketRemainTime = seconds; break;
        case 2: d->adsGachaCostumeRemainTime = seconds; break;
        case 3: d->adsGachaShoseRemainTime = seconds; break;
        case 4: d->adsGachaCoachRemainTime = seconds; break;
        default: break;
    }
}

void GachaManager::AdsCoolTimeStep() {
    for (int kind = 1; kind <= kKindCount; ++kind) {
        const int left = AdsCoolTime(kind);
        // Writes only while time is left, so a finished cool-down is not stored again each second.
        if (left > 0) SetAdsCoolTime(kind, std::max(0, left - 1));
    }
}

void GachaManager::AdsGachaBtn(int adsKind) {
    // Maps reward kinds 7 to 10 onto gacha kinds 1 to 4: 9 - 6 = 3.
    const int kind = adsKind - (kFirstAdsKind - 1);
    if (IsKind(kind)) {
        if (AdsCoolTime(kind) > 0) {
            feedback::Refuse();
            return;
        }
        gachaKind = kind;
    }
    pendingAdsKind = adsKind;
    // Set before the video is requested, so the reward dispatcher already knows the kind when the
    // answer comes.
    if (AdsBuffManager* ads = AdsBuffManager::instance) ads->adsKind = adsKind;
    if (Implementation* bridge = Implementation::implementation) bridge->ShowRewardedVideo();
}

void GachaManager::AdsVideoCompleted(int adsKind) {
    const int kind = adsKind - (kFirstAdsKind - 1);
    if (!IsKind(kind)) return;
    pendingAdsKind = 0;
    // The cool-down starts on completion and not on request, so a video closed early leaves the
    // free draw available.
    SetAdsCoolTime(kind, adsGachaMaxCoolTime);
    gachaKind = kind;   // the kind the video was asked for, even if a paid draw came between
    AdsGachaResult();
}

// Calling GachaFun directly bypasses GachaBtn, where gems are taken and gachaSum is raised.
void GachaManager::AdsGachaResult() { GachaFun(1); }

}  // namespace edgeball
