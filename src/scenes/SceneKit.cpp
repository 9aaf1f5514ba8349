/*
 * Builds the nodes that scenes are put together from, each larger piece by way of a smaller one: a
 * button is a panel with a text child, an icon is a picture, and a picture is a panel that ignores
 * taps. Children of buttons and gauges are found again through names derived from the parent's, so
 * those names are part of the contract. Panel sheets join the panel switch when there is one.
 * Pop-ups are driven by an animator on a holder node, whose state is read each frame to show,
 * scale and fade the body.
 */
#include "scenes/SceneKit.h"

#include <algorithm>

#include "text/LanguageManager.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball {

Node& MakeText(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size, int fontSize, Color color,
               TextAlign align) {
    Node& n = world.CreateUINode(name, parent, pos, size);
    UIText& t = n.AddText();
    t.fontSize = fontSize;
    t.color = color;
    t.align = align;
    return n;
}

Node& MakePanel(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                ShapeKind shape) {
    Node& n = world.CreateUINode(name, parent, pos, size);
    UIImage& img = n.AddImage();
    img.color = color;
    img.shape = shape;
    // Panels take taps by default, so anything decorative placed over a button has to switch this
    // off.
    img.raycastTarget = true;
    return n;
}

void UsePanelFace(UIImage& image) {
    image.sprite = "PanelFace";
    // White leaves the picture untinted and replaces whatever colour the image had, so apply any
    // tint after this call.
    image.color = Color::White();
    image.shape = ShapeKind::RoundedRect;
}

Node& MakeSheetFace(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node& n = MakePanel(world, parent, name, pos, size, Color::White());
    UsePanelFace(*n.image);
    return n;
}

namespace {
// The grey-scale button face every button is drawn with, tinted with the button's colour.
const char* const kButtonFace = "BtnWhite";
}  // namespace

Node& MakeButton(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size,
                 const std::string& operation, int argument, const std::string& label, Color color, int fontSize) {
    Node& n = MakePanel(world, parent, name, pos, size, color);
    n.image->sprite = kButtonFace;
    UIButton& b = n.AddButton();
    b.onClick = operation;
    b.argument = argument;
    b.hasArgument = true;
    // The label is 12 narrower than the button, which keeps 6 clear on each side. Its name must
    // stay in step with ButtonLabel.
    Node& text = MakeText(world, &n, name + "Text", {0, 0}, {size.x - 12.0f, size.y}, fontSize, Color::White());
    text.text->text = label;
    text.text->bold = true;
    return n;
}

// Works from the button's current name, so renaming a button after it is built breaks the link to
// its label.
Node* ButtonLabel(Node& button) { return button.Find(button.name + "Text"); }

Node& MakeGauge(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size, Color fill, Color back) {
    Node& gauge = MakePanel(world, parent, name, pos, size, back);
    gauge.image->raycastTarget = false;
    Node& bar = MakePanel(world, &gauge, name + "Fill", {0, 0}, size, fill);
    bar.image->raycastTarget = false;
    // A new gauge reads empty until its owner sets the fill amount.
    bar.image->fillAmount = 0.0f;
    return gauge;
}

Node* GaugeFill(Node& gauge) { return gauge.Find(gauge.name + "Fill"); }

Node& MakeSheet(World& world, Node* parent, const std::string& name, const std::string& title) {
    Node& sheet = world.CreateUINode(name, parent, {0, 0}, layout::kPanelSheetSize);
    // With y pointing down, the top edge is at -425, which puts the title's centre at -370.
    const float top = -layout::kPanelSheetSize.y * 0.5f;
    Node& titleText = MakeText(world, &sheet, name + "Title", {0, top + 55.0f}, {760, 70}, 44, palette::kTitle);
    titleText.text->text = title;
    titleText.text->bold = true;
    sheet.SetActive(false);
    return sheet;
}

