// What the termination procedure takes down: each modeless window and each loaded expert
// library adds its own step when it comes into being, at a stage its owner declares; the
// termination procedure names the order of the stages.
#pragma once

#include <functional>
#include <initializer_list>

namespace oriel {

// A stage of the termination, known by its address. Its owner defines it beside the steps
// it adds.
struct ShutdownStage {};

// Adds a step at stage.
void AtShutdown(const ShutdownStage& stage, std::function<void()> step);

// Runs every step once and forgets it: the stages in the order given, then any stage the
// order leaves out in the order of its first step; within a stage the last added first; each
// step inside its own standard handler so that a failure does not stop the rest.
void RunShutdownList(std::initializer_list<const ShutdownStage*> order);
// Forgets every step without running it.
void ForgetShutdownList();

} // namespace oriel
