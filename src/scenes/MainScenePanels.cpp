// Layout of the lobby panels. Each sheet is a UI root over the lower screen, drawn above
// the lobby HUD; its top-right corner stays free for the close button. Rows are built in
// code with shapes standing in for the art.
#include "scenes/MainScenePanels.h"

#include <string>

#include "equipment/ItemManager.h"
#include "progression/OpponentManager.h"
#include "progression/TrainingManager.h"
#include "scenes/SceneKit.h"
#include "ui/MatchDataManager.h"
#include "ui/MyInfoManager.h"
#include "ui/PanelKit.h"

namespace edgeball {

namespace {

const Color kSheet = Color::Hex(0x0B1622, 0.98f);
const Color kRow = Color::Hex(0x1C2B3D);
const Color kCover = Color::Hex(0x05090F, 0.9f);
const Color kInk = Color::Hex(0x14213D);
const Color kPaper = Color::Hex(0xF4F1EA);
const Color kGoldCoin = Color::Hex(0xFCA311);
constexpr int kSheetOrder = 40;

std::string Num(const char* name, int i) { return name + std::to_string(i); }

Node& Sheet(World& world, const std::string& name) {
    Node& sheet = MakePanel(world, nullptr, name, {0.0f, kPanelSheetY}, {kPanelSheetWidth, kPanelSheetHeight}, kSheet);
    sheet.uiOrder = kSheetOrder;
    sheet.SetActive(false);
    return sheet;
}

Node& Text(World& world, Node* parent, const std::string& name, Vec2 at, Vec2 size, int font,
           TextAlign align = TextAlign::Center) {
    return MakeText(world, parent, name, at, size, font, kPaper, align);
}

// A button on a light face: dark label.
Node& Button(World& world, Node* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& op,
             int argument, int font) {
    Node& b = MakeButton(world, parent, name, at, size, op, argument, "", panel::kBtnWhite.color, font);
    ButtonLabel(b)->text->color = kInk;
    return b;
}

Node& Picture(World& world, Node* parent, const std::string& name, Vec2 at, Vec2 size, Color color,
              ShapeKind shape = ShapeKind::RoundedRect) {
    Node& p = MakePanel(world, parent, name, at, size, color, shape);
    p.image->raycastTarget = false;
    return p;
}

// A lock cover over a row: it takes the taps meant for the row's buttons.
Node& Cover(World& world, Node* parent, const std::string& name, Vec2 size, Vec2 iconAt) {
    Node& cover = MakePanel(world, parent, name, {0, 0}, size, kCover);
    Node& icon = world.CreateUINode(name + "Icon", &cover, iconAt, {48, 60});
    Picture(world, &icon, name + "Shackle", {0, -12}, {34, 38}, kPaper, ShapeKind::Ellipse);
    Picture(world, &icon, name + "ShackleHole", {0, -10}, {18, 24}, kCover, ShapeKind::Ellipse);
    Picture(world, &icon, name + "Body", {0, 10}, {48, 38}, kPaper);
    return cover;
}

// ---- Training --------------------------------------------------------------------------
constexpr int kScreenOrder[] = {3, 1, 2, 4, 5, 0};   // the opening chain, top to bottom
constexpr float kTrainingRowPitch = 133.0f;
constexpr Vec2 kTrainingRow{1000, 124};
const Color kKindColor[] = {Color::Hex(0xE76F51), Color::Hex(0x2A9D8F), Color::Hex(0x8E7DBE),
                            Color::Hex(0x4EA8DE), Color::Hex(0xF4A261), Color::Hex(0xE63946)};

float TrainingRowY(int position) { return -368.0f + kTrainingRowPitch * static_cast<float>(position); }

void BuildTrainingRow(World& world, Node* sheet, TrainingManager& t, int k, float y) {
    Node& row = MakePanel(world, sheet, Num("TrainingRow", k), {0, y}, kTrainingRow, kRow);
    Picture(world, &row, Num("TrainingImage", k), {-445, 0}, {90, 90}, kKindColor[k], ShapeKind::Ellipse);
    t.NameText[k] = &Text(world, &row, Num("NameText", k), {-250, 0}, {290, 116}, 26, TextAlign::Left);
    t.ExpText[k] = &Text(world, &row, Num("ExpText", k), {60, -22}, {320, 64}, 24);
    Node& bar = world.CreateUINode(Num("ExpSlider", k), &row, {60, 36}, {320, 26});
    bar.AddSlider().fillColor = panel::kExpOriginalColor;
    t.ExpSlider[k] = &bar;
    Node& mode = Button(world, &row, Num("TrainingBtn", k), {370, -30}, {250, 54}, "TrainingManager.SelectTraining",
                        k, 24);
    t.BtnImage[k] = &mode;
    t.BtnText[k] = ButtonLabel(mode);
    Node& gold = Button(world, &row, Num("TrainingGoldBtn", k), {370, 30}, {250, 54},
                        "TrainingManager.PurchaseTraning1Btn", k, 26);
    gold.button->onDown = "TrainingManager.IsTrainBtnDownBtn";
    gold.button->onUp = "TrainingManager.IsTrainBtnUp";
    Node* price = ButtonLabel(gold);
    price->localPosition = {16, 0};
    price->size = {200, 54};
    Picture(world, &gold, Num("GoldCoin", k), {-100, 0}, {30, 30}, kGoldCoin, ShapeKind::Ellipse);
    t.TrainingGoldBtn[k] = &gold;
    t.Training1BtnImage[k] = &gold;
    t.Training1BtnCostText[k] = price;
    Node& cover = Cover(world, &row, Num("LockImage", k), kTrainingRow, {-445, 0});
    t.LockImage[k] = &cover;
    t.LockText[k] = &Text(world, &cover, Num("LockText", k), {40, 0}, {820, 100}, 32);
}

void BuildFreeTrainingRow(World& world, Node* sheet, TrainingManager& t, float y) {
    const int k = TrainingManager::kFreeTraining;
    Node& row = MakePanel(world, sheet, "FreeTrainingFrame", {0, y}, kTrainingRow, kRow);
    Picture(world, &row, "FreeTrainingImage", {-445, 0}, {90, 90}, kPaper, ShapeKind::Ellipse);
    t.NameText[k] = &Text(world, &row, Num("NameText", k), {-100, 0}, {590, 100}, 32, TextAlign::Left);
    Node& mode = Button(world, &row, Num("TrainingBtn", k), {370, 0}, {250, 64}, "TrainingManager.SelectTraining", k,
                        26);
    t.BtnImage[k] = &mode;
    t.BtnText[k] = ButtonLabel(mode);
    t.FreeTrainingFrame = &row;
}

void ExposeTraining(TrainingManager& t) {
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
    }
    t.Expose("FreeTrainingFrame", t.FreeTrainingFrame);
}

Node* BuildTrainingPanel(World& world) {
    TrainingManager* t = TrainingManager::instance;
    if (t == nullptr) return nullptr;
    Node& sheet = Sheet(world, "TrainingPanel");
    for (int position = 0; position < 6; ++position) {
        BuildTrainingRow(world, &sheet, *t, kScreenOrder[position], TrainingRowY(position));
    }
    BuildFreeTrainingRow(world, &sheet, *t, TrainingRowY(6));
    ExposeTraining(*t);
    t->Expose("TrainingPanel", &sheet);
    return &sheet;
}

// ---- Items -----------------------------------------------------------------------------
constexpr Vec2 kItemRow{1000, 160};

float ItemRowY(int slot) { return -330.0f + 170.0f * static_cast<float>(slot); }

void BuildItemRow(World& world, Node* sheet, ItemManager& items, int g) {
    ItemManager::RowScreen& r = items.Rows[static_cast<std::size_t>(g)];
    Node& row = MakePanel(world, sheet, Num("ItemFrame", g), {0, ItemRowY(g % ItemManager::kRowsPerPage)}, kItemRow,
                          kRow);
    r.ItemFrame = &row;
    r.ItemBgImage = &Picture(world, &row, Num("ItemBgImage", g), {-425, 0}, {130, 140}, panel::kGrey);
    r.ItemImage = &Picture(world, r.ItemBgImage, Num("ItemImage", g), {0, -14}, {92, 92}, Color::White(),
                           ShapeKind::Ellipse);
    r.GradeText = &Text(world, r.ItemBgImage, Num("GradeText", g), {0, 48}, {130, 40}, 30);
    r.GradeText->text->bold = true;
    r.InfoText = &Text(world, &row, Num("InfoText", g), {-95, 0}, {510, 150}, 23, TextAlign::Left);
    r.NumText = &Text(world, &row, Num("NumText", g), {225, 0}, {110, 60}, 30);
    Node& equip = Button(world, &row, Num("EquipBtn", g), {390, -38}, {200, 64}, "ItemManager.EquipItem", g, 28);
    r.EquipBtnImage = &equip;
    r.EquipBtnText = ButtonLabel(equip);
    Node& combine = Button(world, &row, Num("CombineBtn", g), {390, 38}, {200, 64}, "ItemManager.CombineItem", g, 28);
    combine.button->onDown = "ItemManager.IsBtnDownBtn";
    combine.button->onUp = "ItemManager.IsBtnUp";
    r.CombineBtnImage = &combine;
    r.CombineBtnText = ButtonLabel(combine);
    row.SetActive(false);
}

void BuildItemPager(World& world, Node* sheet, ItemManager& items) {
    ItemManager* owner = &items;
    Node& back = Button(world, sheet, "ItemPageBack", {-200, 475}, {120, 60}, "", 0, 36);
    ButtonLabel(back)->text->text = "<";
    back.button->clickHandler = [owner] { owner->rowPage = owner->rowPage > 0 ? owner->rowPage - 1 : 0; };
    Node& next = Button(world, sheet, "ItemPageNext", {200, 475}, {120, 60}, "", 0, 36);
    ButtonLabel(next)->text->text = ">";
    next.button->clickHandler = [owner] { owner->rowPage = owner->rowPage + 1; };  // the refresh clamps it
    items.RowPageText = &Text(world, sheet, "RowPageText", {0, 475}, {200, 60}, 32);
}

Node* BuildItemPanel(World& world) {
    ItemManager* items = ItemManager::instance;
    if (items == nullptr) return nullptr;
    Node& sheet = Sheet(world, "ItemPanel");
    for (int k = 0; k < ItemManager::kItemKindCount; ++k) {
        const float x = -410.0f + 215.0f * static_cast<float>(k);
        Node& tab = Button(world, &sheet, Num("ItemTabBtn", k), {x, -470}, {200, 70}, "ItemManager.TabChange", k, 28);
        items->TabBtnImage[k] = &tab;
        items->TabBtnLabel[k] = ButtonLabel(tab);
        items->Expose(Num("TabBtnText", k), items->TabBtnLabel[k]);
    }
    for (int g = 0; g < ItemManager::kGradeCount; ++g) {
        BuildItemRow(world, &sheet, *items, g);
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
constexpr Vec2 kSlot{500, 136};
const Color kStageColor[] = {Color::Hex(0x386641), Color::Hex(0x1D3557), Color::Hex(0x3A0CA3),
                             Color::Hex(0x9D0208), Color::Hex(0x0F4C5C), Color::Hex(0x7F5539)};

void BuildOpponentSlot(World& world, Node* sheet, OpponentManager& o, int b) {
    const Vec2 at{b % 2 == 0 ? -255.0f : 255.0f, -280.0f + 144.0f * static_cast<float>(b / 2)};
    OpponentManager::SlotScreen& s = o.Slots[static_cast<std::size_t>(b)];
    Node& slot = MakePanel(world, sheet, Num("OpponentSlot", b), at, kSlot, kRow);
    s.OpponentBgImage = &Picture(world, &slot, Num("OpponentBgImage", b), {-180, 0}, {120, 120}, kStageColor[0]);
    s.OpponentImage = &Picture(world, s.OpponentBgImage, Num("OpponentImage", b), {0, 0}, {96, 96},
                               Color::White(), ShapeKind::Ellipse);
    s.ClearImage = &Picture(world, &slot, Num("ClearImage", b), {-220, -44}, {36, 36}, panel::kGreen,
                            ShapeKind::Ellipse);
    s.InfoText = &Text(world, &slot, Num("InfoText", b), {60, -30}, {350, 60}, 28, TextAlign::Left);
    Node& btn = Button(world, &slot, Num("OpponentBtn", b), {150, 32}, {180, 56}, "OpponentManager.SelectOpponent",
                       b + 1, 26);
    s.Btn = &btn;
    s.BtnImage = &btn;
    s.BtnText = ButtonLabel(btn);
    s.LockImage = &Cover(world, &slot, Num("LockImage", b), kSlot, {0, 0});
    for (auto& [name, node] : {std::pair<const char*, Node*>{"InfoText", s.InfoText}, {"BtnText", s.BtnText},
                               {"LockImage", s.LockImage}, {"OpponentBtn", s.Btn}}) {
        o.Expose(Num(name, b), node);
    }
}

Node* BuildOpponentPanel(World& world) {
    OpponentManager* o = OpponentManager::instance;
    if (o == nullptr) return nullptr;
    Node& sheet = Sheet(world, "OpponentPanel");
    for (int t = 0; t < OpponentManager::kStageCount; ++t) {
        const Vec2 at{-370.0f + 280.0f * static_cast<float>(t % 3), t < 3 ? -468.0f : -394.0f};
        Node& tab = Button(world, &sheet, Num("StageTabBtn", t), at, {270, 66}, "OpponentManager.ChangeStage", t, 24);
        o->TabBtn[t] = &tab;
        o->TabBtnImage[t] = &tab;
        o->TabBtnText[t] = ButtonLabel(tab);
        o->Expose(Num("TabBtn", t), &tab);
        o->Expose(Num("TabText", t), o->TabBtnText[t]);
    }
    for (int b = 0; b < OpponentManager::kSlotsPerStage; ++b) BuildOpponentSlot(world, &sheet, *o, b);
    o->OpponentSubInfoTextObj = &Text(world, &sheet, "OpponentSubInfoText", {0, 432}, {1000, 100}, 26);
    o->Expose("OpponentSubInfoText", o->OpponentSubInfoTextObj);
    o->PanelRoot = &sheet;
    o->Expose("OpponentPanel", &sheet);
    return &sheet;
}

// ---- Player info -----------------------------------------------------------------------
void BuildInfoItem(World& world, Node* sheet, MyInfoManager& info, int i, float y) {
    Node& bg = Picture(world, sheet, Num("MyInfoItemBgImage", i), {-130, y}, {110, 120}, panel::kGrey);
    info.ItemBgImage[i] = &bg;
    info.ItemImage[i] = &Picture(world, &bg, Num("MyInfoItemImage", i), {0, -12}, {80, 80}, Color::White(),
                                 ShapeKind::Ellipse);
    info.ItemGradeText[i] = &Text(world, &bg, Num("ItemGradeText", i), {0, 40}, {110, 40}, 28);
    info.ItemGradeText[i]->text->bold = true;
}

void BuildInfoAbilities(World& world, Node* sheet, MyInfoManager& info) {
    for (int i = 0; i < 12; ++i) {
        const bool right = i >= 6;
        const float y = 122.0f + 68.0f * static_cast<float>(i % 6);
        const float x = right ? 260.0f : -260.0f;
        info.NameText[i] = &Text(world, sheet, Num("MyInfoNameText", i), {x - 120, y}, {260, 64}, 24, TextAlign::Left);
        info.AbilityText[i] = &Text(world, sheet, Num("AbilityText", i), {x + 130, y}, {230, 64}, 26, TextAlign::Right);
        info.Expose(Num("NameText", i), info.NameText[i]);
        info.Expose(Num("AbilityText", i), info.AbilityText[i]);
    }
}

Node* BuildInfoPanel(World& world, MainScenePanels& out) {
    MyInfoManager& info = world.Create<MyInfoManager>();
    Node& sheet = Sheet(world, "MyInfoPanel");
    info.FlagImage = &Picture(world, &sheet, "FlagImage", {-470, -470}, {72, 48}, kPaper, ShapeKind::Rect);
    info.PlayerNameText = &Text(world, &sheet, "PlayerNameText", {-170, -470}, {500, 64}, 40, TextAlign::Left);
    out.MyInfoDisplayPos = &world.CreateUINode("MyInfoDisplayPos", &sheet, {-360, -215}, {300, 400});
    BuildInfoItem(world, &sheet, info, 0, -365);
    info.RacketBuffText = &Text(world, &sheet, "RacketBuffText", {230, -365}, {560, 130}, 22, TextAlign::Left);
    BuildInfoItem(world, &sheet, info, 1, -225);
    info.CostumeBuffText = &Text(world, &sheet, "CostumeBuffText", {230, -225}, {560, 130}, 22, TextAlign::Left);
    info.CoachImage = &Picture(world, &sheet, "CoachImage", {-130, -95}, {110, 110}, kGoldCoin, ShapeKind::Ellipse);
    info.CoachBuffText = &Text(world, &sheet, "CoachBuffText", {230, -45}, {560, 220}, 20, TextAlign::Left);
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
Node* BuildChallengePanel(World& world, MainScenePanels& out) {
    MatchDataManager& data = world.Create<MatchDataManager>();
    Node& sheet = Sheet(world, "ChallengePanel");
    data.PlayerNameText = &Text(world, &sheet, "PlayerNameText", {-270, -460}, {440, 70}, 38);
    data.OpponentNameText = &Text(world, &sheet, "OpponentNameText", {220, -460}, {340, 70}, 38);
    data.OpponentImage = &Picture(world, &sheet, "OpponentImage", {440, -460}, {70, 70}, kPaper, ShapeKind::Ellipse);
    out.ChallengePlayerDisplayPos = &world.CreateUINode("ChallengePlayerDisplayPos", &sheet, {-260, -240}, {300, 340});
    out.ChallengeOpponentDisplayPos =
        &world.CreateUINode("ChallengeOpponentDisplayPos", &sheet, {260, -240}, {300, 340});
    for (int i = 0; i < MatchDataManager::kHitKinds; ++i) {
        const float y = -10.0f + 70.0f * static_cast<float>(i);
        Picture(world, &sheet, Num("CompareRow", i), {0, y}, {1020, 62}, kRow);
        data.PlayerHitNameText[i] = &Text(world, &sheet, Num("PlayerHitNameText", i), {-390, y}, {220, 60}, 28,
                                          TextAlign::Left);
        data.PlayerHitAbilityText[i] = &Text(world, &sheet, Num("PlayerHitAbilityText", i), {-160, y}, {240, 60},
                                             28, TextAlign::Right);
        data.OpponentHitAbilityText[i] = &Text(world, &sheet, Num("OpponentHitAbilityText", i), {160, y},
                                               {240, 60}, 28, TextAlign::Left);
        data.OpponentHitNameText[i] = &Text(world, &sheet, Num("OpponentHitNameText", i), {390, y}, {220, 60}, 28,
                                            TextAlign::Right);
        data.Expose(Num("PlayerHitAbilityText", i), data.PlayerHitAbilityText[i]);
        data.Expose(Num("OpponentHitAbilityText", i), data.OpponentHitAbilityText[i]);
    }
    data.Expose("OpponentNameText", data.OpponentNameText);
    data.Expose("ChallengePanel", &sheet);
    data.Panel = &sheet;
    return &sheet;
}

}  // namespace

MainScenePanels BuildPanels(World& world) {
    MainScenePanels out;
    out.myInfo = BuildInfoPanel(world, out);
    out.training = BuildTrainingPanel(world);
    out.opponents = BuildOpponentPanel(world);
    out.items = BuildItemPanel(world);
    out.challenge = BuildChallengePanel(world, out);
    return out;
}

}  // namespace edgeball
