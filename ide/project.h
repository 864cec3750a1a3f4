// The open project: entry 0 is the project file; entries 1 to N are the units its uses
// clause names with a file; its forms are the .DFM files of the units that name a form.
// Any file that is not a Pascal project (.DPR) is a project of its own with no units.
#pragma once

#include "ide/project_source.h"

#include <string>
#include <vector>

namespace oriel::ide {

struct ProjectUnit {
    std::string name;     // as in the uses clause
    std::string path;     // full native path
    std::string formName; // empty when the unit names no form
};

class Project {
public:
    // path: the full native path of the project file; source: its text.
    Project(std::string path, std::string_view source);

    const std::string& Path() const { return path_; }
    std::string Directory() const;
    // True for a Pascal project (.DPR), whose uses clause lists its units.
    bool IsPascalProject() const { return pascal_; }

    // Entries 1 to UnitTotal(); entry 0 is the project file.
    int UnitTotal() const { return static_cast<int>(units_.size()); }
    std::string UnitPath(int index) const;
    const std::vector<ProjectUnit>& Units() const { return units_; }

    int FormTotal() const { return static_cast<int>(forms_.size()); }
    std::string FormPath(int index) const;

    // False when the uses clause is there but cannot be read to its end; the units and
    // forms are then those named before the fault.
    bool UsesClauseReadable() const { return usesClauseReadable_; }

    // Reads the units and forms again from a new text of the project file.
    void Reread(std::string_view source);

private:
    std::string path_;
    bool pascal_ = false;
    bool usesClauseReadable_ = true;
    std::vector<ProjectUnit> units_;
    std::vector<std::string> forms_;
};

// The full native path for a DOS or native file name (relative names from the current
// directory); empty when the name cannot be mapped.
std::string FullNativePath(std::string_view fileName);

// True when both names lead to the same file, existing or not.
bool SameFileName(std::string_view a, std::string_view b);

} // namespace oriel::ide
