#pragma once
// The registry of bindable operations: "Manager.Operation" names that controls and the
// automation script call with at most one integer.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace edgeball {

class Operations {
public:
    using Fn = std::function<void(int)>;

    // Registers (or replaces) an operation owned by `owner`.
    void Register(const std::string& name, const void* owner, Fn fn);
    void UnregisterAll(const void* owner);
    bool Has(const std::string& name) const { return table.count(name) > 0; }
    // Calls the operation; false if no live owner has registered it. An unknown name is
    // logged the first time it is called, with the caller when one is given.
    bool Call(const std::string& name, int argument = 0, std::string_view caller = {});
    std::vector<std::string> Names() const;
    // Names called while nothing answered them, each logged once.
    const std::set<std::string>& UnknownCalled() const { return unknownCalled; }

private:
    struct Entry { const void* owner; Fn fn; };
    std::map<std::string, Entry> table;
    std::set<std::string> unknownCalled;
};

}  // namespace edgeball
