#include "generators/table_form_generate.h"

#include "generators/table_form_fields.h"
#include "generators/table_form_files.h"
#include "generators/table_form_unit.h"
#include "platform/dos_path.h"

namespace oriel {

std::unique_ptr<TResultForm> ResultForm;

namespace {

void BuildResultForm(const TableFormChoices& choices, const TSession& session) {
    // 1.
    ResultForm = std::make_unique<TResultForm>();
    // The table is opened so that its fields can be bound to the controls.
    ResultForm->SetTable(choices.database, choices.table);
    ResultForm->OpenTable(session);
    // 3.
    TableFormUnit unit(ExtractFileName(choices.basePath));
    // A label and a control for each chosen field, one below the other, 10 pixels apart.
    int y = 10;
    for (const ChosenField& field : choices.fields) {
        // The position counts in the whole field list, so choosing fields 0 and 2 gives Label0 and
        // Label2.
        const ShortString labelName = "Label" + IntToStr(field.position);
        ResultForm->AddLabel(labelName, field.labelText, y);
        const ShortString controlClass = ControlClassFor(field.fieldClass);
        const ShortString controlName = ControlName(controlClass, field.name);
        const int height = ResultForm->AddControl(controlClass, controlName, field.name, y);
        unit.AddField(labelName, controlName, controlClass);
        // After a check box of height 17 at y 10 the next row starts at 37.
        y += height + 10;
    }
    // 5.
    ResultForm->FitClientHeight(y);
    // 6.
    WriteWholeFile(choices.basePath + ".PAS", unit.Text());
}

} // namespace

void GenerateTableForm(const TableFormChoices& choices, const TSession& session) {
    try {
        BuildResultForm(choices, session);
    } catch (...) {
        ResultForm.reset();
        throw;
    }
}

} // namespace oriel
