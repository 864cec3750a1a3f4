// The table form expert's Generate step: the result form built from the template for the
// chosen fields, and the unit written beside where its form file will go.
#pragma once

#include "generators/table_form_result.h"
#include "platform/database.h"
#include "platform/short_string.h"

#include <memory>
#include <vector>

namespace oriel {

// One selected field of the wizard's field list.
struct ChosenField {
    int position = 0; // 0-based, in the field list
    ShortString name;
    ShortString fieldClass; // "TStringField", ...
    ShortString labelText;
};

struct TableFormChoices {
    ShortString database;
    ShortString table;
    ShortString basePath;            // the unit is basePath + ".PAS"
    std::vector<ChosenField> fields; // in field order
};

// The result form while it is built and written; empty at all other times.
extern std::unique_ptr<TResultForm> ResultForm;

// Builds a new result form into ResultForm and writes the unit. On any failure ResultForm is
// emptied again, the unit file is left as it was, and the error is raised on: EDatabaseError
// (the table cannot be read), Exception ("Match not found", "A component named %s already
// exists"), EInOutError (the unit cannot be written).
void GenerateTableForm(const TableFormChoices& choices, const TSession& session);

} // namespace oriel
