#include "host/shutdown_list.h"

#include "host/standard_handler.h"

#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace oriel {

namespace {
// Never destroyed: the library's unload step may come after the static objects are gone.
std::map<ShutdownStage, std::vector<std::function<void()>>>& Steps() {
    static auto* steps = new std::map<ShutdownStage, std::vector<std::function<void()>>>;
    return *steps;
}
} // namespace

void AtShutdown(ShutdownStage stage, std::function<void()> step) {
    Steps()[stage].push_back(std::move(step));
}

void RunShutdownList() {
    // Steps may add steps of their own; those run in this same pass.
    while (!Steps().empty()) {
        auto stage = Steps().begin();
        if (stage->second.empty()) {
            Steps().erase(stage);
            continue;
        }
        const std::function<void()> step = std::move(stage->second.back());
        stage->second.pop_back();
        Guarded(step);
    }
}

} // namespace oriel
