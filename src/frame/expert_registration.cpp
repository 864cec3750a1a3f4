#include "frame/expert_registration.h"

#include "frame/expert.h"
#include "host/library_state.h"

namespace oriel {

TIExpert* ProjectInfoExpert = nullptr;

namespace {
// True while the kept project information expert was not accepted by the host.
bool LibraryOwnsProjectInfoExpert = false;

// Releasing the previous expert first keeps a repeated registration from leaking one the library
// still owns.
void KeepProjectInfoExpert(TIExpert* expert) {
    ReleaseProjectInfoExpert();
    ProjectInfoExpert = expert;
    LibraryOwnsProjectInfoExpert = true;
}

// A missing registration procedure refuses every expert.
bool Register(TIExpert* expert) {
    return LibraryRegisterProc && LibraryRegisterProc(expert);
}
} // namespace

bool RegisterExperts() {
    bool projectInfoExpertMade = false;
    for (const ExpertRow& row : ExpertTable) {
        TIExpert* expert = new TExpert(row);
        if (row.keptForUpdateProj) {
            KeepProjectInfoExpert(expert);
            projectInfoExpertMade = true;
        }
        if (!Register(expert)) {
            if (!projectInfoExpertMade)
                KeepProjectInfoExpert(new TExpert(ProjectInfoExpertRow()));
            if (expert != ProjectInfoExpert)
                expert->Dispose();
            return false;
        }
        if (expert == ProjectInfoExpert)
            LibraryOwnsProjectInfoExpert = false;
    }
    return true;
}

void ReleaseProjectInfoExpert() {
    if (ProjectInfoExpert && LibraryOwnsProjectInfoExpert)
        ProjectInfoExpert->Dispose();
    ProjectInfoExpert = nullptr;
    LibraryOwnsProjectInfoExpert = false;
}

} // namespace oriel
