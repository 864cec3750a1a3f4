// A peer program judges our output. Where it is missing the test is skipped, or fails when
// the environment has ORIEL_REQUIRE_PEERS=1 (scripts/test sets it, so the suite run there
// never passes without its peers). Used in a test body or SetUp, where a skip or a fatal
// failure ends the test:
//
//   ORIEL_REQUIRE_PEER("fpc", "fp-compiler");
//   ORIEL_REQUIRE_PEER("/usr/lib/wine/wrc", "wine64-tools");
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace oriel::test {

// Empty when the shell finds the program; otherwise what is missing and which Debian
// package brings it.
std::string MissingPeer(const std::string& program, const std::string& package);
// True when ORIEL_REQUIRE_PEERS=1: a missing peer is a failure, not a skip.
bool PeersRequired();

} // namespace oriel::test

#define ORIEL_REQUIRE_PEER(program, package)                                                       \
    if (const std::string oriel_missing_peer = ::oriel::test::MissingPeer(program, package);       \
        oriel_missing_peer.empty()) {                                                              \
    } else if (::oriel::test::PeersRequired())                                                     \
        GTEST_FAIL() << oriel_missing_peer << " (ORIEL_REQUIRE_PEERS=1)";                          \
    else                                                                                           \
        GTEST_SKIP() << oriel_missing_peer