Node& MakePanelSheet(World& world, const std::string& name, int titleEntry, int panelNumber) {
    PanelOnOffManager* panels = PanelOnOffManager::instance;
    Node* area = panels != nullptr ? panels->PanelArea : nullptr;
    Node& sheet = MakeSheet(world, area, name, LocalText(titleEntry));
    // Covers both no panel switch and a switch without an area. The sheet then needs its own
    // position, order and backdrop, which the area would otherwise account for.
    if (area == nullptr) {
        sheet.localPosition = {0, layout::kPanelSheetY};
        sheet.uiOrder = layout::kLoneSheetOrder;
        UsePanelFace(sheet.AddImage());
    }
    // Depends only on the switch, not on its area, so a sheet standing alone is still registered
    // when a switch exists. The number is used as an index and must be a valid panel.
    if (panels != nullptr) panels->Panel[static_cast<std::size_t>(panelNumber)] = &sheet;
    return sheet;
}

Node& MakePicture(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                  ShapeKind shape) {
    Node& p = MakePanel(world, parent, name, pos, size, color, shape);
    p.image->raycastTarget = false;
    return p;
}

Node& MakeIcon(World& world, Node* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
               ShapeKind shape) {
    Node& p = MakePicture(world, parent, name, pos, size, Color::White(), shape);
    p.image->sprite = sprite;
    return p;
}

std::string Num(const std::string& name, int i) { return name + std::to_string(i); }

// The animator is given a pointer to the controller held in this object, so this object must stay
// alive and in place as long as the holder's animator uses it. The trigger also names the state
// and clip, so it must not be "Idle", which would replace the resting state.
PopUpAnimation::PopUpAnimation(World& w, Node& h, Node& b, const std::string& t, float s)
    : Behaviour(w, "PopUpAnimation"), holder(h), body(b), trigger(t), seconds(s) {
    controller.defaultState = "Idle";
    controller.states["Idle"] = AnimationClip{"Idle", 1.0f, true, {}, {}};
    controller.states[trigger] = AnimationClip{trigger, seconds, false, {}, {}};
    AnimatorTransition start{"Any", trigger, {{AnimatorCondition::Kind::Trigger, trigger}}, false, 1.0f, true};
    // This way back has no condition; it is taken once the clip has run its full length, which
    // ends the pop-up without outside help.
    AnimatorTransition end{trigger, "Idle", {}, true, 1.0f, false};
    controller.transitions = {start, end};
    Animator& animator = holder.AddAnimator();
    animator.controller = &controller;
    animator.Play("Idle");
    body.SetActive(false);
}

void PopUpAnimation::Update() {
    const Animator* animator = holder.animator.get();
    const bool playing = animator != nullptr && animator->CurrentClipName() == trigger;
    body.SetActive(playing);
    if (!playing) return;
    constexpr float kGrow = 0.12f;
    constexpr float kFade = 0.25f;
    const float t = animator->StateTime();
    const float grow = std::min(t / kGrow, 1.0f);
    // Grows from 0.8 to full size in 0.12 seconds: at 0.06 seconds grow is 0.5 and the scale 0.9.
    const float scale = 0.8f + 0.2f * grow;
    body.localScale = {scale, scale};
    // Stays at 1 until the last quarter second. A 2 second pop-up is at half strength at 1.875
    // seconds.
    const float alpha = std::clamp((seconds - t) / kFade, 0.0f, 1.0f);
    if (body.image) {
        // Taken once, while the colour is untouched; -1 marks it as not yet read. Reading it every
        // frame would multiply an already faded value again and darken the fade.
        if (bodyAlpha < 0.0f) bodyAlpha = body.image->color.a;
        body.image->color.a = bodyAlpha * alpha;
    }
    // Only texts directly under the body fade, and their alpha is overwritten, so a translucent
    // text colour does not survive the first pop-up.
    for (Node* child : body.children())
        if (child->text) child->text->color.a = alpha;
}

Node& MakePopUp(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& trigger,
                float seconds) {
    Node& holder = world.CreateUINode(name, parent, pos, size);
    // The body is a separate child because it gets switched off between pop-ups, while the holder
    // with the animator has to stay active to receive the next trigger.
    Node& body = world.CreateUINode(name + "Body", &holder, {0, 0}, size);
    world.Create<PopUpAnimation>(holder, body, trigger, seconds);
    return body;
}

}  // namespace edgeball
