/*
 * Maps operation names to callbacks, each tagged with the object that registered it. Call finds an
 * entry by name and UnregisterAll drops entries by owner, which must happen before an owner is
 * freed if its callbacks reach into it.
 */
#include "platform/runtime/Operations.h"

#include <spdlog/spdlog.h>

namespace edgeball {

void Operations::Register(const std::string& name, const void* owner, Fn fn) {
    // A replaced name passes to the new owner, so the previous owner's UnregisterAll leaves it
    // alone.
    table[name] = Entry{owner, std::move(fn)};
}

void Operations::UnregisterAll(const void* owner) {
    for (auto it = table.begin(); it != table.end();) {
        if (it->second.owner == owner) it = table.erase(it);
        else ++it;
    }
}

bool Operations::Call(const std::string& name, int argument, std::string_view caller) {
    auto it = table.find(name);
    if (it == table.end()) {
        if (unknownCalled.insert(name).second) {
            if (caller.empty()) spdlog::warn("call of unknown operation '{}'", name);
            else spdlog::warn("{} calls unknown operation '{}'", caller, name);
        }
        return false;
    }
    Fn fn = it->second.fn;  // the call may unregister its own owner
    fn(argument);
    return true;
}

std::vector<std::string> Operations::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : table) names.push_back(name);
    return names;
}

}  // namespace edgeball
