// The experts, one row each, in registration order: a row's place in the table is its
// number. A row holds the expert's whole identity and what runs when the user picks it; the
// one expert class TExpert serves every row.
#pragma once

#include "host/host_interface.h"

#include <span>
#include <string_view>

namespace oriel {

struct ExpertRow {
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
    // The expert UPDATEPROJ runs: created by every registration, even one stopped before its
    // row, and kept. Exactly one row has it.
    bool keptForUpdateProj = false;
};

extern const std::span<const ExpertRow> ExpertTable;

// The row kept for UPDATEPROJ, the project information expert's.
const ExpertRow& ProjectInfoExpertRow();

// The state of every item that is always available.
TExpertState Enabled();

} // namespace oriel
