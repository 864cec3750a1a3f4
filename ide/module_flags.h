// What the flags of AddNewModule mean to this IDE, bit by bit.
#pragma once

#include "host/host_interface.h"

#include <cstdint>

namespace oriel::ide {

enum ModuleFlag : std::uint16_t {
    // Name the unit in the project's uses clause (with its form, when it has one).
    mfAddToProject = 0x01,
    // Open the unit in an editor page and bring it to the front.
    mfShowInEditor = 0x02,
    // Have the project create the form at start-up: an Application.CreateForm statement in
    // the project's main block (only with a form).
    mfCreateFormAtStart = 0x04,
    // The unit's file is on disk already and the stream reads that file: it is kept as it
    // is and written from the stream only when it is missing.
    mfUnitOnDisk = 0x80,
};

// A generated unit with its form, created at start-up (the splash and table form experts).
static_assert(cmfUnitAndForm == (mfAddToProject | mfShowInEditor | mfCreateFormAtStart));
// A unit that the caller wrote itself, without a form (the header converter's form entry).
static_assert(cmfUnitOnly == (mfAddToProject | mfShowInEditor | mfUnitOnDisk));

} // namespace oriel::ide
