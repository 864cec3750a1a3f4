#include "support/environment_override.h"

#include <cstdlib>

namespace oriel::test {

void EnvironmentOverride::Set(const std::string& name, const std::string& value) {
    if (!earlier_.count(name)) {
        const char* earlier = std::getenv(name.c_str());
        earlier_[name] = earlier ? std::optional<std::string>(earlier) : std::nullopt;
    }
    setenv(name.c_str(), value.c_str(), 1);
}

void EnvironmentOverride::Restore() {
    for (const auto& [name, earlier] : earlier_)
        if (earlier)
            setenv(name.c_str(), earlier->c_str(), 1);
        else
            unsetenv(name.c_str());
    earlier_.clear();
}

} // namespace oriel::test
