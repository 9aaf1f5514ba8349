/*
 * Collects the fields that behaviours, or a plain function, describe through visitor calls into
 * one JSON object. Field or Each picks the slot for the coming value, BeginList and EndList keep a
 * stack of open lists, and Put sends a value to the innermost of them or, with none open, to the
 * slot. Keys carry the type name when they come from the object list and stay bare when they come
 * from a function.
 */
#include "platform/automation/FieldsJson.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

namespace {

using nlohmann::json;

// Builds JSON from visitor calls: a field's value, or nested lists of values.
class JsonFieldWriter final : public FieldVisitor {
public:
    explicit JsonFieldWriter(json& fields) : root(fields) {}

    // Keys are "prefix.name" while a prefix is set.
    void SetPrefix(std::string_view prefix) { keyPrefix = prefix.empty() ? std::string() : std::string(prefix) + "."; }

    void Field(std::string_view name) override {
        open.clear();
        slot = &root[Key(name)];
    }
    void Each(std::string_view name) override {
        open.clear();
        json& list = root[Key(name)];
        // Objects of one type share a key, so an array already there is kept and extended, whereas
        // with Field the last object's value wins.
        if (!list.is_array()) list = json::array();
        // Holds the element's place until Put overwrites it; without a value it stays null.
        list.push_back(nullptr);
        slot = &list.back();
    }
    void Bool(bool value) override { Put(value); }
    void Int(std::int64_t value) override { Put(value); }
    void Number(double value) override { Put(value); }
    void Text(std::string_view value) override { Put(std::string(value)); }
    void BeginList() override { open.push_back(&Put(json::array())); }
    void EndList() override {
        if (!open.empty()) open.pop_back();
    }

private:
    std::string Key(std::string_view name) const { return keyPrefix + std::string(name); }

    // The value goes into the innermost open list, or is the field's value itself.
    json& Put(json value) {
        if (open.empty()) {
            *slot = std::move(value);
            return *slot;
        }
        // Only the innermost list grows, so an outer one is not reallocated while an inner one is
        // open and the pointers in open stay valid.
        open.back()->push_back(std::move(value));
        return open.back()->back();
    }

    json& root;
    std::string keyPrefix;
    json* slot = nullptr;
    std::vector<json*> open;   // lists being filled, innermost last
};

}  // namespace

json FieldsJson(const std::vector<std::unique_ptr<Behaviour>>& objects) {
    json fields = json::object();
    JsonFieldWriter writer(fields);
    for (const auto& object : objects) {
        if (object->dead) continue;
        writer.SetPrefix(object->typeName);
        object->DescribeFields(writer);
    }
    return fields;
}

json FieldsJson(const std::function<void(FieldVisitor&)>& write) {
    json fields = json::object();
    JsonFieldWriter writer(fields);
    if (write) write(writer);
    return fields;
}

}  // namespace edgeball
