// Layout of the house advertisement (a card of the game's look over the whole screen: a
// court with its ball, the countdown and its bar, the close button), the house banner and
// the test store's dialog. Shapes stand in for art.
#include "scenes/MainSceneHouse.h"

#include "ads/HouseAdCard.h"
#include "ads/HouseBanner.h"
#include "equipment/TestStoreDialog.h"
#include "scenes/SceneKit.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

using namespace palette;

constexpr int kHouseAdOrder = 300;      // over everything, the fade included
// Also over the HUD's exit panel at 150, but under its fade at 200.
constexpr int kStoreDialogOrder = 160;  // over the panels and messages
const Color kCourtGreen = Color::Hex(0x2D6A4F);
const Color kTableBlue = Color::Hex(0x1D4E89);
const Color kLine = Color::Hex(0xF4F1EA);
const Color kBall = Color::Hex(0xFFD166);
const Color kBarFill = Color::Hex(0x3DDC84);

// The card's picture: a table seen from above with its net and a ball in flight.
void BuildCourtPicture(World& world, Node& card) {
    // The pieces are children of the court, so their positions count from its centre and the
    // picture moves as a whole.
    Node& court = MakePicture(world, &card, "HouseAdCourt", {0, -170}, {760, 470}, kCourtGreen);
    MakePicture(world, &court, "HouseAdTable", {0, 40}, {400, 350}, kTableBlue, ShapeKind::Rect);
    MakePicture(world, &court, "HouseAdCentreLine", {0, 40}, {6, 350}, kLine, ShapeKind::Rect);
    MakePicture(world, &court, "HouseAdNet", {0, 40}, {460, 12}, kLine, ShapeKind::Rect);
    // The shadow lies 22 to the right of the ball and 56 below it; that distance makes the ball
    // look airborne.
    MakePicture(world, &court, "HouseAdBallShadow", {118, 132}, {34, 20}, Color::Hex(0x000000, 0.35f),
                ShapeKind::Ellipse);
    MakePicture(world, &court, "HouseAdBall", {96, 76}, {44, 44}, kBall, ShapeKind::Ellipse);
    // The name ends at -139, just above the table's upper edge at -135.
    Node& name = MakeText(world, &court, "HouseAdGameName", {0, -182}, {700, 86}, 64, kTitle);
    name.text->text = "edgeball";
    name.text->bold = true;
}

// Title, countdown and the two lines are made without words; HouseAdCard gets pointers to them
// through its fields.
void BuildHouseAdCard(World& world) {
    HouseAdCard& ad = world.Create<HouseAdCard>();
    Node& root = MakePanel(world, nullptr, "HouseAdCard", {0, 0}, {kScreenWidth, kScreenHeight}, kDialogDim,
                           ShapeKind::Rect);
    root.uiOrder = kHouseAdOrder;
    Node& card = MakeSheetFace(world, &root, "HouseAdCardFace", {0, 0}, {900, 1240});
    ad.TitleText = &MakeText(world, &card, "HouseAdTitle", {0, -550}, {760, 70}, 36, kMuted);
    BuildCourtPicture(world, card);
    ad.CountdownText = &MakeText(world, &card, "HouseAdCountdown", {0, 160}, {300, 150}, 120, kPaper);
    ad.CountdownText->text->bold = true;
    Node& bar = MakeGauge(world, &card, "HouseAdBar", {0, 270}, {760, 34}, kBarFill);
    // The gauge's moving part and not its frame, so the countdown can change its length.
    ad.CountdownFill = GaugeFill(bar);
    ad.RewardLineText = &MakeText(world, &card, "HouseAdRewardLine", {0, 370}, {800, 110}, 38, kPaper);
    ad.CloseLineText = &MakeText(world, &card, "HouseAdCloseLine", {0, 490}, {800, 90}, 30, kMuted);
    // The tap calls a named operation and does not hide the card here. The button's outer edges
    // stay 12 inside the corner of the 900 x 1240 card.
    ad.CloseBtn = &MakeButton(world, &card, "HouseAdCloseBtn", {390, -560}, {96, 96},
                              "Implementation.CompleteRewardedVideo", 0, "X", kRed, 48);
    ad.Card = &root;
    // The first pair is spelled out because the compiler takes the type of the whole list from it.
    for (auto [name, node] : {std::pair<const char*, Node*>{"Card", &root}, {"CloseBtn", ad.CloseBtn},
                              {"CountdownText", ad.CountdownText}})
        ad.Expose(name, node);
    root.SetActive(false);
}

