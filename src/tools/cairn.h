// The outside version-control library CAIRN.DLL, reached only when some other program of
// the process has loaded it; this library never loads it. Its entries are C functions:
//   void CheckInCairn(uint16_t row);   the selected list row, 1 for the first entry
//   void CallCairn(void);              used when CheckInCairn is missing
#pragma once

#include <cstdint>

namespace oriel {

// True when CAIRN.DLL is loaded.
bool CairnLoaded();

enum class CairnCall { NotLoaded, CheckedIn, Called, NoEntry };

// Hands the row to CheckInCairn, else calls CallCairn, else sounds the default beep; does
// nothing when the library is not loaded. Says which it did.
CairnCall CheckInCairn(std::uint16_t row);

} // namespace oriel
