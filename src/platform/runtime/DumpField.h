#pragma once
// One spelling per dumped field: the dump key "Type.member" is made from the member's own
// name, so a renamed member renames its key and a misspelt one fails to build.
#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/runtime/Math.h"

namespace edgeball {

class Node;

// A colour in the dump: [r, g, b, a] out of 255.
void to_json(nlohmann::json& j, const Color& c);
// The text a screen object shows ("" for none).
std::string DumpText(const Node* node);
template <std::size_t N>
std::vector<std::string> DumpText(const std::array<Node*, N>& nodes) {
    std::vector<std::string> texts;
    for (const Node* node : nodes) texts.push_back(DumpText(node));
    return texts;
}

}  // namespace edgeball

#define EDGEBALL_DUMP_KEY_CHECK(Type) \
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(*this)>, Type>, "dump key names another class")

// Inside Type::DumpFields(json& fields) const: fields["Type.member"] = member.
#define EDGEBALL_DUMP(fields, Type, member)       \
    do {                                          \
        EDGEBALL_DUMP_KEY_CHECK(Type);            \
        (fields)[#Type "." #member] = this->member; \
    } while (false)

// The same for a member shown through a reader, e.g. the text of a screen object.
#define EDGEBALL_DUMP_AS(fields, Type, member, reader)      \
    do {                                                    \
        EDGEBALL_DUMP_KEY_CHECK(Type);                      \
        (fields)[#Type "." #member] = reader(this->member); \
    } while (false)

// For a class with many live objects: each appends its value, so "Type.member" lists them
// in creation order.
#define EDGEBALL_DUMP_EACH(fields, Type, member)              \
    do {                                                      \
        EDGEBALL_DUMP_KEY_CHECK(Type);                        \
        (fields)[#Type "." #member].push_back(this->member);  \
    } while (false)
