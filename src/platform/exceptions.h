// The exception classes of the platform. Every exception carries only its message text.
#pragma once

#include <stdexcept>
#include <string>

namespace oriel {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// An input/output failure; Code is the DOS error code when there is one (0 otherwise),
// SystemError the system's error number (errno) when the system gave one (0 otherwise).
class EInOutError : public Exception {
public:
    // The DOS error code of a path on a drive that does not exist.
    static constexpr int InvalidDrive = 15;

    EInOutError(const std::string& message, int code = 0, int systemError = 0)
        : Exception(message), code_(code), systemError_(systemError) {}
    int Code() const { return code_; }
    int SystemError() const { return systemError_; }

private:
    int code_;
    int systemError_;
};

} // namespace oriel
