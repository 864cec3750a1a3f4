// Errors in form text or form files that cannot be read.
#pragma once

#include "platform/exceptions.h"

#include <cstdint>
#include <string>

namespace oriel {

class EFormError : public Exception {
public:
    using Exception::Exception;
};

// A fault in form text, at a line and a column counted from 1.
class EFormSyntaxError : public EFormError {
public:
    EFormSyntaxError(int line, int column, const std::string& problem)
        : EFormError("Line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                     problem),
          line_(line), column_(column) {}
    int Line() const { return line_; }
    int Column() const { return column_; }

private:
    int line_;
    int column_;
};

// A fault in a form file, at a byte offset counted from 0.
class EFormFileError : public EFormError {
public:
    EFormFileError(std::int64_t offset, const std::string& problem)
        : EFormError("Offset " + std::to_string(offset) + ": " + problem), offset_(offset) {}
    std::int64_t Offset() const { return offset_; }

private:
    std::int64_t offset_;
};

} // namespace oriel
