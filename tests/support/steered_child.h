// A program run as a child that the test steers. Its standard output and error go into one
// pipe that the test reads only when it asks, so the program can be caught in the middle of
// its work (it has said so much, and it stops once the pipe is full) and signalled there, or
// left with no reader at all. Before the program starts, the signals a program may handle are
// set to their defaults (SIGXFSZ ignored if asked), a file-size limit is set if asked, and the
// child may become the unprivileged user nobody (the program is opened before, so its path
// need not be open to that user).
//
//   SteeredChild child(ORIEL_BIN "/resconv", {"big.res", "out.r32"}, work);
//   child.Read(1000);
//   child.Signal(SIGTERM);
//   const ProgramRun run = child.Finish(); // run.status == 128 + SIGTERM
#pragma once

#include "support/run_program.h"

#include <sys/resource.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace oriel::test {

struct ChildSettings {
    rlim_t fileSizeLimit = RLIM_INFINITY; // in bytes
    bool fileSizeSignalIgnored = false;   // a write beyond the limit fails with "File too large"
    bool asNobody = false;                // user and group 65534
};

class SteeredChild {
public:
    // Starts the program in directory; a child that cannot be started fails the test.
    SteeredChild(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& directory, const ChildSettings& settings = {});
    // A child still running is killed.
    ~SteeredChild();
    SteeredChild(const SteeredChild&) = delete;
    SteeredChild& operator=(const SteeredChild&) = delete;

    // Reads the output until at least count bytes have come since the start, or it ends.
    const std::string& Read(std::size_t count);
    // Closes the test's end of the pipe: the program's next write finds no reader.
    void CloseOutput();
    void Signal(int signal) const;
    // Reads the rest of the output and waits for the program (two minutes at most, then it is
    // killed and the test fails). status is the exit status, -1 when a signal ended the
    // program; out holds standard output and error as they came; err is empty.
    ProgramRun Finish();

private:
    // Reads once, waiting until the deadline; false at the end of the output or the deadline.
    bool ReadSome(long long deadline);

    pid_t child_ = -1;
    int output_ = -1;
    std::string out_;
};

} // namespace oriel::test
