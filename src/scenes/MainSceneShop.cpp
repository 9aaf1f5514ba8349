// Layout of the shop on the 1040 x 850 panel sheet: the warning line under the title, the
// package offer as a card on the left, the nine other rows on the right (gem-priced goods
// first, then the banner removal and the gem packs). Shapes stand in for art.
#include "scenes/MainSceneShop.h"

#include <string>

#include "equipment/ShopManager.h"
#include "scenes/SceneKit.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "ui/PanelKit.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball {

namespace {

using namespace palette;

// Both columns keep clear of the sheet's rim.
constexpr float kColumnX = 250.0f;
// Centred 250 from the middle and 484 wide, a column runs from 8 to 492. That leaves 16 between
// the two columns and 28 to the sheet's edge at 520.
constexpr Vec2 kRowSize{484, 72};
constexpr float kFirstRowY = -255.0f;
// A step of 77 over rows 72 high leaves gaps of 5. The ninth row is centred at -255 + 8 * 77 = 361
// and ends at 397, inside the sheet's lower edge at 425; a tenth would not fit.
constexpr float kRowStep = 77.0f;

// A buy button on a light face; the shop refresh gives it its face and label.
Node& BuyButton(World& world, Node* parent, ShopManager& shop, int row, Vec2 at, Vec2 size, const std::string& op,
                int argument, int font) {
    Node& b = MakeButton(world, parent, Num("ShopBtn", row), at, size, op, argument, "", panel::kBtnWhite.color, font);
    // The label is found by the button's name, so it must be fetched from the finished button.
    // MakeButton writes white text, which would vanish on this white face, hence the dark ink.
    Node* label = ButtonLabel(b);
    label->text->color = kInk;
    shop.BtnImage[static_cast<std::size_t>(row)] = &b;
    shop.BtnText[static_cast<std::size_t>(row)] = label;
    return b;
}

// Centred at 52 and 690 high, the card reaches from -293 to 397, so its lower edge lines up with
// that of the last row on the right.
void BuildPackageCard(World& world, Node& sheet, ShopManager& shop) {
    Node& card = MakePanel(world, &sheet, "PackageCard", {-kColumnX, 52}, {484, 690}, kRow);
    shop.PackageNameText = &MakeText(world, &card, "PackageNameText", {0, -308}, {456, 54}, 34, kGoldCoin);
    shop.PackageNameText->text->bold = true;
    shop.CoachItemImage =
        &MakePicture(world, &card, "CoachItemImage", {0, -214}, {120, 120}, Color::White(), ShapeKind::Ellipse);
    shop.InfoText[ShopManager::kPackageRow] =
        &MakeText(world, &card, Num("InfoText", ShopManager::kPackageRow), {0, 30}, {456, 360}, 24, kPaper,
                  TextAlign::Left);
    BuyButton(world, &card, shop, ShopManager::kPackageRow, {0, 276}, {300, 84}, "ShopManager.BuyOffer",
              ShopManager::kPackageRow, 32);
}

struct RowLook {
    int row;
    const char* icon;
    const char* op;
    int argument;
};

// The slot sets only the height on the sheet, while look.row names the nodes and picks the
// ShopManager entries. Rows can therefore be reordered on screen without changing which entry they
// fill.
void BuildRow(World& world, Node& sheet, ShopManager& shop, const RowLook& look, int slot) {
    const float y = kFirstRowY + kRowStep * static_cast<float>(slot);
    Node& row = MakePanel(world, &sheet, Num("ShopRow", look.row), {kColumnX, y}, kRowSize, kRow);
    MakeIcon(world, &row, Num("ShopIcon", look.row), look.icon, {-210, 0}, {52, 52});
    shop.InfoText[static_cast<std::size_t>(look.row)] =
        &MakeText(world, &row, Num("InfoText", look.row), {-44, 0}, {272, 72}, 20, kPaper, TextAlign::Left);
    BuyButton(world, &row, shop, look.row, {166, 0}, {140, 56}, look.op, look.argument, 24);
}

void BuildRows(World& world, Node& sheet, ShopManager& shop) {
    using S = ShopManager;
    // Array order is screen order from the top. BuyOffer gets the row number as its argument, so
    // those two columns must agree; the recovery item rows share one operation and differ by
    // argument 1 or 2.
    const RowLook rows[] = {
        {S::kGoldRow, "icon_gold", "ShopManager.PurchaseGold", 0},
        {S::kHpItemRow, "icon_hp", "ShopManager.PurchaseRecoveryItem", 1},
        {S::kMentalItemRow, "icon_mental", "ShopManager.PurchaseRecoveryItem", 2},
        {S::kBannerRow, "icon_ad", "ShopManager.BuyOffer", S::kBannerRow},
        {S::kGem100Row, "icon_gem", "ShopManager.BuyOffer", S::kGem100Row},
        {S::kGem500Row, "icon_gem", "ShopManager.BuyOffer", S::kGem500Row},
        {S::kGem1000Row, "icon_gem", "ShopManager.BuyOffer", S::kGem1000Row},
        {S::kGem5000Row, "icon_gem", "ShopManager.BuyOffer", S::kGem5000Row},
        {S::kGem10000Row, "icon_gem", "ShopManager.BuyOffer", S::kGem10000Row},
    };
    int slot = 0;
    for (const RowLook& look : rows) BuildRow(world, sheet, shop, look, slot++);
}

}  // namespace

void BuildShop(World& world) {
    if (ShopManager::instance != nullptr) return;
    ShopManager& shop = world.Create<ShopManager>();
    Node& sheet = MakePanelSheet(world, "ShopPanel", entry::kShopTitle, ShopManager::kShopPanel);
    shop.ShopPanel = &sheet;
    shop.WarningText = &MakeText(world, &sheet, "WarningText", {0, -322}, {1000, 36}, 20, kMuted);
    BuildPackageCard(world, sheet, shop);
    BuildRows(world, sheet, shop);
    // This button is looked up by name, not built here, so it has to exist before this call.
    shop.AutoBtn = world.FindNode("AutoBtn");
}

}  // namespace edgeball
