#pragma once
// Small builders for screen objects shared by the scenes: panels, texts, buttons, gauges,
// pop-up animations, and the layout of the main screen's bands.
#include <memory>
#include <string>

#include "platform/runtime/Animator.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/World.h"

namespace edgeball {

// The bands of the main screen in UI pixels from the screen centre (y down). The bottom
// bands sit above the banner; without a banner they all move down by kBannerHeight.
namespace layout {
inline constexpr float kTop = -kScreenHeight * 0.5f;
inline constexpr float kBannerHeight = 150.0f;
inline constexpr float kBannerY = kScreenHeight * 0.5f - kBannerHeight * 0.5f;   // 885
inline constexpr float kTabRowY = 745.0f;          // the panel tabs
inline constexpr float kActionRowY = 620.0f;       // auto play, challenge / give up, double speed
inline constexpr float kRowHeight = 110.0f;
// Panel sheets: the lower screen above the action row.
inline constexpr Vec2 kPanelSheetSize{1040.0f, 850.0f};
inline constexpr float kPanelSheetY = 125.0f;
// A panel sheet alone on the screen (no panel switch) sits above the HUD.
inline constexpr int kLoneSheetOrder = 40;
}  // namespace layout

// The colours the panel sheets and dialogs share.
namespace palette {
inline constexpr Color kSheet = Color::Hex(0x101C2B, 0.97f);   // a sheet's own backdrop
inline constexpr Color kRow = Color::Hex(0x1C2B3D);
inline constexpr Color kInk = Color::Hex(0x14213D);            // dark text on light buttons
inline constexpr Color kPaper = Color::Hex(0xF4F1EA);          // light text
inline constexpr Color kMuted = Color::Hex(0xA9B4C2);
inline constexpr Color kTitle = Color::Hex(0xFCC419);
inline constexpr Color kGoldCoin = Color::Hex(0xFCA311);
inline constexpr Color kGem = Color::Hex(0x4CC9F0);
inline constexpr Color kRed = Color::Hex(0xC0392B);
inline constexpr Color kDialogDim = Color::Hex(0x000000, 0.6f);      // the screen behind a dialog
inline constexpr Color kDialogCard = Color::Hex(0x0B1622, 0.98f);
}  // namespace palette

// `name` followed by the number: Num("AdsRow", 3) is "AdsRow3".
std::string Num(const std::string& name, int i);

// A plain UI text node.
Node& MakeText(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size, int fontSize,
               Color color = Color::White(), TextAlign align = TextAlign::Center);
// A filled panel (rounded by default).
Node& MakePanel(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                ShapeKind shape = ShapeKind::RoundedRect);
// Dresses a sheet or dialog card in the panel face: a nine-slice picture in its own colours
// with a rim and a soft drop.
void UsePanelFace(UIImage& image);
// A panel drawn with the panel face.
Node& MakeSheetFace(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size);
// A button with a label child named name + "Text"; clicking calls `operation` with `argument`.
Node& MakeButton(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size,
                 const std::string& operation, int argument, const std::string& label, Color color,
                 int fontSize = 44);
// The label node of a button made by MakeButton.
Node* ButtonLabel(Node& button);

// A gauge: a back panel with a child fill named name + "Fill" whose fill amount shows
// value / maximum. Returns the back panel.
Node& MakeGauge(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size, Color fill,
                Color back = Color::Hex(0x000000, 0.55f));
Node* GaugeFill(Node& gauge);

// A panel sheet of the lower screen (kPanelSheetSize), hidden, with a title line at its top.
Node& MakeSheet(World& world, Node* parent, const std::string& name, const std::string& title);

// A lobby panel's sheet titled with text entry `titleEntry`: in the panel switch's PanelArea,
// stored as its Panel[panelNumber]; without a panel switch it stands alone on the screen
// with its own backdrop.
Node& MakePanelSheet(World& world, const std::string& name, int titleEntry, int panelNumber);

// A picture drawn in its own colours (untinted) that lets taps through; its shape stands in
// while the picture is missing.
Node& MakeIcon(World& world, Node* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
               ShapeKind shape = ShapeKind::Ellipse);

// A filled shape that lets taps through to what lies under it.
Node& MakePicture(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                  ShapeKind shape = ShapeKind::RoundedRect);

// A pop-up played by an animator trigger: the holder node carries the animator and stays
// active; its child `body` is shown while the trigger's state plays (`seconds` long), with
// a short grow at the start and a fade at the end. A trigger during the pop-up restarts it.
class PopUpAnimation : public Behaviour {
public:
    PopUpAnimation(World& world, Node& holder, Node& body, const std::string& trigger, float seconds);
    void Update() override;

    Node& holder;
    Node& body;
    std::string trigger;
    float seconds;

private:
    AnimatorController controller;
    float bodyAlpha = -1.0f;   // the body picture's own alpha, taken at the first pop-up
};

// Builds holder and body; returns the body (parent your content under it).
Node& MakePopUp(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& trigger,
                float seconds);

}  // namespace edgeball
