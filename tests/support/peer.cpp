#include "support/peer.h"

#include "support/run_program.h"

#include <cstdlib>
#include <filesystem>

namespace oriel::test {

std::string MissingPeer(const std::string& program, const std::string& package) {
    if (HaveProgram(program))
        return std::string();
    return program + " (Debian " + package + ") is not installed";
}

std::string MissingBuild(const std::string& path) {
    if (std::filesystem::exists(path))
        return std::string();
    return path + " is not built";
}

bool PeersRequired() {
    const char* required = std::getenv("ORIEL_REQUIRE_PEERS");
    // Exactly "1" counts; unset, empty or "yes" all mean not required.
    return required && std::string(required) == "1";
}

} // namespace oriel::test
