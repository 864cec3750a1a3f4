/*
 * Builds the dialog in code, keeps its captions and check boxes in step, and on OK writes the
 * source file and passes it to the host. Edits reach DLLNameChange and ExitProcCheckBoxClick
 * through signals; the controls themselves hold the state. OkClick takes one snapshot through
 * Choices, turns it into text with DLLSourceText and replaces the file, and only then asks the
 * host to close its project and load the new one.
 */
#include "generators/dll_source_form.h"

#include "host/connect_guarded.h"
#include "host/library_state.h"
#include "platform/control_text.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/named_control.h"
#include "platform/ui_driver.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace oriel {

namespace {

// The parent owns the box, so the form can keep a plain pointer to it. The caption is read as
// Latin-1.
QCheckBox* CheckBox(const char* name, const char* caption, bool checked, QWidget* parent) {
    auto* box = Named(new QCheckBox(QString::fromLatin1(caption), parent), name);
    box->setChecked(checked);
    return box;
}

} // namespace

TDLLSourceForm::TDLLSourceForm(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("DLLSourceForm"));
    setWindowTitle(QStringLiteral("DLL Source Expert"));
    SetFixedDialogFrame();
    SetHelpContext(7);

    Main = Named(new QGroupBox(this), "Main");
    DLLLabel = Named(new QLabel(QStringLiteral("DLL name:"), Main), "DLLLabel");
    // The captions below spell out MyDLL themselves, because DLLNameChange runs only once the text
    // is edited; a new default has to be changed there too.
    DLLName = Named(new QLineEdit(QStringLiteral("MyDLL"), Main), "DLLName");
    // Eight characters plus the .PAS that OkClick appends keep to 8.3 file names. A typed drive or
    // directory counts towards the eight.
    DLLName->setMaxLength(8);
    QFont nameFont = DLLName->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    DLLName->setFont(nameFont);
    DLLLabel->setBuddy(DLLName);
    ResourceCheckBox = CheckBox("ResourceCheckBox", "Include {$R MyDLL.RES}", false, Main);

    ExitCodeGroupBox = Named(new QGroupBox(QStringLiteral("Exit Code"), this), "ExitCodeGroupBox");
    ExitProcCheckBox =
        CheckBox("ExitProcCheckBox", "procedure MyDLLExitProc;", true, ExitCodeGroupBox);
    BPWCompatibleCheckBox =
        CheckBox("BPWCompatibleCheckBox", "BPW downwards compatible", true, ExitCodeGroupBox);

    ExampleCodeGroupBox =
        Named(new QGroupBox(QStringLiteral("Example Code"), this), "ExampleCodeGroupBox");
    FunctionCheckBox = CheckBox("FunctionCheckBox", "function Max(var X,Y: Integer): Integer;",
                                false, ExampleCodeGroupBox);
    ProcedureCheckBox = CheckBox("ProcedureCheckBox", "procedure Swap(var X,Y: Integer);", false,
                                 ExampleCodeGroupBox);

    Ok = AddBitBtn("Ok", TBitBtnKind::Ok);
    Cancel = AddBitBtn("Cancel", TBitBtnKind::Cancel);
    Help = AddBitBtn("Help", TBitBtnKind::Help);

    auto* mainGrid = new QGridLayout(Main);
    mainGrid->addWidget(DLLLabel, 0, 0);
    mainGrid->addWidget(DLLName, 0, 1);
    mainGrid->addWidget(ResourceCheckBox, 1, 0, 1, 2);
    auto* exitCode = new QVBoxLayout(ExitCodeGroupBox);
    exitCode->addWidget(ExitProcCheckBox);
    exitCode->addWidget(BPWCompatibleCheckBox);
    auto* exampleCode = new QVBoxLayout(ExampleCodeGroupBox);
    exampleCode->addWidget(FunctionCheckBox);
    exampleCode->addWidget(ProcedureCheckBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Ok);
    buttons->addWidget(Cancel);
    buttons->addWidget(Help);
    auto* frame = new QVBoxLayout(this);
    frame->addWidget(Main);
    frame->addWidget(ExitCodeGroupBox);
    frame->addWidget(ExampleCodeGroupBox);
    frame->addLayout(buttons);
    // The dialog follows the layout's size hint, so it can widen when a longer name lengthens the
    // captions, and the user cannot resize it.
    frame->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the controls exist: DLLNameChange writes to two check boxes and
    // ExitProcCheckBoxClick to a third.
    ConnectGuarded(DLLName, &QLineEdit::textChanged, this, &TDLLSourceForm::DLLNameChange);
    ConnectGuarded(ExitProcCheckBox, &QCheckBox::toggled, this,
                   &TDLLSourceForm::ExitProcCheckBoxClick);
    SetClickHandler(Ok, GuardedHandler(this, &TDLLSourceForm::OkClick));
    DLLName->setFocus();
}

void TDLLSourceForm::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    CentreOnScreen();
}

DLLSourceChoices TDLLSourceForm::Choices() const {
    DLLSourceChoices choices;
    // Only the part after the last separator survives: a:x in the edit gives x here, while the
    // captions still show a:x.
    choices.name = DLLSourceName(ShortStringOf(DLLName->text()));
    choices.resource = ResourceCheckBox->isChecked();
    choices.exitProc = ExitProcCheckBox->isChecked();
    choices.bpwCompatible = BPWCompatibleCheckBox->isChecked();
    choices.function = FunctionCheckBox->isChecked();
    choices.procedure = ProcedureCheckBox->isChecked();
    return choices;
}

// The captions show the name as typed.
void TDLLSourceForm::DLLNameChange() {
    const QString typed = DLLName->text();
    ExitProcCheckBox->setText(QStringLiteral("procedure ") + typed + QStringLiteral("ExitProc;"));
    ResourceCheckBox->setText(QStringLiteral("Include {$R ") + typed + QStringLiteral(".RES};"));
}

// The BPW way of chaining only exists with an exit procedure; ticking that again ticks it.
void TDLLSourceForm::ExitProcCheckBoxClick() {
    const bool exitProc = ExitProcCheckBox->isChecked();
    BPWCompatibleCheckBox->setChecked(exitProc);
    // Disabled while there is no exit procedure, so Choices cannot return bpwCompatible without
    // exitProc.
    BPWCompatibleCheckBox->setEnabled(exitProc);
}

void TDLLSourceForm::OkClick() {
    const DLLSourceChoices choices = Choices();
    // With an empty name this is just .PAS, so the name has to be tested before the file is looked
    // for. The path is relative, as the name has lost any directory.
    const ShortString fileName = choices.name + ".PAS";

    // No name (or only a drive or directory): the dialog stays open.
    if (choices.name.Empty()) {
        SetModalResult(mrNone);
        return;
    }
    if (FileExists(fileName.View()) &&
        Confirm("File " + fileName + " exists. Overwrite?") != mrYes) {
        SetModalResult(mrNone);
        return;
    }
    // Written whole or not at all: a failure leaves an existing file as it was.
    try {
        ReplaceFileAtomically(fileName.View(), DLLSourceText(choices));
    } catch (const EInOutError&) {
        // Reported here; the return then skips the host, so its project is not closed for a file
        // that was not written.
        HandleException(std::current_exception());
        return;
    }
    // Without a host, or when ShutProject returns false, the written file stays on disk and is
    // just not opened.
    if (ToolServices && ToolServices->ShutProject())
        ToolServices->LoadProjectFrom(fileName);
}

} // namespace oriel
