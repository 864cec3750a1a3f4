/*
 * Changes the process environment, keeping for each variable the value it had before the first
 * change so that Restore can write it back.
 */
#include "support/environment_override.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace oriel::test {

void EnvironmentOverride::Remember(const std::string& name) {
    // After Set("A", "1") and Set("A", "2") the map still holds what A was before both.
    if (earlier_.count(name))
        return;
    const char* earlier = std::getenv(name.c_str());
    earlier_[name] = earlier ? std::optional<std::string>(earlier) : std::nullopt;
}

void EnvironmentOverride::Set(const std::string& name, const std::string& value) {
    Remember(name);
    if (setenv(name.c_str(), value.c_str(), 1) != 0)
        ADD_FAILURE() << "cannot set " << name;
}

void EnvironmentOverride::Unset(const std::string& name) {
    Remember(name);
    if (unsetenv(name.c_str()) != 0)
        ADD_FAILURE() << "cannot unset " << name;
}

void EnvironmentOverride::Restore() {
    for (const auto& [name, earlier] : earlier_)
        if (earlier)
            setenv(name.c_str(), earlier->c_str(), 1);
        else
            unsetenv(name.c_str());
    // Emptying the map makes a second Restore, such as the destructor's after an explicit one, do
    // nothing.
    earlier_.clear();
}

} // namespace oriel::test
