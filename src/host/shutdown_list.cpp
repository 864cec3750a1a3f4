#include "host/shutdown_list.h"

#include "host/standard_handler.h"

#include <map>
#include <utility>
#include <vector>

namespace oriel {

namespace {
using StepTable = std::map<ShutdownStage, std::vector<std::function<void()>>>;

// Made by the first step added and freed when the list has run. A plain pointer, which has no
// destructor: the library's unload step may come after its static objects are gone.
StepTable* steps = nullptr;

StepTable& Steps() {
    if (!steps)
        steps = new StepTable;
    return *steps;
}
} // namespace

void AtShutdown(ShutdownStage stage, std::function<void()> step) {
    Steps()[stage].push_back(std::move(step));
}

void RunShutdownList() {
    // Steps may add steps of their own; those run in this same pass.
    while (steps && !steps->empty()) {
        auto stage = steps->begin();
        if (stage->second.empty()) {
            steps->erase(stage);
            continue;
        }
        const std::function<void()> step = std::move(stage->second.back());
        stage->second.pop_back();
        Guarded(step);
    }
    delete std::exchange(steps, nullptr);
}

void ForgetShutdownList() {
    delete std::exchange(steps, nullptr);
}

} // namespace oriel
