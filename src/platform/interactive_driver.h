// The interactive driver: real windows on Qt. Every program with a user interface calls
// UseInteractiveDriver once at start (the expert library does so when it is loaded); it also
// keeps the installed driver in a property of the Qt application object, so that the host and
// an expert library, each with its own copy of this code, use the same driver.
#pragma once

namespace oriel {

void UseInteractiveDriver();

} // namespace oriel
