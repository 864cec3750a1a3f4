// Environment variables set or removed for a test and given back their earlier values (or
// unset again) by Restore or the destructor. A change the system refuses fails the test.
//
//   oriel::test::EnvironmentOverride environment;
//   environment.Set("WINDIR", windows.Path());
//   environment.Unset("ORIEL_DRIVES");
#pragma once

#include <map>
#include <optional>
#include <string>

namespace oriel::test {

class EnvironmentOverride {
public:
    EnvironmentOverride() = default;
    ~EnvironmentOverride() { Restore(); }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

    void Set(const std::string& name, const std::string& value);
    void Unset(const std::string& name);
    void Restore();

private:
    void Remember(const std::string& name);

    std::map<std::string, std::optional<std::string>> earlier_; // none: was unset
};

} // namespace oriel::test
