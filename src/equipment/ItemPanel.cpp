// The item panel's rows: tab labels, grade texts, counts, equip and combine buttons and
// the bonus texts of every owned row.
#include <algorithm>
#include <charconv>

#include "equipment/ItemManager.h"
#include "platform/runtime/FloatChars.h"
#include "text/LanguageManager.h"
#include "text/NumberFormat.h"
#include "text/TextEntry.h"
#include "text/UnitNumber.h"
#include "ui/PanelFaces.h"
#include "ui/TextFit.h"

namespace edgeball {

namespace {

// Text entries of the shoes and coach tabs and of their effect lines.
constexpr int kShoesTab = 464;
constexpr int kCoachTab = 465;
constexpr int kShoesEffect = 466;
constexpr int kCoachEffect = 20;   // the mental of the HUD

// The shortest decimal text that reads back as the same float (1.25, 2, 0.5, 0).
std::string Shortest(float value) {
    // FloatToChars reports the end of the text through result.ptr, so the string is built from the
    // two pointers and does not rely on a terminating zero.
    char buffer[32];
    const auto result = FloatToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Below 10,000 with one decimal; from 10,000 up in unit form.
std::string PanelValue(float value) {
    // The limit is tested on the unrounded value, so a number just under 10,000 still takes the
    // one-decimal form.
    if (value < 10000.0f) return FormatGroupedOneDecimal(value);
    return AmountText(value);
}

// Kinds 0 to 2 are matched one by one; any other kind gets the coach label.
std::string EffectLabel(int kind) {
    switch (kind) {
        case 0: return LocalText(entry::kPower);
        case 1: return LocalText(entry::kHp);
        case 2: return LocalText(kShoesEffect);
        default: return LocalText(kCoachEffect);
    }
}

}  // namespace

// Leaves its result in member strings that hold one row at a time, so RowEffectText has to run for
// the same grade before the next call overwrites them. Kinds 2 and 3 need no preparation, because
// their text reads shoseBuff and coachBuff directly.
void ItemManager::RowBonusTexts(int grade) {
    const std::size_t g = static_cast<std::size_t>(grade);
    const int n = itemSum[g];
    if (currentItemKind == 0) {
        racketProfiencyNumBuff[g] = DuplicateMultiplier(racketBuff[g], n);
        racketExpNumBuff[g] = DuplicateMultiplier(expBuff[g], n);
        racketBuffString = PanelValue(racketProfiencyNumBuff[g]);
        racketExpBuffString = PanelValue(racketExpNumBuff[g]);
    } else if (currentItemKind == 1) {
        costumeProfiencyNumBuff[g] = DuplicateMultiplier(costumeBuff[g], n);
        // Costumes share the expBuff table with rackets, but their row presents the result as
        // gold, not experience.
        costumeExpNumBuff[g] = DuplicateMultiplier(expBuff[g], n);
        costumeBuffString = PanelValue(costumeProfiencyNumBuff[g]);
        costumeExpBuffString = PanelValue(costumeExpNumBuff[g]);
    }
}

// The grade indexes the buff arrays unchecked, so it must be a valid one. For kinds 0 and 1 the
// multipliers come from the strings RowBonusTexts left behind.
std::string ItemManager::RowEffectText(int grade) const {
    const std::string label = EffectLabel(currentItemKind);
    const std::string& times = LocalText(entry::kTimesSuffix);
    const float i = static_cast<float>(grade);
    switch (currentItemKind) {
        case 0:
            // Speed and critical power grow linearly with the grade: grade 0 shows 100% and x1,
            // grade 3 shows 115% and x1.75.
            return label + " x" + racketBuffString + times + "\n" + LocalText(entry::kExp) + " x" + racketExpBuffString + times +
                   "\n" + LocalText(entry::kBallSpeed) + " " + std::to_string(100 + 5 * grade) + "%\n" + LocalText(entry::kCriticalPower) + " x" +
                   Shortest(1.0f + 0.25f * i) + times;
        case 1:
            // Grade 3 shows a move speed of 130% and a critical chance of 1.5%.
            return label + " x" + costumeBuffString + times + "\n" + LocalText(entry::kGold) + " x" + costumeExpBuffString +
                   times + "\n" + LocalText(entry::kMoveSpeed) + " " + std::to_string(100 + 10 * grade) + "%\n" + LocalText(entry::kCriticalChance) +
                   " " + Shortest(0.5f * i) + "%";
        case 2: return label + " x" + Shortest(shoseBuff[static_cast<std::size_t>(grade)]) + times;
        default: return label + " x" + Shortest(coachBuff[static_cast<std::size_t>(grade)]) + times;
    }
}

// Computes all row state first and draws it last through ShowPanel, which reads only what is
// stored here and the page fields.
void ItemManager::UpdatePanel() {
    TabBtnText = {LocalText(entry::kRacket), LocalText(entry::kCostume), LocalText(kShoesTab), LocalText(kCoachTab)};
    // Set before the loop, since every row compares its grade with it to choose between the equip
    // and equipped texts.
    currentEquipItem = EquippedGrade(currentItemKind);
    itemEffect = EffectLabel(currentItemKind);
    for (int i = 0; i < kGradeCount; ++i) {
        const std::size_t g = static_cast<std::size_t>(i);
        GradeText[g] = ItemGrade[g];
        // Must stay ahead of RowEffectText in the same pass, or a racket or costume row would show
        // the previous row's multipliers.
        RowBonusTexts(i);
        rowOwned[g] = itemSum[g] >= 1;
        InfoText[g] = rowOwned[g] ? RowEffectText(i) : "?";
        NumText[g] = "x " + std::to_string(itemSum[g]);
        EquipBtnText[g] = LocalText(i == currentEquipItem ? entry::kEquipped : entry::kEquip);
        CombineBtnText[g] = LocalText(entry::kCombine);
        // Five copies of a grade are needed before its combine button turns green.
        combineReady[g] = itemSum[g] >= 5;
    }
    ShowPanel();
}

// Rounds up, so one row more than a full page gives two pages, and reports one page even when no
// row is shown. That keeps the upper bound of the clamp in ShowPanel at zero or above.
int ItemManager::RowPageCount() const {
    int shown = 0;
    for (bool row : itemFrameShown) shown += row ? 1 : 0;
    return std::max(1, (shown + kRowsPerPage - 1) / kRowsPerPage);
}

void ItemManager::ShowPanel() {
    using namespace panel;
    for (int k = 0; k < kItemKindCount; ++k) {
        SetText(TabBtnLabel[k], TabBtnText[k]);
        SetFace(TabBtnImage[k], k == currentItemKind ? Yellow() : White());
    }
    // The number of shown rows can differ between draws, so a page index beyond the end falls back
    // to the last page.
    rowPage = std::clamp(rowPage, 0, RowPageCount() - 1);
    SetText(RowPageText, FormatWhole(static_cast<double>(rowPage + 1)) + " / " +
                             FormatWhole(static_cast<double>(RowPageCount())));
    for (int i = 0; i < kGradeCount; ++i) {
        const std::size_t g = static_cast<std::size_t>(i);
        const RowScreen& row = Rows[g];
        const bool owned = rowOwned[g];
        // A row's page follows from its grade, not from its position among the shown rows.
        Show(row.ItemFrame, itemFrameShown[g] && i / kRowsPerPage == rowPage);
        // A black tint turns the sprite of a grade not yet owned into a silhouette.
        SetImage(row.ItemImage, ItemSpriteName(currentItemKind, i), owned ? Color::White() : Color::Black());
        SetImageColor(row.ItemBgImage, owned ? gradeColor[g] : kGreyBg);
        SetText(row.GradeText, GradeText[g]);
        SetTextColor(row.GradeText, owned ? Color::White() : kGrey);
        SetText(row.InfoText, InfoText[g]);
        SetFittedText(row.NumText, NumText[g], kCountFontSize);
        SetText(row.EquipBtnText, EquipBtnText[g]);
        // Equipped is tested first, so yellow wins over the white of an owned row; red marks a row
        // that is not owned.
        SetFace(row.EquipBtnImage, i == currentEquipItem ? Yellow() : owned ? White() : Red());
        SetText(row.CombineBtnText, CombineBtnText[g]);
        SetFace(row.CombineBtnImage, combineReady[g] ? Green() : Red());
    }
}

}  // namespace edgeball
