#include "host/shutdown_list.h"

#include "host/standard_handler.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace oriel {

namespace {
struct StageSteps {
    const ShutdownStage* stage;
    std::vector<std::function<void()>> steps;
};
// In the order of each stage's first step.
using StepTable = std::vector<StageSteps>;

// Made by the first step added and freed when the list has run. A plain pointer, which has no
// destructor: the library's unload step may come after its static objects are gone.
StepTable* steps = nullptr;

StepTable& Steps() {
    if (!steps)
        steps = new StepTable;
    return *steps;
}

// The stages of order first, in that order; the rest after them.
std::size_t Rank(const ShutdownStage* stage, std::initializer_list<const ShutdownStage*> order) {
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), stage) - order.begin());
}

// The stage whose steps run next; null when no step is left.
StageSteps* NextStage(std::initializer_list<const ShutdownStage*> order) {
    StageSteps* next = nullptr;
    for (StageSteps& stage : *steps)
        if (!stage.steps.empty() && (!next || Rank(stage.stage, order) < Rank(next->stage, order)))
            next = &stage;
    return next;
}
} // namespace

void AtShutdown(const ShutdownStage& stage, std::function<void()> step) {
    StepTable& table = Steps();
    auto entry = std::find_if(table.begin(), table.end(),
                              [&stage](const StageSteps& entry) { return entry.stage == &stage; });
    if (entry == table.end())
        entry = table.insert(table.end(), {&stage, {}});
    entry->steps.push_back(std::move(step));
}

void RunShutdownList(std::initializer_list<const ShutdownStage*> order) {
    // Steps may add steps of their own; those run in this same pass.
    while (steps) {
        StageSteps* stage = NextStage(order);
        if (!stage)
            break;
        const std::function<void()> step = std::move(stage->steps.back());
        stage->steps.pop_back();
        Guarded(step);
    }
    delete std::exchange(steps, nullptr);
}

void ForgetShutdownList() {
    delete std::exchange(steps, nullptr);
}

} // namespace oriel
