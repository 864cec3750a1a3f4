// The component expert's dialog: the new class, its ancestor, its palette page and the file
// of its unit. OK closes it when every text fits; the expert writes the unit afterwards.
#pragma once

#include "generators/component_unit.h"
#include "platform/forms.h"
#include "platform/ui_driver.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace oriel {

class TComponentForm : public TForm {
    Q_OBJECT
public:
    explicit TComponentForm(QWidget* owner = nullptr);

    QGroupBox* GroupBox;
    QLabel* LabelClass;
    QLineEdit* ClassName;
    QLabel* LabelAncestor;
    QComboBox* AncestorComboBox;
    QLabel* LabelPalette;
    QLineEdit* PalettePage;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* FileName;
    QToolButton* SpeedButton1;
    QPushButton* OkBitBtn;
    QPushButton* CancelBitBtn;
    QLabel* ImageOriel;
    FileDialogRequest SaveDialog;

    // Shared by the four input controls; sender is the control whose text changed.
    void TextChange(QWidget* sender);
    void SpeedButton1Click();
    // Refuses a text longer than a short string holds; the dialog then stays open.
    void OkBitBtnClick();

    // The four texts as the controls hold them (each cut at 255 bytes where a character ends;
    // OK refuses one that does not fit).
    ComponentChoices Choices() const;

protected:
    void showEvent(QShowEvent* event) override;
};

// The names in the ancestor list, in the order it shows them.
extern const char* const ComponentAncestorNames[110];

} // namespace oriel
