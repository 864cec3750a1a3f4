/*
 * Runs a child process to its end through QProcess and then collects its output. RunShell goes
 * through RunProgram with /bin/sh as the program, while HaveProgram asks a shell through
 * std::system and needs only the exit status.
 */
#include "support/run_program.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>

namespace oriel::test {

namespace {

constexpr int TimeLimitMs = 120000;

// Changes apply in order, so the last entry for a name wins: {"A", "1"} followed by {"A", ""}
// leaves A unset.
QProcessEnvironment EnvironmentWith(const EnvironmentChanges& changes) {
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : changes) {
        if (value.empty())
            variables.remove(QString::fromStdString(name));
        else
            variables.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    return variables;
}

} // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, const EnvironmentChanges& environment) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    process.setProcessEnvironment(EnvironmentWith(environment));
    if (!directory.empty())
        process.setWorkingDirectory(QString::fromStdString(directory));
    // The null device gives end of file at once, so a program that reads input does not wait for
    // it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QString::fromStdString(program), list);
    ProgramRun run;
    if (!process.waitForFinished(TimeLimitMs)) {
        // The wait also fails when the program never started; the state tells that from a timeout,
        // where there is a process to kill.
        const bool running = process.state() != QProcess::NotRunning;
        ADD_FAILURE() << program << (running ? " did not finish" : " could not be started");
        if (running) {
            process.kill();
            // Lets the killed process end before the QProcess is destroyed.
            process.waitForFinished();
        }
        return run;
    }
    // The exit code means something only after a normal exit, so a crash gives -1.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

ProgramRun RunShell(const std::string& command, const std::string& directory,
                    const EnvironmentChanges& environment) {
    return RunProgram("/bin/sh", {"-c", command}, directory, environment);
}

std::string ShellQuoted(const std::string& text) {
    std::string word = "'";
    // A single quote cannot be escaped inside single quotes, so it closes the word, adds an
    // escaped quote and reopens: it's becomes 'it'\''s'.
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

bool HaveProgram(const std::string& name) {
    return std::system(("command -v " + ShellQuoted(name) + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace oriel::test
