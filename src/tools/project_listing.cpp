#include "tools/project_listing.h"

#include "platform/dos_path.h"

namespace oriel {

namespace {

// The file name part, its letters a to z upper-cased.
ShortString UpperFileName(const ShortString& path) {
    return UpperCase(ExtractFileName(path));
}

// The first form whose file name is the unit's with ".DFM" for its extension; empty when
// no form matches.
ShortString FormOf(TIToolServices& services, const ShortString& unit, int formTotal) {
    const ShortString wanted = ChangeFileExt(unit, ".DFM");
    for (int j = 0; j < formTotal; ++j) {
        const ShortString form = UpperFileName(services.FormPath(static_cast<std::int16_t>(j)));
        if (form == wanted)
            return form;
    }
    return {};
}

} // namespace

ProjectListing ListProject(TIToolServices* services) {
    ProjectListing listing;
    auto& cells = listing.cells;

    cells[0][0] = "units: 0";
    cells[0][1] = "forms: 0";

    int formTotal = 0;
    int unitTotal = 0;
    ShortString project = "no ToolServices available";
    if (services) {
        formTotal = services->FormTotal();
        unitTotal = services->UnitTotal();
        project = services->ProjectPath();
    }

    listing.unitButtonsEnabled = unitTotal > 0;
    cells[0][1] = "forms: " + IntToStr(formTotal);
    listing.projectName = ExtractFileName(project);
    listing.projectPath = project;
    // The data rows start out empty.
    if (unitTotal > 0)
        cells[0][0] = "units: " + IntToStr(unitTotal + 1);

    if (!services)
        return listing;
    for (int i = 0; i <= unitTotal && i + 1 < ProjectListing::Rows; ++i) {
        auto& row = cells[i + 1];
        const ShortString unit = UpperFileName(services->UnitPath(static_cast<std::int16_t>(i)));
        row[0] = unit;
        if (Pos(".PAS", unit) > 0)
            row[1] = FormOf(*services, unit, formTotal);
        else
            row[1] = "-";
    }
    return listing;
}

} // namespace oriel
