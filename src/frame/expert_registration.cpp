#include "frame/expert_registration.h"

#include "frame/component_experts.h"
#include "frame/dll_source_experts.h"
#include "frame/expert_loader_expert.h"
#include "frame/file_open_expert.h"
#include "frame/library_state.h"
#include "frame/oriel_expert.h"
#include "frame/project_info_expert.h"
#include "frame/res_conv_expert.h"
#include "frame/res_info_expert.h"
#include "frame/separator_experts.h"
#include "frame/splash_experts.h"
#include "frame/sys_info_expert.h"
#include "frame/table_form_experts.h"
#include "frame/tessel_experts.h"

namespace oriel {

TIExpert* ProjectInfoExpert = nullptr;

namespace {
// True while the kept project information expert was not accepted by the host.
bool LibraryOwnsProjectInfoExpert = false;

using ExpertFactory = TIExpert* (*)();
template <class Expert> TIExpert* Create() {
    return new Expert;
}

constexpr ExpertFactory RegistrationOrder[ExpertCount] = {
    Create<TStart>,                  // 1
    Create<TTesselExpert>,           // 2
    Create<TTesselProjectExpert>,    // 3
    Create<TTesselFormExpert>,       // 4
    Create<TResConvExpert>,          // 5
    Create<TExpertLoader>,           // 6
    Create<TLumenOrielExpert>,       // 7
    Create<TLumenOrielFormExpert>,   // 8
    Create<TSplashExpert>,           // 9
    Create<TSplashFormExpert>,       // 10
    Create<TComponentExpert>,        // 11
    Create<TComponentProjectExpert>, // 12
    Create<TDLLSourceExpert>,        // 13
    Create<TDLLSourceProjectExpert>, // 14
    Create<TProjectInfoExpert>,      // 15
    Create<TResInfoExpert>,          // 16
    Create<TSysInfoExpert>,          // 17
    Create<TFileOpenExpert>,         // 18
    Create<TOrielExpert>,            // 19
    Create<TStop>,                   // 20
};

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
    for (int row = 1; row <= ExpertCount; ++row) {
        TIExpert* expert = RegistrationOrder[row - 1]();
        if (row == ProjectInfoRow)
            KeepProjectInfoExpert(expert);
        if (!Register(expert)) {
            if (row < ProjectInfoRow)
                KeepProjectInfoExpert(RegistrationOrder[ProjectInfoRow - 1]());
            if (row != ProjectInfoRow)
                expert->Dispose();
            return false;
        }
        if (row == ProjectInfoRow)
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
