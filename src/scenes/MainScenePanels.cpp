// Layout of the lobby panels on the 1040 x 850 sheet of the panel area: a title line at the
// top (its right end holds the close button), the content below. Shapes stand in for art.
#include "scenes/MainScenePanels.h"

#include <string>

#include "equipment/ItemManager.h"
#include "progression/OpponentManager.h"
#include "progression/TrainingManager.h"
#include "scenes/SceneKit.h"
#include "text/LanguageManager.h"
#include "ui/MatchDataManager.h"
#include "ui/MyInfoManager.h"
#include "ui/PanelKit.h"
#include "ui/PanelNumber.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball {

namespace {

using namespace palette;
const Color kCover = Color::Hex(0x05090F, 0.9f);
// The tintable frame behind an item: the grade colour on its rim, a darker ground inside.
const char* const kItemFrame = "item_frame";
// The sheet's top edge is at -425, so the title line keeps the first 95 units.
constexpr float kContentTop = -330.0f;   // below the title line

// A panel's sheet, titled with its tab's text.
Node& Sheet(World& world, const std::string& name, int panel) { return MakePanelSheet(world, name, panel, panel); }

Node& Text(World& world, Node* parent, const std::string& name, Vec2 at, Vec2 size, int font,
           TextAlign align = TextAlign::Center) {
    return MakeText(world, parent, name, at, size, font, kPaper, align);
}

// A button on a light face: dark label.
Node& Button(World& world, Node* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& op,
             int argument, int font) {
    // The label starts empty and is recoloured after creation; callers fetch it again through
    // ButtonLabel when they need to place or store it.
    Node& b = MakeButton(world, parent, name, at, size, op, argument, "", panel::kBtnWhite.color, font);
    ButtonLabel(b)->text->color = kInk;
    return b;
}

// A lock cover over a row: it takes the taps meant for the row's buttons.
Node& Cover(World& world, Node* parent, const std::string& name, Vec2 size, Vec2 iconAt) {
    // The cover is centred on its row at the row's full size, so hiding this one node uncovers the
    // whole row. Both callers add it after the row's buttons; keep that order so that it lies over
    // them.
    Node& cover = MakePanel(world, parent, name, {0, 0}, size, kCover);
    MakeIcon(world, &cover, name + "Icon", "icon_lock", iconAt, {60, 60}, ShapeKind::RoundedRect);
    return cover;
}

// ---- Training --------------------------------------------------------------------------
constexpr int kScreenOrder[] = {3, 1, 2, 4, 5, 0};   // the opening chain, top to bottom
constexpr Vec2 kTrainingRow{1000, 100};
// Position 0 is centred at -270 and position 6 at 354. Rows are 100 high on a step of 104, which
// leaves 4 units between them and ends the seventh at 404, inside the sheet's lower edge at 425.
float TrainingRowY(int position) { return kContentTop + 60.0f + 104.0f * static_cast<float>(position); }

// The attack upgrade of a kind: its label on the left, the price of the next level after a coin.
void BuildAttackButton(World& world, Node& row, TrainingManager& t, int k, Vec2 at) {
    Node& attack = Button(world, &row, Num("AttackBtn", k), at, {344, 44}, "TrainingManager.PurchaseTraning1BtnX", k,
                          20);
    Node* label = ButtonLabel(attack);
    // Three parts share the 344-wide button: the label covers -164 to -14, the coin -14 to 14 and
    // the price 16 to 166.
    label->localPosition = {-89, 0};
    label->size = {150, 44};
    label->text->align = TextAlign::Left;
    MakeIcon(world, &attack, Num("AttackCoin", k), "icon_gold", {0, 0}, {28, 28});
    Node& price = Text(world, &attack, Num("AttackBtnCostText", k), {91, 0}, {150, 44}, 20, TextAlign::Left);
    price.text->color = kInk;
    t.AttackBtn[k] = &attack;
    t.AttackBtnText[k] = label;
    t.AttackBtnCostText[k] = &price;
}

// Builds one row for kind k at height y. k is the index into the manager's arrays and the argument
// of the row's buttons; the screen position is already folded into y, so the two numberings must
// not be mixed.
void BuildTrainingRow(World& world, Node* sheet, TrainingManager& t, int k, float y) {
    // Columns from the left: picture -490 to -414, name -404 to -114, middle -102 to 242, buttons
    // 250 to 500. Widening one means moving its neighbour.
    Node& row = MakePanel(world, sheet, Num("TrainingRow", k), {0, y}, kTrainingRow, kRow);
    MakeIcon(world, &row, Num("TrainingImage", k), Num("icon_training_", k), {-452, 0}, {76, 76});
    t.NameText[k] = &Text(world, &row, Num("NameText", k), {-259, 0}, {290, 96}, 22, TextAlign::Left);
    // The middle column: the bar with its numbers on it, the attack upgrade below.
    Node& bar = world.CreateUINode(Num("ExpSlider", k), &row, {70, -24}, {344, 40});
    bar.AddSlider().fillColor = panel::kExpOriginalColor;
    t.ExpSlider[k] = &bar;
    t.ExpText[k] = &Text(world, &bar, Num("ExpText", k), {0, 0}, {336, 40}, 20);
    t.ExpText[k]->text->bold = true;
    BuildAttackButton(world, row, t, k, {70, 24});
    Node& mode = Button(world, &row, Num("TrainingBtn", k), {375, -25}, {250, 46}, "TrainingManager.SelectTraining",
                        k, 22);
    t.BtnImage[k] = &mode;
    t.BtnText[k] = ButtonLabel(mode);
    Node& gold = Button(world, &row, Num("TrainingGoldBtn", k), {375, 25}, {250, 46},
                        "TrainingManager.PurchaseTraning1Btn", k, 24);
    // Press and release are reported apart from the click, which lets the manager tell a held
    // button from a tap.
    gold.button->onDown = "TrainingManager.IsTrainBtnDownBtn";
    gold.button->onUp = "TrainingManager.IsTrainBtnUp";
    Node* price = ButtonLabel(gold);
    price->localPosition = {18, 0};
    price->size = {200, 46};
    MakeIcon(world, &gold, Num("GoldCoin", k), "icon_gold", {-100, 0}, {32, 32});
    t.TrainingGoldBtn[k] = &gold;
    // Two fields share one node here: a tint set through Training1BtnImage shows on
    // TrainingGoldBtn, and deactivating either hides both.
    t.Training1BtnImage[k] = &gold;
    t.Training1BtnCostText[k] = price;
    // The padlock sits at the same x as the training picture it covers. The lock text below is a
    // child of the cover, so it appears and disappears with it.
    Node& cover = Cover(world, &row, Num("LockImage", k), kTrainingRow, {-452, 0});
    t.LockImage[k] = &cover;
    t.LockText[k] = &Text(world, &cover, Num("LockText", k), {40, 0}, {820, 90}, 30);
}

// The row for kFreeTraining has a name and one button, so it fills NameText, BtnImage and BtnText
// at that index and leaves the experience, price and lock arrays alone.
void BuildFreeTrainingRow(World& world, Node* sheet, TrainingManager& t, float y) {
    const int k = TrainingManager::kFreeTraining;
    Node& row = MakePanel(world, sheet, "FreeTrainingFrame", {0, y}, kTrainingRow, kRow);
    MakeIcon(world, &row, "FreeTrainingImage", "icon_ad", {-452, 0}, {76, 76});
    t.NameText[k] = &Text(world, &row, Num("NameText", k), {-100, 0}, {590, 90}, 30, TextAlign::Left);
    Node& mode = Button(world, &row, Num("TrainingBtn", k), {375, 0}, {250, 60}, "TrainingManager.SelectTraining", k,
                        24);
    t.BtnImage[k] = &mode;
    t.BtnText[k] = ButtonLabel(mode);
    t.FreeTrainingFrame = &row;
}

// Runs after all rows are built, because it passes on the pointers the builders stored.
void ExposeTraining(TrainingManager& t) {
    // The bound is inclusive: the free row has a name and a button, so its index belongs in this
    // loop.
    for (int k = 0; k <= TrainingManager::kFreeTraining; ++k) {
        t.Expose(Num("NameText", k), t.NameText[k]);
        t.Expose(Num("BtnText", k), t.BtnText[k]);
    }
    for (int k = 0; k < TrainingManager::kHitKindCount; ++k) {
        t.Expose(Num("ExpText", k), t.ExpText[k]);
        t.Expose(Num("ExpSlider", k), t.ExpSlider[k]);
        t.Expose(Num("TrainingGoldBtn", k), t.TrainingGoldBtn[k]);
        t.Expose(Num("Training1BtnCostText", k), t.Training1BtnCostText[k]);
        t.Expose(Num("LockImage", k), t.LockImage[k]);
        t.Expose(Num("LockText", k), t.LockText[k]);
        t.Expose(Num("AttackBtn", k), t.AttackBtn[k]);
        t.Expose(Num("AttackBtnCostText", k), t.AttackBtnCostText[k]);
    }
    t.Expose("FreeTrainingFrame", t.FreeTrainingFrame);
}

Node* BuildTrainingPanel(World& world) {
    TrainingManager* t = TrainingManager::instance;
    // Without its manager the panel is not built and the caller gets null, so TrainingManager has
    // to exist before BuildPanels runs.
    if (t == nullptr) return nullptr;
    Node& sheet = Sheet(world, "TrainingPanel", kTrainingPanel);
    // Position 0 takes kind 3 at y -270 and position 5 takes kind 0 at y 250. kScreenOrder names
    // each kind from 0 to 5 once; a repeated kind would overwrite the pointers of its first row
    // and leave another kind without one.
    for (int position = 0; position < 6; ++position) {
        BuildTrainingRow(world, &sheet, *t, kScreenOrder[position], TrainingRowY(position));
    }
    BuildFreeTrainingRow(world, &sheet, *t, TrainingRowY(6));
    ExposeTraining(*t);
    t->Expose("TrainingPanel", &sheet);
    return &sheet;
}

// ---- Items -----------------------------------------------------------------------------
constexpr Vec2 kItemRow{1000, 146};

// Slot 0 is centred at -180 and slot 1 at -28; a step of 152 over 146-high rows leaves 6 units
// between them.
float ItemRowY(int slot) { return -250.0f + 70.0f + 152.0f * static_cast<float>(slot); }

void BuildItemRow(World& world, Node* sheet, ItemManager& items, int g) {
    ItemManager::RowScreen& r = items.Rows[static_cast<std::size_t>(g)];
    // The remainder gives the place on the page, so rows of different pages share the same spot:
    // grade 0 and grade kRowsPerPage both land at -180. Rows therefore start hidden, and no more
    // than one page of them may be active at a time.
    Node& row = MakePanel(world, sheet, Num("ItemFrame", g), {0, ItemRowY(g % ItemManager::kRowsPerPage)}, kItemRow,
                          kRow);
    r.ItemFrame = &row;
    r.ItemBgImage = &MakePicture(world, &row, Num("ItemBgImage", g), {-430, 0}, {120, 134}, panel::kGreyBg);
    r.ItemBgImage->image->sprite = kItemFrame;
    r.ItemImage = &MakePicture(world, r.ItemBgImage, Num("ItemImage", g), {0, -16}, {88, 88}, Color::White(),
                           ShapeKind::Ellipse);
    r.GradeText = &Text(world, r.ItemBgImage, Num("GradeText", g), {0, 46}, {120, 40}, 28);
    r.GradeText->text->bold = true;
    r.InfoText = &Text(world, &row, Num("InfoText", g), {-110, 0}, {500, 140}, 22, TextAlign::Left);
    r.NumText = &Text(world, &row, Num("NumText", g), {215, 0}, {150, 60},
                     ItemManager::kCountFontSize);
    Node& equip = Button(world, &row, Num("EquipBtn", g), {392, -36}, {200, 62}, "ItemManager.EquipItem", g, 26);
    r.EquipBtnImage = &equip;
    r.EquipBtnText = ButtonLabel(equip);
    Node& combine = Button(world, &row, Num("CombineBtn", g), {392, 36}, {200, 62}, "ItemManager.CombineItem", g, 26);
    combine.button->onDown = "ItemManager.IsBtnDownBtn";
    combine.button->onUp = "ItemManager.IsBtnUp";
    r.CombineBtnImage = &combine;
    r.CombineBtnText = ButtonLabel(combine);
    row.SetActive(false);
}

void BuildItemPager(World& world, Node* sheet, ItemManager& items) {
    ItemManager* owner = &items;
    Node& back = Button(world, sheet, "ItemPageBack", {-200, 382}, {120, 46}, "", 0, 32);
    ButtonLabel(back)->text->text = "<";
    // Page 2 goes to 1 and page 0 stays at 0. The handler holds a raw pointer to the manager, so
    // the button must not be tapped after the manager is gone.
    back.button->clickHandler = [owner] { owner->rowPage = owner->rowPage > 0 ? owner->rowPage - 1 : 0; };
    Node& next = Button(world, sheet, "ItemPageNext", {200, 382}, {120, 46}, "", 0, 32);
    ButtonLabel(next)->text->text = ">";
    next.button->clickHandler = [owner] { owner->rowPage = owner->rowPage + 1; };  // the refresh clamps it
    items.RowPageText = &Text(world, sheet, "RowPageText", {0, 382}, {200, 46}, 28);
}

Node* BuildItemPanel(World& world) {
    ItemManager* items = ItemManager::instance;
    if (items == nullptr) return nullptr;
    Node& sheet = Sheet(world, "ItemPanel", kItemPanel);
    for (int k = 0; k < ItemManager::kItemKindCount; ++k) {
        const float x = -382.0f + 255.0f * static_cast<float>(k);
        Node& tab = Button(world, &sheet, Num("ItemTabBtn", k), {x, -291}, {240, 56}, "ItemManager.TabChange", k, 26);
        items->TabBtnImage[k] = &tab;
        items->TabBtnLabel[k] = ButtonLabel(tab);
        items->Expose(Num("TabBtnText", k), items->TabBtnLabel[k]);
    }
    for (int g = 0; g < ItemManager::kGradeCount; ++g) {
        BuildItemRow(world, &sheet, *items, g);
        // Read after BuildItemRow, which sets these pointers; exposing them earlier would hand
        // over the values from before the row existed.
        const ItemManager::RowScreen& r = items->Rows[static_cast<std::size_t>(g)];
        items->Expose(Num("ItemFrame", g), r.ItemFrame);
        items->Expose(Num("InfoText", g), r.InfoText);
        items->Expose(Num("NumText", g), r.NumText);
        items->Expose(Num("EquipBtnText", g), r.EquipBtnText);
    }
    BuildItemPager(world, &sheet, *items);
    items->Expose("RowPageText", items->RowPageText);
    items->Expose("ItemPanel", &sheet);
    return &sheet;
}

// ---- Opponents -------------------------------------------------------------------------
constexpr Vec2 kSlot{500, 112};

void BuildOpponentSlot(World& world, Node* sheet, OpponentManager& o, int b) {
    // Even slots go left and odd ones right, two to a row: slot 3 lands at x 255, y -79. The step
    // of 119 leaves 7 units between the 112-high slots.
    const Vec2 at{b % 2 == 0 ? -255.0f : 255.0f, -198.0f + 119.0f * static_cast<float>(b / 2)};
    OpponentManager::SlotScreen& s = o.Slots[static_cast<std::size_t>(b)];
    Node& slot = MakePanel(world, sheet, Num("OpponentSlot", b), at, kSlot, kRow);
    s.OpponentBgImage = &MakeIcon(world, &slot, Num("OpponentBgImage", b), "OpponentBgSprite_0", {-185, 0}, {104, 104},
                                  ShapeKind::RoundedRect);
    s.OpponentImage = &MakePicture(world, s.OpponentBgImage, Num("OpponentImage", b), {0, 0}, {84, 84},
                               Color::White(), ShapeKind::Ellipse);
    s.ClearImage = &MakeIcon(world, &slot, Num("ClearImage", b), "icon_clear", {-222, -40}, {40, 40});
    s.InfoText = &Text(world, &slot, Num("InfoText", b), {55, -26}, {350, 50}, 26, TextAlign::Left);
    // The operation counts opponents from 1 while slots and node names count from 0, so slot 0
    // sends 1; dropping the + 1 would shift every choice by one.
    Node& btn = Button(world, &slot, Num("OpponentBtn", b), {150, 28}, {180, 50}, "OpponentManager.SelectOpponent",
                       b + 1, 24);
    s.Btn = &btn;
    s.BtnImage = &btn;
    s.BtnText = ButtonLabel(btn);
    s.LockImage = &Cover(world, &slot, Num("LockImage", b), kSlot, {0, 0});
    // The first pair spells out its type so that the list's element type can be deduced; the bare
    // braces after it then convert to that pair.
    for (auto& [name, node] : {std::pair<const char*, Node*>{"InfoText", s.InfoText}, {"BtnText", s.BtnText},
                               {"LockImage", s.LockImage}, {"OpponentBtn", s.Btn}}) {
        o.Expose(Num(name, b), node);
    }
}

Node* BuildOpponentPanel(World& world) {
    OpponentManager* o = OpponentManager::instance;
    if (o == nullptr) return nullptr;
    Node& sheet = Sheet(world, "OpponentPanel", kOpponentPanel);
    for (int t = 0; t < OpponentManager::kStageCount; ++t) {
        // Stage 0 is centred at -425 and stage 1 at -255; tabs 162 wide leave 8 units between
        // them. Unlike the slots' argument, the one for a stage counts from 0.
        const Vec2 at{-425.0f + 170.0f * static_cast<float>(t), -292.0f};
        Node& tab = Button(world, &sheet, Num("StageTabBtn", t), at, {162, 60}, "OpponentManager.ChangeStage", t, 20);
        o->TabBtn[t] = &tab;
        o->TabBtnImage[t] = &tab;
        o->TabBtnText[t] = ButtonLabel(tab);
        o->Expose(Num("TabBtn", t), &tab);
        o->Expose(Num("TabText", t), o->TabBtnText[t]);
    }
    // One set of slots is built for all stages, so changing the stage has to refill these nodes
    // rather than show others.
    for (int b = 0; b < OpponentManager::kSlotsPerStage; ++b) BuildOpponentSlot(world, &sheet, *o, b);
    o->OpponentSubInfoTextObj = &Text(world, &sheet, "OpponentSubInfoText", {0, 380}, {1000, 60}, 22);
    o->Expose("OpponentSubInfoText", o->OpponentSubInfoTextObj);
    o->PanelRoot = &sheet;
    o->Expose("OpponentPanel", &sheet);
    return &sheet;
}

// ---- Player info -----------------------------------------------------------------------
void BuildInfoItem(World& world, Node* sheet, MyInfoManager& info, int i, float y) {
    // i is 0 for the item beside the racket text and 1 for the one beside the costume text, and
    // indexes ItemBgImage, ItemImage and ItemGradeText alike.
    Node& bg = MakePicture(world, sheet, Num("MyInfoItemBgImage", i), {-130, y}, {100, 112}, panel::kGreyBg);
    bg.image->sprite = kItemFrame;
    info.ItemBgImage[i] = &bg;
    info.ItemImage[i] = &MakePicture(world, &bg, Num("MyInfoItemImage", i), {0, -12}, {74, 74}, Color::White(),
                                 ShapeKind::Ellipse);
    info.ItemGradeText[i] = &Text(world, &bg, Num("ItemGradeText", i), {0, 38}, {100, 36}, 24);
    info.ItemGradeText[i]->text->bold = true;
}

void BuildInfoAbilities(World& world, Node* sheet, MyInfoManager& info) {
    for (int i = 0; i < 12; ++i) {
        // Entries 0 to 5 fill the left column and 6 to 11 the right: entry 7 has x 260, y 221. The
        // last line, at 377, ends at 397 on a sheet that reaches 425.
        const float y = 182.0f + 39.0f * static_cast<float>(i % 6);  // clear of the sheet's bottom rim
        const float x = i >= 6 ? 260.0f : -260.0f;
        info.NameText[i] = &Text(world, sheet, Num("MyInfoNameText", i), {x - 100, y}, {260, 40}, 20, TextAlign::Left);
        info.AbilityText[i] = &Text(world, sheet, Num("AbilityText", i), {x + 140, y}, {200, 40}, 20, TextAlign::Right);
        info.Expose(Num("NameText", i), info.NameText[i]);
        info.Expose(Num("AbilityText", i), info.AbilityText[i]);
    }
}

Node* BuildInfoPanel(World& world, MainScenePanels& out) {
    // This manager is created here, unlike those of training, items and opponents, which must
    // exist beforehand. Its instance is also what BuildPanels tests to see whether the panels were
    // built.
    MyInfoManager& info = world.Create<MyInfoManager>();
    Node& sheet = Sheet(world, "MyInfoPanel", kMyInfoPanel);
    info.FlagImage = &MakePicture(world, &sheet, "FlagImage", {-468, -295}, {56, 38}, Color::White(), ShapeKind::Rect);
    // The name ends before the racket's picture.
    info.PlayerNameText = &Text(world, &sheet, "PlayerNameText", {-310, -295}, {248, 60}, MyInfoManager::kNameFontSize,
                                TextAlign::Left);
    // An empty node that marks a place and size on the sheet; HandMarkersToPanelSwitch passes it
    // on later.
    out.MyInfoDisplayPos = &world.CreateUINode("MyInfoDisplayPos", &sheet, {-355, -110}, {180, 260});
    BuildInfoItem(world, &sheet, info, 0, -270);
    info.RacketBuffText = &Text(world, &sheet, "RacketBuffText", {220, -270}, {570, 118}, 20, TextAlign::Left);
    BuildInfoItem(world, &sheet, info, 1, -145);
    info.CostumeBuffText = &Text(world, &sheet, "CostumeBuffText", {220, -145}, {570, 118}, 20, TextAlign::Left);
    info.CoachImage = &MakePicture(world, &sheet, "CoachImage", {-130, -30}, {100, 100}, Color::White(), ShapeKind::Ellipse);
    info.CoachBuffText = &Text(world, &sheet, "CoachBuffText", {220, 38}, {570, 236}, 20, TextAlign::Left);
    BuildInfoAbilities(world, &sheet, info);
    for (auto& [name, node] : {std::pair<const char*, Node*>{"PlayerNameText", info.PlayerNameText},
                               {"RacketBuffText", info.RacketBuffText}, {"CostumeBuffText", info.CostumeBuffText},
                               {"CoachBuffText", info.CoachBuffText}, {"ItemGradeText0", info.ItemGradeText[0]},
                               {"ItemGradeText1", info.ItemGradeText[1]}, {"MyInfoPanel", &sheet}}) {
        info.Expose(name, node);
    }
    info.Panel = &sheet;
    return &sheet;
}

// ---- Challenge comparison --------------------------------------------------------------
// The challenge sheet sits on the challenge layer, with its own backdrop and the buttons
// that start the match or close it.
Node& ChallengeSheet(World& world) {
    PanelOnOffManager* panels = PanelOnOffManager::instance;
    // The layer is null when there is no panel switch or when the switch has no canvas; both lead
    // to the same stand-alone sheet, which then needs an order of its own.
    Node* layer = panels != nullptr ? panels->ChallengePanelCanvas : nullptr;
    Node& sheet = MakeSheet(world, layer, "ChallengePanel", LocalText(PanelOnOffManager::kChallengePanel));
    sheet.localPosition = {0, layer != nullptr ? 40.0f : layout::kPanelSheetY};
    if (layer == nullptr) sheet.uiOrder = layout::kLoneSheetOrder;
    UIImage& back = sheet.AddImage();
    UsePanelFace(back);
    // Makes the backdrop take the taps that miss the buttons, so they do not reach what lies under
    // the sheet.
    back.raycastTarget = true;
    if (panels != nullptr) panels->Panel[PanelOnOffManager::kChallengePanel] = &sheet;
    return sheet;
}

void BuildChallengeButtons(World& world, Node& sheet) {
    // The handlers run long after this function returns, so they keep a pointer to the world,
    // which must outlive the buttons.
    World* w = &world;
    Node& start = MakeButton(world, &sheet, "ChallengeStartBtn", {-150, 350}, {280, 96}, "", 0,
                             LocalText(PanelOnOffManager::kChallengePanel), kGoldCoin, 40);
    start.button->clickHandler = [w] {
        // The panels are closed before the fade is started; both operations are called by name at
        // the time of the tap.
        w->operations.Call("PanelOnOffManager.AllPanelOff");
        w->operations.Call("GameManager.FadeOut");
    };
    if (PanelOnOffManager* panels = PanelOnOffManager::instance) panels->ChallengeStartText = ButtonLabel(start);
    Node& close = MakeButton(world, &sheet, "ChallengeCloseBtn", {150, 350}, {280, 96}, "", 0, "X",
                             Color::Hex(0x3C4A5C), 40);
    close.button->clickHandler = [w] { w->operations.Call("PanelOnOffManager.AllPanelOff"); };
}

void BuildComparisonRow(World& world, Node& sheet, MatchDataManager& data, int i) {
    // Rows tight enough to leave the legend room of its own above the buttons.
    const float y = 6.0f + 44.0f * static_cast<float>(i);
    // The stripe is a sibling of the four texts, not their parent, so all five use sheet
    // coordinates; it is created first to lie behind them.
    MakePicture(world, &sheet, Num("CompareRow", i), {0, y}, {990, 40}, kRow);
    // The sides mirror each other: names cover 272 to 480 from the middle and values 30 to 270.
    // The values are aligned towards the middle, so the two numbers being compared face each
    // other.
    data.PlayerHitNameText[i] =
        &Text(world, &sheet, Num("PlayerHitNameText", i), {-376, y}, {208, 40}, 24, TextAlign::Left);
    data.PlayerHitAbilityText[i] =
        &Text(world, &sheet, Num("PlayerHitAbilityText", i), {-150, y}, {240, 40}, 24, TextAlign::Right);
    data.OpponentHitAbilityText[i] =
        &Text(world, &sheet, Num("OpponentHitAbilityText", i), {150, y}, {240, 40}, 24, TextAlign::Left);
    data.OpponentHitNameText[i] =
        &Text(world, &sheet, Num("OpponentHitNameText", i), {376, y}, {208, 40}, 24, TextAlign::Right);
    data.Expose(Num("PlayerHitAbilityText", i), data.PlayerHitAbilityText[i]);
    data.Expose(Num("OpponentHitAbilityText", i), data.OpponentHitAbilityText[i]);
}

Node* BuildChallengePanel(World& world, MainScenePanels& out) {
    MatchDataManager& data = world.Create<MatchDataManager>();
    Node& sheet = ChallengeSheet(world);
    data.PlayerNameText = &Text(world, &sheet, "PlayerNameText", {-290, -300}, {420, 56}, 30);
    data.OpponentNameText = &Text(world, &sheet, "OpponentNameText", {230, -300}, {360, 56}, 30);
    data.OpponentImage =
        &MakePicture(world, &sheet, "OpponentImage", {455, -300}, {60, 60}, Color::White(), ShapeKind::Ellipse);
    out.ChallengePlayerDisplayPos = &world.CreateUINode("ChallengePlayerDisplayPos", &sheet, {-260, -135}, {180, 260});
    out.ChallengeOpponentDisplayPos =
        &world.CreateUINode("ChallengeOpponentDisplayPos", &sheet, {260, -135}, {180, 260});
    for (int i = 0; i < MatchDataManager::kHitKinds; ++i) BuildComparisonRow(world, sheet, data, i);
    // The legend covers 257 to 287, between the rows and the buttons that start at 302. A sixth
    // row, centred at 226, ends at 246; a seventh would run into the legend.
    data.LegendText = &MakeText(world, &sheet, "ChallengeLegendText", {0, 272}, {1000, 30}, 20, Color::Hex(0xC9D1DB));
    BuildChallengeButtons(world, sheet);
    data.Expose("PlayerNameText", data.PlayerNameText);
    data.Expose("OpponentNameText", data.OpponentNameText);
    data.Expose("ChallengeLegendText", data.LegendText);
    data.Expose("ChallengePanel", &sheet);
    data.Panel = &sheet;
    return &sheet;
}

void HandMarkersToPanelSwitch(const MainScenePanels& out) {
    PanelOnOffManager* panels = PanelOnOffManager::instance;
    if (panels == nullptr) return;
    panels->MyInfoDisplayPos = out.MyInfoDisplayPos;
    panels->ChallengePlayerDisplayPos = out.ChallengePlayerDisplayPos;
    panels->ChallengeOpponentDisplayPos = out.ChallengeOpponentDisplayPos;
}

}  // namespace

// Builds the panels and returns their sheets and markers. A sheet whose manager is absent comes
// back as null, so callers must check training, opponents and items before use.
MainScenePanels BuildPanels(World& world) {
    MainScenePanels out;
    // MyInfoManager is created by the first panel builder, so its instance marks a scene already
    // built. A repeated call returns the default struct, not the earlier nodes.
    if (MyInfoManager::instance != nullptr) return out;   // the scene has its panels already
    out.myInfo = BuildInfoPanel(world, out);
    out.training = BuildTrainingPanel(world);
    out.opponents = BuildOpponentPanel(world);
    out.items = BuildItemPanel(world);
    out.challenge = BuildChallengePanel(world, out);
    // Comes after the info and challenge builders, which set the markers in out; any earlier it
    // would hand over unset ones.
    HandMarkersToPanelSwitch(out);
    return out;
}

}  // namespace edgeball
