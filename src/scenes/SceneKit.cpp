#include "scenes/SceneKit.h"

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
    img.raycastTarget = true;
    return n;
}

Node& MakeButton(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size,
                 const std::string& operation, int argument, const std::string& label, Color color, int fontSize) {
    Node& n = MakePanel(world, parent, name, pos, size, color);
    UIButton& b = n.AddButton();
    b.onClick = operation;
    b.argument = argument;
    b.hasArgument = true;
    Node& text = MakeText(world, &n, name + "Text", {0, 0}, size, fontSize, Color::White());
    text.text->text = label;
    text.text->bold = true;
    return n;
}

Node* ButtonLabel(Node& button) { return button.Find(button.name + "Text"); }

}  // namespace edgeball
