// A peer program judges our output. Where it is missing the test is skipped, or fails when
// the environment has ORIEL_REQUIRE_PEERS=1 (scripts/test sets it, so the suite run there
// never passes without its peers). A program of this build that a test runs is required the
// same way. Used in a test body or SetUp, where a skip or a fatal failure ends the test:
//
//   ORIEL_REQUIRE_PEER("fpc", "fp-compiler");
//   ORIEL_REQUIRE_PEER("/usr/lib/wine/wrc", "wine64-tools");
//   ORIEL_REQUIRE_BUILT(std::string(ORIEL_BIN) + "/tessel");
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace oriel::test {

// Empty when the shell finds the program; otherwise what is missing and which Debian
// package brings it.
std::string MissingPeer(const std::string& program, const std::string& package);
// Empty when the file exists; otherwise that it is not built.
std::string MissingBuild(const std::string& path);
// True when ORIEL_REQUIRE_PEERS=1: a missing peer is a failure, not a skip.
bool PeersRequired();

} // namespace oriel::test

#define ORIEL_REQUIRE_PRESENT(missing)                                                             \
    if (const std::string oriel_missing_peer = (missing); oriel_missing_peer.empty()) {            \
    } else if (::oriel::test::PeersRequired())                                                     \
        GTEST_FAIL() << oriel_missing_peer << " (ORIEL_REQUIRE_PEERS=1)";                          \
    else                                                                                           \
        GTEST_SKIP() << oriel_missing_peer

#define ORIEL_REQUIRE_PEER(program, package)                                                       \
    ORIEL_REQUIRE_PRESENT(::oriel::test::MissingPeer(program, package))
#define ORIEL_REQUIRE_BUILT(path) ORIEL_REQUIRE_PRESENT(::oriel::test::MissingBuild(path))
