#include "ide/console_driver.h"

namespace oriel::ide {

void ConsoleDriver::Say(const ShortString& text) {
    std::fprintf(err_, "ide: %s\n", text.Str().c_str());
}

} // namespace oriel::ide
