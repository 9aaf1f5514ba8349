// The gacha panel's texts, button faces, probability panel and level slider.
#include "equipment/GachaManager.h"
#include "equipment/ItemManager.h"
#include "platform/runtime/Node.h"
#include "profile/DataCtrl.h"
#include "progression/Feedback.h"
#include "text/LanguageManager.h"
#include "text/NumberFormat.h"
#include "text/TextEntry.h"
#include "ui/PanelKit.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball {

namespace {

// Chances by step, counted up from the lowest grade the gacha level can give; the seven add up to
// 100%. ProbabilityText prints entry k beside grade level - 1 + k, so the order is part of the
// meaning. These are display strings with their own line breaks: editing one changes the panel's
// text and no draw.
constexpr const char* kStepChances[GachaManager::kSteps] = {": 47%\n", ": 33%\n", ": 12%\n", ": 6%\n",
                                                            ": 1.5%\n", ": 0.4%\n", ": 0.1%\n"};

constexpr int kShoesName = 464;
constexpr int kCoachName = 465;

// Index cast for the arrays below. A negative k would wrap to a huge index, so callers check the
// range first.
std::size_t At(int k) { return static_cast<std::size_t>(k); }

std::string CostLabel(int cost) { return "x" + FormatGrouped(static_cast<double>(cost)); }

// Without profile data the balance counts as 0, so UpdatePanel shows any draw with a positive
// price as unaffordable.
int Gems() { return DataCtrl::dataCtrl != nullptr ? DataCtrl::dataCtrl->gem.Get() : 0; }

}  // namespace

// Kinds are counted from 1 here, while the panel arrays start at 0, so slot k passes k + 1. An
// unknown kind gives an empty name.
std::string GachaManager::KindName(int kind) {
    switch (kind) {
        case 1: return LocalText(entry::kRacket) + " " + LocalText(entry::kDraw);
        case 2: return LocalText(entry::kCostume) + " " + LocalText(entry::kDraw);
        case 3: return LocalText(kShoesName) + " " + LocalText(entry::kDraw);
        case 4: return LocalText(kCoachName) + " " + LocalText(entry::kDraw);
        default: return "";
    }
}

// Minutes are not padded but seconds always take two digits: 65 gives 65 / 60 = 1, tens 5 / 10 = 0
// and last digit 5, so "1:05". The last digit can come from the full count because 60 is a
// multiple of 10. Expects seconds >= 0.
std::string GachaManager::CoolTimeText(int seconds) {
    const int tens = (seconds % 60) / 10;
    return std::to_string(seconds / 60) + ":" + std::to_string(tens) + std::to_string(seconds % 10);
}

// The panel switch's own record decides when there is one; the node's active flag is only the
// fallback.
bool GachaManager::IsGachaPanelOpen() const {
    if (const PanelOnOffManager* panels = PanelOnOffManager::instance) return panels->IsShown(kGachaPanel);
    return GachaPanel != nullptr && GachaPanel->activeSelf();
}

// Writes the texts that depend on language and price. The countdowns and button faces change with
// time and gems and belong to UpdatePanel.
void GachaManager::UpdateGachaPanelText() {
    panel::SetText(GachaProbabilityPanelTabBtnText, LocalText(entry::kGachaProbabilities));
    for (int k = 0; k < kKindCount; ++k) {
        panel::SetText(GachaNameText[At(k)], KindName(k + 1));
        panel::SetText(GachaAdsInfoText[At(k)], LocalText(entry::kFreeDrawWithAd));
        panel::SetText(Gacha1InfoText[At(k)], LocalText(entry::kDraw1Item));
        panel::SetText(Gacha11InfoText[At(k)], LocalText(entry::kDraw11Items));
        panel::SetText(Gacha55InfoText[At(k)], LocalText(entry::kDraw55Items));
        panel::SetText(GachaAdsBtnText[At(k)], "");
        // The price is the same product that UpdatePanel compares with the gems. Change both
        // together, or a button's face will disagree with its label.
        panel::SetText(Gacha1BtnText[At(k)], CostLabel(CostFor(1) * gachaCostBasic));
        panel::SetText(Gacha11BtnText[At(k)], CostLabel(CostFor(11) * gachaCostBasic));
        panel::SetText(Gacha55BtnText[At(k)], CostLabel(CostFor(55) * gachaCostBasic));
    }
    for (Node* ok : {Gacha1OkBtnText, Gacha11OkBtnText, Gacha55OkBtnText}) panel::SetText(ok, LocalText(entry::kOk));
    panel::SetText(Gacha1ReBtnText, CostLabel(CostFor(1) * gachaCostBasic));
    panel::SetText(Gacha11ReBtnText, CostLabel(CostFor(11) * gachaCostBasic));
    panel::SetText(Gacha55ReBtnText, CostLabel(CostFor(55) * gachaCostBasic));
}

