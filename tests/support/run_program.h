// Runs another program, as a test judges it: its exit status, standard output and standard
// error, each caught whole. Standard input is empty. A program that cannot be started, or does
// not end within two minutes (it is killed then), fails the test.
//
//   const oriel::test::ProgramRun run =
//       oriel::test::RunProgram(ORIEL_BIN "/ide", {"--script", script}, work);
//   EXPECT_EQ(run.status, 0) << run.err;
//   const oriel::test::ProgramRun compiled = oriel::test::RunShell("fpc -v0 demo.pas 2>&1");
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace oriel::test {

struct ProgramRun {
    int status = -1; // the exit status; -1 when the program crashed or did not run
    std::string out;
    std::string err;
};

// Variables set in the program's environment, over the test's own; an empty value removes the
// name.
using EnvironmentChanges = std::vector<std::pair<std::string, std::string>>;

// Runs the program in directory (empty: the test's own working directory).
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory = "",
                      const EnvironmentChanges& environment = {});
// A command line run by /bin/sh -c (so quoting, redirection and ; are the shell's).
ProgramRun RunShell(const std::string& command, const std::string& directory = "",
                    const EnvironmentChanges& environment = {});

// The text as one word of a shell command line: in single quotes, a quote in it as '\''.
std::string ShellQuoted(const std::string& text);

// True when the shell finds the program (on PATH, or the path itself). A test that needs a
// peer program asks through ORIEL_REQUIRE_PEER (support/peer.h).
bool HaveProgram(const std::string& name);

} // namespace oriel::test
