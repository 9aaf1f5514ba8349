#pragma once
// What one frame draws, in logical screen pixels (1080 x 1920, origin top left, y down),
// back to front. The runtime fills it; a painter backend turns it into pixels.
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace edgeball {

enum class ShapeKind { Rect, Ellipse, RoundedRect };
enum class TextAlign { Left, Center, Right };

struct DrawCommand {
    enum class Kind { Sprite, Shape, Text, Line } kind = Kind::Shape;
    Rect rect;                  // destination in logical pixels
    float rotationDeg = 0.0f;   // clockwise, around the rect centre
    Color color;                // tint (sprites), fill (shapes), base colour (text)
    std::string sprite;         // Sprite: picture name under assets/art (without extension)
    bool flipX = false;
    ShapeKind shape = ShapeKind::Rect;  // Shape: also the fallback when a sprite has no picture
    float fillAmount = 1.0f;    // horizontal fill from the left, for sliders and gauges
    std::string text;           // Text: may hold <size=N> and <color=#RRGGBB> markup
    int fontSize = 40;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool wrap = true;           // Text: break lines at the rect's width (off for texts in the world)
    Vec2 lineTo;                // Line: from rect.center to lineTo
    float lineWidth = 2.0f;
};

struct DrawList {
    Color clearColor = Color::Black();
    std::vector<DrawCommand> commands;
    // Empties the list, keeping the commands' text buffers for the next frame's Add. They are
    // taken back first to last, so a frame like the last one finds each text already in a
    // buffer of its size.
    void Clear() {
        for (auto c = commands.rbegin(); c != commands.rend(); ++c)
            spare.push_back({std::move(c->text), std::move(c->sprite)});
        commands.clear();
    }
    // A command of that kind with default fields at the end, its texts in a cleared
    // command's buffers.
    DrawCommand& Add(DrawCommand::Kind kind) {
        if (commands.capacity() == 0) Reserve();
        DrawCommand& c = commands.emplace_back();
        c.kind = kind;
        if (!spare.empty()) {
            c.text = std::move(spare.back().text);
            c.text.clear();
            c.sprite = std::move(spare.back().sprite);
            c.sprite.clear();
            spare.pop_back();
        } else {
            // Buffers move from command to command between frames: each new one is made big
            // enough for most texts and names, so that a text landing in a buffer that held a
            // short one does not grow it.
            c.text.reserve(kTextReserve);
            c.sprite.reserve(kSpriteReserve);
        }
        return c;
    }
    // A busy frame's commands (a rally's particles come and go), reserved at once.
    static constexpr std::size_t kCommandsReserve = 1024;
    static constexpr std::size_t kTextReserve = 96;
    static constexpr std::size_t kSpriteReserve = 40;

private:
    // Room for a busy frame at once, each text buffer big enough for most texts and names.
    void Reserve() {
        commands.reserve(kCommandsReserve);
        spare.reserve(kCommandsReserve);
        spare.resize(kReadyBuffers);
        for (Buffers& b : spare) {
            b.text.reserve(kTextReserve);
            b.sprite.reserve(kSpriteReserve);
        }
    }
    static constexpr std::size_t kReadyBuffers = 512;
    struct Buffers {
        std::string text, sprite;
    };
    std::vector<Buffers> spare;
};

// Turns a draw list into pixels. SDL implements it for the window and for off-screen images.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void Paint(const DrawList& list) = 0;
    // Gets ready to draw what list holds (pictures, texts) without drawing it.
    virtual void Prepare(const DrawList&) {}
    // Writes the last painted frame as PNG; false if it could not.
    virtual bool SavePng(const std::string& path) = 0;
};

}  // namespace edgeball
