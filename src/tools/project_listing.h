// What the project information window shows: the units of the open project with the form
// file of each, as the host reports them.
#pragma once

#include "host/host_interface.h"

#include <array>

namespace oriel {

struct ProjectListing {
    static constexpr int Rows = 256; // row 0 is the header, rows 1 to 255 one entry each
    static constexpr int Columns = 2;

    std::array<std::array<ShortString, Columns>, Rows> cells;
    ShortString projectName;         // Label1: the file name of the project
    ShortString projectPath;         // Label2: its full path
    bool unitButtonsEnabled = false; // Expand and Reduce
};

// The listing as the host reports it now; services may be null (no host to ask).
ProjectListing ListProject(TIToolServices* services);

} // namespace oriel
