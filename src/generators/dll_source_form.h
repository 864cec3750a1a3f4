// The DLL source expert's dialog: the library's name and the parts its source gets. OK writes
// the source file and has the host open it as the new project.
#pragma once

#include "generators/dll_source_text.h"
#include "platform/forms.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace oriel {

class TDLLSourceForm : public TForm {
    Q_OBJECT
public:
    explicit TDLLSourceForm(QWidget* owner = nullptr);

    QGroupBox* Main;
    QLabel* DLLLabel;
    QLineEdit* DLLName;
    QCheckBox* ResourceCheckBox;
    QGroupBox* ExitCodeGroupBox;
    QCheckBox* ExitProcCheckBox;
    QCheckBox* BPWCompatibleCheckBox;
    QGroupBox* ExampleCodeGroupBox;
    QCheckBox* FunctionCheckBox;
    QCheckBox* ProcedureCheckBox;
    QPushButton* Ok;
    QPushButton* Cancel;
    QPushButton* Help;

    void DLLNameChange();
    void ExitProcCheckBoxClick();
    void OkClick();

    // The choices as the controls hold them, the name without drive or directory.
    DLLSourceChoices Choices() const;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace oriel
