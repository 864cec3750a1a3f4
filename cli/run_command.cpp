/*
 * Forks, runs the program in the child and waits for it. The close-on-exec pipe tells the outcomes
 * apart: a successful exec closes it, so the parent reads end of file, while a failed step sends
 * its errno.
 */
#include "run_command.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace oriel {

CommandRun RunCommand(const std::vector<std::string>& arguments, const std::string& directory,
                      const std::string& outputFile) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The child tells the parent through this pipe why it could not run the program.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return {};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return {};
    }
    if (child == 0) {
        const int input = ::open("/dev/null", O_RDONLY);
        const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The output file is already open before chdir, so a relative outputFile is taken from the
        // caller's directory.
        if (input >= 0 && output >= 0 && ::chdir(directory.c_str()) == 0 && ::dup2(input, 0) >= 0 &&
            ::dup2(output, 1) >= 0 && ::dup2(output, 2) >= 0)
            ::execvp(argv[0], argv.data());
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int error = 0;
    ssize_t got;
    do
        got = ::read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A program may itself exit with 127, so a full errno in the pipe, not the status, means that
    // it never started.
    if (got == static_cast<ssize_t>(sizeof error))
        return {};
    return {true, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

} // namespace oriel
