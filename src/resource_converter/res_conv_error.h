// The exception of the resource converter; it carries only its message text.
#pragma once

#include "platform/exceptions.h"

namespace oriel {

class EResConv : public Exception {
public:
    using Exception::Exception;
};

} // namespace oriel
