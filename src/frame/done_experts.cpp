#include "frame/done_experts.h"

#include "host/shutdown_list.h"

namespace oriel {

void DoneExperts() {
    RunShutdownList();
}

} // namespace oriel
