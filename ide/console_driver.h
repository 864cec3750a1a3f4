// The driver while no one watches (the list mode, and loading before a script runs): a
// message goes to stderr and answers with its most careful button; dialogs, file and colour
// choices are cancelled.
#pragma once

#include "platform/console_driver.h"

#include <cstdio>

namespace oriel::ide {

class ConsoleDriver : public oriel::ConsoleDriver {
public:
    explicit ConsoleDriver(std::FILE* err) : err_(err) {}

private:
    // "ide: TEXT".
    void Say(const ShortString& text) override;

    std::FILE* err_;
};

} // namespace oriel::ide
