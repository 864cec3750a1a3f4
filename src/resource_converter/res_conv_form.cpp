#include "resource_converter/res_conv_form.h"

#include "host/connect_guarded.h"
#include "platform/control_text.h"
#include "platform/letter_case_edit.h"
#include "resource_converter/convert_res_file.h"
#include "resource_converter/target_name.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace oriel {

namespace {

ShortString TextOf(const QLineEdit* edit) {
    return ShortStringOf(edit->text());
}

void SetTextOf(QLineEdit* edit, const ShortString& text) {
    edit->setText(ControlText(text.View()));
}

// Returns the control with its own type, so that it can be created, named and assigned in one
// expression.
template <class T> T* Named(T* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

TResConvForm::TResConvForm(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("ResConvForm"));
    setWindowTitle(QStringLiteral("ResConv - Resource Converter"));
    SetHelpContext(2);

    Bevel1 = Named(new QFrame(this), "Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Label1 = Named(new QLabel(QStringLiteral("Source:"), Bevel1), "Label1");
    Edit1 = Named(new QLineEdit(Bevel1), "Edit1");
    SpeedButton1 = Named(new QToolButton(Bevel1), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    Label2 = Named(new QLabel(QStringLiteral("Target:"), Bevel1), "Label2");
    Edit2 = Named(new QLineEdit(Bevel1), "Edit2");
    BitBtn1 =
        Named(new QPushButton(QStringLiteral(" &Convert from 16-bits to 32-bits resource"), Bevel1),
              "BitBtn1");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    BitBtn1->setEnabled(false);
    CheckBox1 =
        Named(new QCheckBox(QStringLiteral("Overwrite existing file"), Bevel1), "CheckBox1");
    CheckBox1->setChecked(true);
    OKBtn = AddBitBtn("OKBtn", TBitBtnKind::Close, Bevel1);
    SetCancelButton(OKBtn);

    OpenDialog1.kind = FileDialogRequest::Kind::Open;
    OpenDialog1.filter = ".dcr/.res files|*.dcr;*.res|.dcr files|*.dcr|.res files|*.res";
    OpenDialog1.filterIndex = 1;

    auto* grid = new QGridLayout(Bevel1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(SpeedButton1, 0, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(BitBtn1, 2, 0, 1, 3);
    grid->addWidget(CheckBox1, 3, 0, 1, 2);
    grid->addWidget(OKBtn, 3, 2);
    grid->setColumnMinimumWidth(1, 280);
    auto* frame = new QVBoxLayout(this);
    frame->addWidget(Bevel1);
    frame->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    ConnectGuarded(Edit1, &QLineEdit::textChanged, this, [](TResConvForm* form) {
        if (!KeepLetterCase(form->Edit1, LetterCase::Lower))
            form->Edit1Change();
    });
    ConnectGuarded(Edit2, &QLineEdit::textChanged, this, [](TResConvForm* form) {
        if (!KeepLetterCase(form->Edit2, LetterCase::Lower))
            form->Edit2Change();
    });
    ConnectGuarded(SpeedButton1, &QToolButton::clicked, this, &TResConvForm::SpeedButton1Click);
    ConnectButton(BitBtn1, mrNone, GuardedHandler(this, &TResConvForm::BitBtn1Click));
    Edit1->setFocus();
}

void TResConvForm::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    // Centres on the part of the screen that taskbars leave free. A 400 by 200 dialog in a 1920 by
    // 1040 area at the origin moves to (959, 519) - (199, 99) = (760, 420).
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
}

void TResConvForm::SpeedButton1Click() {
    // The dialog works on a copy, so the remembered name changes only when a file was chosen.
    ShortString fileName = OpenDialog1.fileName;
    if (!Driver().ChooseFile(OpenDialog1, fileName))
        return;
    OpenDialog1.fileName = fileName;
    SetTextOf(Edit1, fileName);
}

void TResConvForm::Edit1Change() {
    // Replaces a target the user typed as well. The edit reports a change only when its text
    // differs, and a.dc and a.dcr both give a.d32, so the button is updated here too.
    SetTextOf(Edit2, DefaultTargetName(TextOf(Edit1)));
    UpdateConvertButton();
}

void TResConvForm::Edit2Change() {
    UpdateConvertButton();
}

void TResConvForm::BitBtn1Click() {
    // A failed conversion ends as a message, which leaves the form open with its texts for another
    // try.
    try {
        ConvertResFile(TextOf(Edit1), TextOf(Edit2), CheckBox1->isChecked());
    } catch (const std::exception& error) {
        ShowError(error.what());
    }
}

void TResConvForm::UpdateConvertButton() {
    // Tests only that both names are present; whether the files can be used is not checked here.
    BitBtn1->setEnabled(!Edit1->text().isEmpty() && !Edit2->text().isEmpty());
}

} // namespace oriel
