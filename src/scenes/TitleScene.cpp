/*
 * Builds the title screen as a tree of nodes and hands those nodes to the title manager.
 * BuildTitleScene first makes sure that the profile and the text table exist, then keeps or
 * creates the manager, lays out the screen and calls BuildSignUpPanel for the form, which starts
 * hidden. Buttons name their operations as strings instead of calling the manager directly. The
 * manager's node pointers are filled before AttachScreen runs, and a kept manager is started again
 * last.
 */
#include "scenes/TitleScene.h"

#include "profile/DataCtrlObject.h"
#include "scenes/SceneKit.h"
#include "text/LanguageManager.h"
#include "text/LanguageObject.h"
#include "ui/MessageManager.h"
#include "ui/TitleManager.h"

namespace edgeball {

namespace {

constexpr int kNations = 12;
const Color kInk = Color::Hex(0x14213D);
const Color kAccent = Color::Hex(0xFCA311);
const Color kPaper = Color::Hex(0xF4F1EA);

void BuildSignUpPanel(World& world, Node& root, TitleManager& t) {
    Node& panel = MakePanel(world, &root, "UserNamePanel", {0, 80}, {960, 1280}, kPaper);
    t.UserNamePanel = &panel;
    t.InfoText01 = &MakeText(world, &panel, "InfoText01", {0, -560}, {880, 70}, 46, kInk);
    Node& field = world.CreateUINode("InputText", &panel, {0, -460}, {800, 100});
    field.AddInputField().characterLimit = 12;
    t.InputText = &field;
    t.InputInfoText = &MakeText(world, &panel, "InputInfoText", {0, -380}, {880, 50}, 30, Color::Hex(0x555555));
    t.InfoText02 = &MakeText(world, &panel, "InfoText02", {0, -300}, {880, 60}, 44, kInk);
    for (int i = 0; i < kNations; ++i) {
        // Four flags to a row, 220 apart and centred on x = 0; the rows lie at y = -192, -52 and
        // 88. For i = 5 this gives x = -110 and y = -52, and the button passes 6, because the
        // numbers handed to SelectNation start at 1.
        const float x = -330.0f + static_cast<float>(i % 4) * 220.0f;
        const float y = -192.0f + static_cast<float>(i / 4) * 140.0f;
        Node& flag = MakeButton(world, &panel, "Flag" + std::to_string(i + 1), {x, y}, {180, 120},
                                "TitleManager.SelectNation", i + 1, "", Color{0.5f, 0.5f, 0.5f, 1});
        flag.image->sprite = "flag_" + std::to_string(i + 1);
        // The chosen flag's ring and check badge; the grey of the others alone reads too faintly.
        Node& mark = MakeIcon(world, &flag, "FlagMark" + std::to_string(i + 1), "flag_mark", {0, 0}, {228, 168},
                              ShapeKind::RoundedRect);
        mark.SetActive(false);
        // The three lists grow together in each pass, so the entries added here all concern the
        // same flag.
        t.FlagImage.push_back(&flag);
        t.FlagMark.push_back(&mark);
        t.Flag.push_back("flag_" + std::to_string(i + 1));
    }
    t.InfoText03 = &MakeText(world, &panel, "InfoText03", {0, 190}, {880, 60}, 44, kInk);
    for (int kind = 0; kind < 2; ++kind) {
        const float x = kind == 0 ? -220.0f : 220.0f;
        Node& b = MakeButton(world, &panel, kind == 0 ? "TouchBtn" : "MouseBtn", {x, 300}, {380, 110},
                             "TitleManager.SelectTouchKind", kind, "", kInk);
        // The label starts clear of the mark at its left and takes two lines when it must.
        Node& label = MakeText(world, &b, kind == 0 ? "CheckText01" : "CheckText02", {30, 0}, {292, 100}, 32);
        // An empty ring marks the choice not taken; the filled mark covers it when chosen.
        Node& ring = MakePanel(world, &b, kind == 0 ? "CheckRing01" : "CheckRing02", {-150, 0}, {48, 48},
                               Color{0.62f, 0.66f, 0.75f, 1}, ShapeKind::Ellipse);
        // The ring spans x = -174 to -126 and the label begins at 30 - 146 = -116, so 10 units
        // stay free between them. Ring, hole and mark take no raycasts, which leaves a press on
        // them to the button.
        ring.image->raycastTarget = false;
        MakePanel(world, &ring, "Hole", {0, 0}, {36, 36}, kInk, ShapeKind::Ellipse).image->raycastTarget = false;
        // Shares the ring's centre. At 44 wide it hides the 36 wide hole and leaves 2 units of the
        // ring's edge showing.
        Node& check = MakePanel(world, &b, kind == 0 ? "Check01" : "Check02", {-150, 0}, {44, 44}, kAccent,
                                ShapeKind::Ellipse);
        check.image->raycastTarget = false;
        (kind == 0 ? t.CheckText01 : t.CheckText02) = &label;
        (kind == 0 ? t.Check01 : t.Check02) = &check;
    }
    Node& ok = MakeButton(world, &panel, "OkBtn", {0, 500}, {420, 130}, "TitleManager.OkBtn", 0, "OK", kAccent, 52);
    t.OkBtnText = ButtonLabel(ok);
    panel.SetActive(false);
}

}  // namespace

void BuildTitleScene(World& world) {
    // The profile, the text table and the title manager survive scene loads: a title loaded
    // again keeps them (the profile repeats its creation duties) and gives the manager its screen.
    if (DataCtrl::dataCtrl == nullptr) world.Create<DataCtrlObject>();
    else DataCtrl::dataCtrl->CreationDuties(world.device(), world.random);
    if (LanguageManager::languageManager == nullptr) world.Create<LanguageObject>();
    world.camera.background = Color::Hex(0x0E1A2B);

    // Read before Create, because the end of the function must still tell a kept manager from one
    // made here.
    TitleManager* survivor = TitleManager::instance;
    TitleManager& made = survivor != nullptr ? *survivor : world.Create<TitleManager>();
    Node& root = world.CreateUINode("TitleRoot", nullptr, {0, 0}, {kScreenWidth, kScreenHeight});
    MakeIcon(world, &root, "TitleBg", "TitleBg", {0, 0}, {kScreenWidth, kScreenHeight}, ShapeKind::Rect);
    Node& tapArea = world.CreateUINode("TitleTap", &root, {0, 0}, {kScreenWidth, kScreenHeight});
    UIButton& tap = tapArea.AddButton();
    tap.onClick = "TitleManager.ScreenClick";
    tap.belowAll = true;

    Node& picture = world.CreateUINode("TitleTextImage", &root, {0, -420}, {900, 360});
    picture.AddImage().sprite = "title_en";
    made.TitleTextImage = &picture;
    made.TitleText = &MakeText(world, &root, "TitleText", {0, -420}, {960, 200}, 110, kAccent);
    made.TitleText->text->bold = true;
    made.TouchText = &MakeText(world, &root, "TouchText", {0, 420}, {960, 90}, 52);
    made.VersionText = &MakeText(world, &root, "VersionText", {-380, 900}, {300, 50}, 30, Color::Hex(0xAAAAAA),
                                 TextAlign::Left);
    made.WarningText = &MakeText(world, &root, "WarningText", {0, 820}, {1000, 80}, 30, Color::Hex(0xAAAAAA));
    BuildSignUpPanel(world, root, made);

    Node& popup = MakePanel(world, nullptr, "MessagePopup", {0, -200}, {900, 180}, Color::Hex(0x000000, 0.8f));
    // The popup has no parent and so stands outside TitleRoot; it carries an order of its own.
    popup.uiOrder = 100;
    popup.image->raycastTarget = false;
    Node& popupText = MakeText(world, &popup, "MessageText", {0, 0}, {860, 160}, 44);
    popup.SetActive(false);
    MessageManager& messages = world.Create<MessageManager>(&popup, &popupText);

    // Every node pointer, the sign-up panel's included, is set by now. An earlier call would
    // attach a screen that is still partly unbuilt.
    made.AttachScreen(made);
    // Looks the manager up at each sound instead of capturing it, so a sound asked for while there
    // is no manager is dropped.
    messages.playSound = [](const std::string& clip) {
        if (TitleManager::instance) TitleManager::instance->PlayEfx(clip);
    };
    // Only a kept manager is restarted from here. The call goes through Invoke with zero delay,
    // after AttachScreen has been called for the new nodes.
    if (survivor != nullptr) survivor->Invoke("TitleRestart", 0.0f, [survivor] { survivor->Start(); });
}

}  // namespace edgeball
