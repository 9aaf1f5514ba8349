/*
 * Reads text, sprite name and visibility from screen objects and writes colours for the dump,
 * answering a null node with an empty string or false.
 */
#include "platform/runtime/Contract.h"

#include <cmath>

#include "platform/runtime/Node.h"

namespace edgeball {

std::string DumpText(const Node* node) { return node != nullptr && node->text ? node->text->text : std::string(); }

std::string DumpSprite(const Node* node) {
    if (node == nullptr) return {};
    if (node->image) return node->image->sprite;
    // Reached only without an image: an image wins even when its sprite name is empty.
    if (node->sprite) return node->sprite->sprite;
    return {};
}

bool DumpShown(const Node* node) { return node != nullptr && node->activeSelf(); }

namespace contract_detail {

void WriteColor(FieldVisitor& out, const Color& colour) {
    // Rounds to nearest without clamping: 0.5 becomes 127.5 and is written as 128.
    auto byte = [](float v) { return static_cast<std::int64_t>(std::lround(v * 255.0f)); };
    out.BeginList();
    for (float channel : {colour.r, colour.g, colour.b, colour.a}) out.Int(byte(channel));
    out.EndList();
}

}  // namespace contract_detail

}  // namespace edgeball
