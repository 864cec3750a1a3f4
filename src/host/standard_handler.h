// The standard exception handler around every operation the host calls: the message goes
// to the host's ReportError when the services object is set and is dropped otherwise, so no
// exception ever reaches the host.
#pragma once

#include <exception>
#include <utility>

namespace oriel {

// Hands the exception being handled to the host (call inside a catch block).
void HandleException(std::exception_ptr exception) noexcept;

template <class Operation> void Guarded(Operation&& operation) noexcept {
    try {
        std::forward<Operation>(operation)();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

template <class Result, class Operation>
Result Guarded(Result fallback, Operation&& operation) noexcept {
    try {
        return std::forward<Operation>(operation)();
    } catch (...) {
        HandleException(std::current_exception());
        return fallback;
    }
}

} // namespace oriel
