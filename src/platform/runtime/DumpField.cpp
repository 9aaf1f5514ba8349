/*
 * Turns a colour into a JSON list of four integers, and a screen object into its text, empty for a
 * null node.
 */
#include "platform/runtime/DumpField.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/runtime/Node.h"

namespace edgeball {

void to_json(nlohmann::json& j, const Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    j = nlohmann::json::array({byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
}

std::string DumpText(const Node* node) { return node != nullptr && node->text ? node->text->text : std::string(); }

}  // namespace edgeball
