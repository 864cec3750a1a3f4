/*
 * Tries drive letters downwards by rewriting character 1 of the path; running past C leaves B,
 * which keeps the proposal's default drive.
 */
#include "install/ide_search.h"

#include "platform/dos_path.h"

namespace oriel {

ShortString ProposedTargetDirectory() {
    ShortString searchPath = "Z:\\DELPHI\\BIN\\DELPHI.EXE";
    while (searchPath[1] >= 'C' && !FileExists(searchPath.View()))
        searchPath[1] = static_cast<char>(searchPath[1] - 1);
    ShortString proposal = "C:\\DELPHI\\ORIEL";
    if (searchPath[1] >= 'C')
        proposal[1] = searchPath[1];
    return proposal;
}

} // namespace oriel