void GachaManager::UpdatePanel() {
    const int gems = Gems();
    // Lit when the gems cover the price of n draws; an exact match is enough.
    auto face = [&](Node* button, int n) {
        panel::SetFace(button, gems >= CostFor(n) * gachaCostBasic ? OnImage : OffImage);
    };
    for (int k = 0; k < kKindCount; ++k) {
        // Every slot is first reset to a dark button, no countdown and a visible ad picture. The
        // branch below then changes only what differs, so nothing lingers from the previous
        // refresh when a cooldown ends.
        panel::SetFace(GachaAdsBtnImage[At(k)], OffImage);
        panel::SetText(GachaAdsBtnText[At(k)], "");
        panel::Show(GachaAdsImageObj[At(k)], true);
        face(Gacha1BtnImage[At(k)], 1);
        face(Gacha11BtnImage[At(k)], 11);
        face(Gacha55BtnImage[At(k)], 55);
        const int left = AdsCoolTime(k + 1);
        if (left <= 0) {
            panel::SetFace(GachaAdsBtnImage[At(k)], OnImage);
        } else {
            // The countdown takes the place of the ad picture, and the button keeps its dark face.
            panel::Show(GachaAdsImageObj[At(k)], false);
            panel::SetText(GachaAdsBtnText[At(k)], CoolTimeText(left));
        }
    }
    face(Gacha1ReBtnImage, 1);
    face(Gacha11ReBtnImage, 11);
    face(Gacha55ReBtnImage, 55);
}

// Does nothing while the result panel is hidden, so call it again after that panel opens or its
// tick and label stay as they were.
void GachaManager::UpdateAutoGachaCheck() {
    if (GachaResultPanel == nullptr || !GachaResultPanel->activeSelf()) return;
    for (Node* check : AutoGachaCheckImage) panel::Show(check, isGachaAuto);
    for (Node* label : GachaAutoText) panel::SetText(label, LocalText(entry::kAutoDraw));
}

// ---- Probability panel ---------------------------------------------------------------------

std::string GachaManager::ProbabilityText(int level) {
    const ItemManager* items = ItemManager::instance;
    for (int k = 0; k < kSteps; ++k) {
        // The window of seven grades moves up one with each level: level 1 covers grades 0 to 6 (D
        // to SS), level 3 covers 2 to 8 (B to RR). A step outside the grade table gets an empty
        // name but still prints its chance.
        const int g = level - 1 + k;
        grade[At(k)] = items != nullptr && g >= 0 && g < kGradeCount ? items->ItemGrade[At(g)] : std::string{};
    }
    std::string text = "Lv." + std::to_string(level) + "  " + LocalText(entry::kGachaProbabilities) + "\n\n";
    for (int k = 0; k < kSteps; ++k) text += grade[At(k)] + kStepChances[k];
    return text;
}

void GachaManager::GachaProbabilityPanelOnOff() {
    if (GachaProbabilityPanel != nullptr && GachaProbabilityPanel->activeSelf()) {
        GachaProbabilityPanel->SetActive(false);
    } else {
        panel::Show(GachaProbabilityPanel, true);
        panel::SetText(GachaProbabilityInfoText01, ProbabilityText(GachaLevel()));
        panel::SetText(GachaProbabilityInfoText02, LocalText(entry::kGachaLevelRaisesGrades));
        panel::SetText(GachaProbabilityPanelOffBtn, LocalText(entry::kOk));
    }
    // Must follow the switch above, since the slider's place depends on whether the probability
    // panel is active now.
    LvSliderPosUpdate();
    feedback::PanelEfx("PanelOnEfx");
}

// ---- Level slider ---------------------------------------------------------------------------

void GachaManager::LvSliderPosUpdate() {
    if (LvSliderObj == nullptr) return;
    // Either overlay sends the slider to its original position; with both closed it sits at the
    // panel's anchor. A missing anchor also falls back to the original position.
    const bool overlay = (GachaResultPanel != nullptr && GachaResultPanel->activeSelf()) ||
                         (GachaProbabilityPanel != nullptr && GachaProbabilityPanel->activeSelf());
    if (overlay || LvSliderPanelPos == nullptr) {
        LvSliderObj->SetPosition(LvSliderOriginalPos);
    } else {
        LvSliderObj->SetPosition(LvSliderPanelPos->position());
    }
}

void GachaManager::UpdateLvSlider() {
    if (LvSliderObj == nullptr || !LvSliderObj->activeSelf()) return;
    const DataCtrl* d = DataCtrl::dataCtrl;
    const int level = GachaLevel();
    panel::SetText(CurrentLvText, "Lv." + std::to_string(level));
    // The top level has no next threshold to read, so the bar is simply drawn full at 100 of 100.
    if (level >= kLevelCount) {
        panel::SetText(NextLvText, "");
        lvSliderMaxValue = 100.0f;
        lvSliderValue = 100.0f;
    } else {
        panel::SetText(NextLvText, "Lv." + std::to_string(level + 1));
        const int sum = d != nullptr ? d->gachaSum.Get() : 0;
        // The bar covers only the current level's stretch of the running draw total. With
        // thresholds 100 and 250 around the level and a total of 130, it shows 30 of 150. The
        // level must be at least 1, because entry level - 1 is read.
        lvSliderMaxValue = static_cast<float>(gachaLvSum[At(level)] - gachaLvSum[At(level - 1)]);
        lvSliderValue = static_cast<float>(sum - gachaLvSum[At(level - 1)]);
    }
    panel::SetBar(LvSlider, lvSliderValue, lvSliderMaxValue, panel::kExpOriginalColor);
}

}  // namespace edgeball
