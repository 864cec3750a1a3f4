/*
 * Forks a child, joins its output to a pipe and lets the test read, signal and reap it. The
 * constructor opens all descriptors before the fork, and the child then sets up its own streams,
 * signals, limit and user before it executes the program. Read and Finish both gather output
 * through ReadSome into out_, which keeps everything since the start. A positive child_ means a
 * process not yet reaped, and a negative output_ means a closed pipe.
 */
#include "support/steered_child.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace oriel::test {

namespace {

constexpr long long TimeLimitMs = 120000;
constexpr int Nobody = 65534;
constexpr int HandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGPIPE, SIGBUS};

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SetAction(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// In the forked child: only calls that are safe between fork and exec.
[[noreturn]] void StartProgram(int program, char** argv, const char* directory, int input,
                               int output, const ChildSettings& settings) {
    // The copies made by dup2 do not carry O_CLOEXEC, so the standard streams survive the exec
    // while the originals close.
    if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 ||
        ::dup2(output, STDERR_FILENO) < 0 || ::chdir(directory) != 0)
        ::_exit(125);
    // An ignored signal stays ignored across exec, and so does the blocked mask below, so both are
    // reset lest the program inherit the test's.
    for (const int signal : HandledSignals)
        SetAction(signal, SIG_DFL);
    if (settings.fileSizeSignalIgnored)
        SetAction(SIGXFSZ, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit limit{settings.fileSizeLimit, settings.fileSizeLimit};
    if (settings.fileSizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        ::_exit(125);
    // The order matters: once setuid has given up root, the groups could no longer be changed.
    if (settings.asNobody &&
        (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
        ::_exit(126);
    ::fexecve(program, argv, environ);
    ::_exit(127);
}

} // namespace

SteeredChild::SteeredChild(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& directory, const ChildSettings& settings) {
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into words, which must stay unchanged until the fork; the null pointer
    // ends the list for exec.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const int executable = ::open(program.c_str(), O_PATH | O_CLOEXEC);
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    int pipe[2] = {-1, -1};
    if (executable < 0 || input < 0 || ::pipe2(pipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot prepare to start " << program;
    } else {
        child_ = ::fork();
        if (child_ == 0)
            StartProgram(executable, argv.data(), directory.c_str(), input, pipe[1], settings);
        if (child_ < 0)
            ADD_FAILURE() << "cannot start " << program;
        output_ = pipe[0];
    }
    // The parent must drop its write end, or the pipe would never report the end of output.
    // Descriptors that were not opened are still -1 and are skipped.
    for (const int descriptor : {executable, input, pipe[1]})
        if (descriptor >= 0)
            ::close(descriptor);
    if (child_ < 0 && output_ >= 0) {
        ::close(output_);
        output_ = -1;
    }
}

SteeredChild::~SteeredChild() {
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    CloseOutput();
}

bool SteeredChild::ReadSome(long long deadline) {
    if (output_ < 0)
        return false;
    pollfd ready{output_, POLLIN, 0};
    // A deadline already past returns here, because poll takes a negative timeout as waiting
    // without limit.
    const long long left = deadline - NowMs();
    if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0)
        return false;
    char buffer[65536];
    const ssize_t n = ::read(output_, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    out_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

const std::string& SteeredChild::Read(std::size_t count) {
    const long long deadline = NowMs() + TimeLimitMs;
    // Bytes read earlier count too: with 1500 already in out_, Read(1000) returns at once with all
    // 1500.
    while (out_.size() < count && ReadSome(deadline)) {
    }
    return out_;
}

void SteeredChild::CloseOutput() {
    if (output_ >= 0)
        ::close(output_);
    output_ = -1;
}

void SteeredChild::Signal(int signal) const {
    if (child_ > 0)
        ::kill(child_, signal);
}

ProgramRun SteeredChild::Finish() {
    ProgramRun run;
    if (child_ <= 0)
        return run;
    const long long deadline = NowMs() + TimeLimitMs;
    // The output is drained before the wait, since a program blocked on a full pipe could not
    // exit. Both loops share one deadline.
    while (ReadSome(deadline)) {
    }
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child_, &status, WNOHANG)) == 0 && NowMs() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // child_ keeps its value here, so the destructor still kills and reaps the program.
    if (ended != child_) {
        ADD_FAILURE() << "the program did not finish";
        return run;
    }
    // The process is reaped and its number may be reused, so neither Signal nor the destructor may
    // send to it again.
    child_ = -1;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = out_;
    return run;
}

} // namespace oriel::test
