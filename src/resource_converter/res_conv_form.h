// The resource converter's dialog: a source file, the target derived from it, and the button
// that converts one into the other. It stays open for any number of conversions.
#pragma once

#include "platform/forms.h"
#include "platform/short_string.h"
#include "platform/ui_driver.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace oriel {

class TResConvForm : public TForm {
    Q_OBJECT
public:
    explicit TResConvForm(QWidget* owner = nullptr);

    QFrame* Bevel1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QToolButton* SpeedButton1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QPushButton* BitBtn1;
    QCheckBox* CheckBox1;
    QPushButton* OKBtn;
    FileDialogRequest OpenDialog1;

    void SpeedButton1Click();
    void Edit1Change();
    void Edit2Change();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateConvertButton();
};

} // namespace oriel
