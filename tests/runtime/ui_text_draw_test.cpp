// A text with an outline is drawn as a ring of copies in the outline's colour, then the text
// itself on top, at its own place.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/World.h"

namespace edgeball {
namespace {

// Builds a fresh draw list and keeps its text commands in drawing order, so the last one returned
// is the one painted on top. They are copied out because the list ends with this function.
std::vector<DrawCommand> TextsDrawn(World& world) {
    DrawList list;
    world.BuildDrawList(list);
    std::vector<DrawCommand> texts;
    for (const DrawCommand& c : list.commands) {
        if (c.kind == DrawCommand::Kind::Text) texts.push_back(c);
    }
    return texts;
}

TEST(UiTextDraw, OutlineRingsTheTextAndTheTextComesLast) {
    World world{Services{}};
    Node& node = world.CreateUINode("Call", nullptr, {0, -640}, {1000, 160});
    UIText& text = node.AddText();
    text.text = "LOSE";
    text.fontSize = 110;
    text.color = Color::Hex(0xFFA000);

    ASSERT_EQ(TextsDrawn(world).size(), 1u) << "no outline: the text alone";

    text.outline = Color::Hex(0x14213D);
    const std::vector<DrawCommand> texts = TextsDrawn(world);
    // At least four copies besides the text itself.
    ASSERT_GT(texts.size(), 4u);
    const DrawCommand& top = texts.back();
    EXPECT_EQ(top.color, text.color) << "the text is drawn over its outline";
    bool left = false, right = false, above = false, below = false;
    // Stops before the last command, which is the text and not part of the rim.
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        const DrawCommand& c = texts[i];
        EXPECT_EQ(c.color, text.outline);
        EXPECT_EQ(c.text, "LOSE");
        EXPECT_EQ(c.fontSize, top.fontSize);
        const Vec2 off{c.rect.center.x - top.rect.center.x, c.rect.center.y - top.rect.center.y};
        // For font size 110 a copy may lie less than 11 units from the text.
        EXPECT_LT(std::hypot(off.x, off.y), 0.1f * 110) << "a rim, not a second title";
        // An offset has to exceed 1 unit to count for a side, and a diagonal copy counts for two.
        left |= off.x < -1, right |= off.x > 1, above |= off.y < -1, below |= off.y > 1;
    }
    EXPECT_TRUE(left && right && above && below) << "the rim goes all the way round";
}

}  // namespace
}  // namespace edgeball
