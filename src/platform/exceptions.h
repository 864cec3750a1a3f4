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

// An input/output failure; Code is the DOS error code when there is one (0 otherwise).
class EInOutError : public Exception {
public:
    EInOutError(const std::string& message, int code = 0) : Exception(message), code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

} // namespace oriel
