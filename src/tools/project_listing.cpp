#include "tools/project_listing.h"

#include "platform/dos_path.h"

#include <vector>

namespace oriel {

namespace {

// The file name part, its letters a to z upper-cased.
ShortString UpperFileName(const ShortString& path) {
    return UpperCase(ExtractFileName(path));
}

// The forms' file names, asked of the host once, when the first Pascal unit needs them.
class FormNames {
public:
    FormNames(TIToolServices& services, int formTotal)
        : services_(services), formTotal_(formTotal) {}

    // The first form whose file name is the unit's with ".DFM" for its extension; empty when
    // no form matches.
    ShortString FormOf(const ShortString& unit) {
        if (!asked_) {
            for (int j = 0; j < formTotal_; ++j)
                names_.push_back(UpperFileName(services_.FormPath(static_cast<std::int16_t>(j))));
            asked_ = true;
        }
        const ShortString wanted = ChangeFileExt(unit, ".DFM");
        for (const ShortString& form : names_)
            if (form == wanted)
                return form;
        return {};
    }

private:
    TIToolServices& services_;
    const int formTotal_;
    bool asked_ = false;
    std::vector<ShortString> names_;
};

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
    FormNames forms(*services, formTotal);
    for (int i = 0; i <= unitTotal && i + 1 < ProjectListing::Rows; ++i) {
        auto& row = cells[i + 1];
        const ShortString unit = UpperFileName(services->UnitPath(static_cast<std::int16_t>(i)));
        row[0] = unit;
        if (Pos(".PAS", unit) > 0)
            row[1] = forms.FormOf(unit);
        else
            row[1] = "-";
    }
    return listing;
}

} // namespace oriel
