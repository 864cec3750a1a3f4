// The dialog INSTALL, the installer's main window: the target directory is asked for and OK
// runs the installation.
#pragma once

#include "install/installation.h"
#include "platform/forms.h"

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace oriel {

class TInstallDialog : public TForm {
    Q_OBJECT
public:
    // Control ids of the dialog resource; each control also carries its id as property "controlId".
    static constexpr int IdPicture = 42;
    static constexpr int IdTargetDir = 101;
    static constexpr int IdOk = 1;
    static constexpr int IdCancel = 2;

    // sourceDirectory holds ORIEL.DL_ (with its trailing separator).
    explicit TInstallDialog(std::string sourceDirectory, QWidget* owner = nullptr);

    // Before the dialog is shown: the edit field proposes a directory beside the IDE.
    void SetupWindow();
    void OkClick();

    // What the last OK did; empty while OK was not pressed.
    std::optional<InstallOutcome> Outcome() const { return outcome_; }

    QLabel* Picture;
    QLineEdit* TargetDir;
    QPushButton* OkButton;
    QPushButton* CancelButton;

private:
    std::string sourceDirectory_;
    std::optional<InstallOutcome> outcome_;
};

} // namespace oriel