// The placeholder of the ad banner becomes the house banner: a tap opens the ad boosts.
void BuildHouseBanner(World& world) {
    UIManager* ui = UIManager::instance;
    // Without a HUD there is nothing to draw on, so the banner alone is skipped; the card and the
    // dialog are still built.
    if (ui == nullptr || ui->TempBanner == nullptr) return;
    Node& banner = *ui->TempBanner;
    // The HUD made this node as a plain panel, so it becomes a button by hand: operation,
    // argument, and the flag that the argument is to be passed.
    UIButton& tap = banner.AddButton();
    tap.onClick = "PanelOnOffManager.PanelOnOff";
    tap.argument = 7;
    tap.hasArgument = true;
    MakeIcon(world, &banner, "HouseBannerIcon", "icon_ad", {-462, 0}, {84, 84});
    HouseBanner& face = world.Create<HouseBanner>();
    // With a width of 920 around 40 the text begins at -420, exactly where the icon ends.
    face.BannerText = &MakeText(world, &banner, "HouseBannerText", {40, 0}, {920, 110}, 34, kPaper);
}

void BuildTestStoreDialog(World& world) {
    TestStoreDialog& store = world.Create<TestStoreDialog>();
    Node& root = MakePanel(world, nullptr, "TestStoreDialog", {0, 0}, {kScreenWidth, kScreenHeight}, kDialogDim,
                           ShapeKind::Rect);
    root.uiOrder = kStoreDialogOrder;
    Node& card = MakeSheetFace(world, &root, "TestStoreCard", {0, 0}, {900, 640});
    store.TitleText = &MakeText(world, &card, "TestStoreTitle", {0, -240}, {800, 80}, 52, kTitle);
    store.TitleText->text->bold = true;
    store.OfferText = &MakeText(world, &card, "TestStoreOffer", {0, -110}, {800, 130}, 38, kPaper);
    store.NoMoneyText = &MakeText(world, &card, "TestStoreNoMoney", {0, 30}, {800, 100}, 40, kGem);
    store.NoMoneyText->text->bold = true;
    // Buying and cancelling call the same operation, with 1 or 0 as the answer.
    Node& buy = MakeButton(world, &card, "TestStoreBuyBtn", {-200, 200}, {360, 120}, "TestStoreDialog.Confirm", 1, "",
                           kGoldCoin, 40);
    Node& cancel = MakeButton(world, &card, "TestStoreCancelBtn", {200, 200}, {360, 120}, "TestStoreDialog.Confirm", 0,
                              "", Color::Hex(0xF2F2F2), 40);
    // Both labels are fetched from buttons made without a caption and coloured dark below, because
    // the faces are light.
    store.BuyBtnText = ButtonLabel(buy);
    store.CancelBtnText = ButtonLabel(cancel);
    for (Node* label : {store.BuyBtnText, store.CancelBtnText}) label->text->color = kInk;
    store.Dialog = &root;
    for (auto [name, node] : {std::pair<const char*, Node*>{"Dialog", &root}, {"BuyBtn", &buy},
                              {"CancelBtn", &cancel}, {"OfferText", store.OfferText},
                              {"NoMoneyText", store.NoMoneyText}})
        store.Expose(name, node);
    root.SetActive(false);
}

}  // namespace

// HouseAdCard's instance stands for all three in this test, so they have to be built together.
void BuildHouseProviders(World& world) {
    if (HouseAdCard::instance != nullptr) return;
    BuildHouseAdCard(world);
    BuildHouseBanner(world);
    BuildTestStoreDialog(world);
}

}  // namespace edgeball
