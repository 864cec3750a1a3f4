#include "generators/component_run.h"

#include "generators/component_form.h"
#include "host/library_state.h"
#include "platform/dos_file.h"
#include "platform/ui_driver.h"

namespace oriel {

namespace {

// Whole or not at all: a failure leaves an existing file as it was and no cut one.
void WriteUnit(const ShortString& fileName, const std::string& text) {
    ReplaceFileAtomically(fileName.View(), text);
}

} // namespace

void RunComponentExpert() {
    if (!ToolServices) {
        ShowError("ToolServices not available!");
        return;
    }
    TComponentForm form;
    if (form.ShowModal() != mrOk)
        return;
    if (!ToolServices->ShutProject())
        return;
    const ComponentChoices choices = form.Choices();
    WriteUnit(choices.fileName, ComponentUnitText(choices, ComponentLibraryClasses()));
    ToolServices->LoadProjectFrom(choices.fileName);
}

} // namespace oriel
