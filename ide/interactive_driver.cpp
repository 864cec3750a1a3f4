/*
 * Makes itself the current driver when constructed and puts the previous one back when destroyed.
 */
#include "ide/interactive_driver.h"

namespace oriel::ide {

// Driver() has to be read before SetDriver, or platform_ would be this object and each forwarded
// call would come straight back. The members' order of declaration ensures it.
InteractiveDriver::InteractiveDriver(std::function<void(const ShortString&, int)> help)
    : platform_(Driver()), previous_(SetDriver(this)), help_(std::move(help)) {}

InteractiveDriver::~InteractiveDriver() {
    SetDriver(previous_);
}

} // namespace oriel::ide
