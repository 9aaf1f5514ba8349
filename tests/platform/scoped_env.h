#pragma once
// Sets an environment variable (or removes it) for one test and puts it back afterwards.
#include <cstdlib>
#include <optional>
#include <string>

namespace edgeball {

class ScopedEnv {
public:
    ScopedEnv(const char* variable, const char* value) : name(variable) {
        if (const char* old = std::getenv(variable)) previous = old;
        if (value) setenv(variable, value, 1); else unsetenv(variable);
    }
    ~ScopedEnv() {
        if (previous) setenv(name, previous->c_str(), 1); else unsetenv(name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

}  // namespace edgeball
