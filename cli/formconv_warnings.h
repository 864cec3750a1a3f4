// The warnings of formconv's two forms: a file was converted, but something about it should
// be known.
#pragma once

namespace oriel::formconv {

// After "formconv: FILE: ", for a form file whose text does not convert back to its bytes.
inline constexpr const char* NotCanonical = "warning: the form file is not in the form formconv "
                                            "writes; its text converts back to other bytes";

} // namespace oriel::formconv
