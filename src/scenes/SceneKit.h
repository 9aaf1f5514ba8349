#pragma once
// Small builders for screen objects shared by the scenes: panels, texts, buttons.
#include <string>

#include "platform/runtime/World.h"

namespace edgeball {

// A plain UI text node.
Node& MakeText(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size, int fontSize,
               Color color = Color::White(), TextAlign align = TextAlign::Center);
// A filled panel (rounded by default).
Node& MakePanel(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                ShapeKind shape = ShapeKind::RoundedRect);
// A button with a label child named name + "Text"; clicking calls `operation` with `argument`.
Node& MakeButton(World& world, Node* parent, const std::string& name, Vec2 pos, Vec2 size,
                 const std::string& operation, int argument, const std::string& label, Color color,
                 int fontSize = 44);
// The label node of a button made by MakeButton.
Node* ButtonLabel(Node& button);

}  // namespace edgeball
