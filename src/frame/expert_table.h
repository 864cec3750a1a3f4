// The twenty experts, one row each, in registration order. A row holds the expert's whole
// identity and what runs when the user picks it; the one expert class TExpert serves every
// row. Adding an expert is one row here and one Run function in its subsystem.
#pragma once

#include "host/host_interface.h"

#include <string_view>

namespace oriel {

struct ExpertRow {
    int row = 0;
    std::string_view className;                 // the expert's class in the documentation
    std::string_view identity;                  // IdentityString
    std::string_view name;                      // DisplayName
    std::string_view caption = {};              // MenuCaption, unless computed
    ShortString (*computedCaption)() = nullptr; // MenuCaption that follows the open project
    TExpertKind kind = TExpertKind::MenuItem;
    TExpertState (*state)() = nullptr; // MenuState
    std::string_view description = {}; // gallery entries only
    std::string_view bitmap = {};      // the gallery bitmap's resource name; gallery entries only
    void (*run)() = nullptr;           // null: nothing runs (the separators)
};

inline constexpr int ExpertCount = 20;
// The project information expert, kept for UPDATEPROJ.
inline constexpr int ProjectInfoRow = 15;

extern const ExpertRow ExpertTable[ExpertCount];

// The state of every item that is always available.
TExpertState Enabled();

} // namespace oriel
