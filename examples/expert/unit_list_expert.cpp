// A sample expert library: one Help menu item, "&Unit List (sample)...", enabled while a project
// is open. Its Run writes the project's units and forms into NAME.LST beside the project file
// (NAME the project's) and opens that list in the editor. It shows how an expert asks the IDE
// for the project (slots 13 to 17), hands it a file (slot 8) and reports a failure (slot 25).
//
// Load it into a running IDE with Help > Dynamic Expert Loader... (it is built as SAMPLE.DLL
// beside ORIEL.DLL), or name it in section [Experts] of DELPHI.INI:
//
//     [Experts]
//     Sample=/path/to/build/bin/SAMPLE.DLL
#include "expert_interface.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace unit_list {

using namespace expert;

// The services the entry point was given; null once the IDE has terminated the library.
TIToolServices* Services = nullptr;

// The list: the project file, then each unit and each form, one full path a line, every line
// ended by CR LF as DOS text is.
std::string ListOfProject(TIToolServices& services) {
    std::string list = "Project " + std::string(services.ProjectPath().View()) + "\r\n";
    const int units = services.UnitTotal();
    list += "Units: " + std::to_string(units) + "\r\n";
    for (int i = 1; i <= units; ++i)
        list += "  " + std::string(services.UnitPath(static_cast<std::int16_t>(i)).View()) + "\r\n";
    const int forms = services.FormTotal();
    list += "Forms: " + std::to_string(forms) + "\r\n";
    for (int i = 0; i < forms; ++i)
        list += "  " + std::string(services.FormPath(static_cast<std::int16_t>(i)).View()) + "\r\n";
    return list;
}

// Writes the text to a temporary file beside the target and renames it over the target, so a
// failed write leaves an existing list as it was. False on any failure.
bool WriteWhole(const std::filesystem::path& target, const std::string& text) {
    std::filesystem::path temporary = target;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error)
        std::filesystem::remove(temporary, error);
    return !error;
}

class UnitListExpert final : public TIExpert {
public:
    void Dispose() override { delete this; }
    ShortString DisplayName() override { return "Unit List"; }
    ShortString Description() override { return "Lists the project's units and forms"; }
    TBitmapObject* GalleryBitmap() override { return nullptr; }
    ExpertKind Kind() override { return ExpertKind::MenuItem; }
    ExpertState MenuState() override {
        return Services && !Services->ProjectPath().View().empty() ? ExpertState::Enabled
                                                                   : ExpertState::Disabled;
    }
    ShortString IdentityString() override { return "Sample.UnitList"; }
    ShortString MenuCaption() override { return "&Unit List (sample)..."; }

    void Run() override {
        if (!Services)
            return;
        // The IDE's own exception handler catches what escapes Run, but an expert that
        // reports its own failures can say what went wrong.
        const std::string project(Services->ProjectPath().View());
        if (project.empty()) {
            Services->ReportError("Unit List: open a project first");
            return;
        }
        std::filesystem::path list(project);
        list.replace_extension(".LST");
        if (!WriteWhole(list, ListOfProject(*Services))) {
            Services->ReportError("Unit List: cannot write " + list.string());
            return;
        }
        Services->LoadFileInEditor(list.string());
    }
};

void Terminate() {
    Services = nullptr;
}

} // namespace unit_list

// The entry point the IDE (and the Dynamic Expert Loader) looks up by name: it keeps the
// services, registers the library's experts one by one and says what to call at the end.
extern "C" __attribute__((visibility("default"))) bool
INITEXPERT0012(expert::TIToolServices* services, expert::RegisterProc registerExpert,
               expert::TerminateProc* terminate) {
    unit_list::Services = services;
    *terminate = unit_list::Terminate;
    expert::TIExpert* item = new unit_list::UnitListExpert;
    if (!registerExpert(item)) {
        item->Dispose(); // refused: it is still ours
        return false;
    }
    return true;
}
