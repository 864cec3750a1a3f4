/*
 * Builds the two small dialogs of the Edit menu. Each constructor creates its fields and buttons
 * as children of the form, then hands them to LayOut, which stacks the fields above a button row.
 * The forms only collect input; searching and moving the cursor happen elsewhere, from the values
 * left in the public fields.
 */
#include "ide/editor_dialogs.h"

#include "platform/named_control.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace oriel::ide {

namespace {

void LayOut(TForm& form, QFormLayout* fields, QPushButton* ok, QPushButton* cancel) {
    auto* buttons = new QHBoxLayout;
    // The stretch takes the spare width, which pushes both buttons to the right edge.
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(&form);
    column->addLayout(fields);
    column->addLayout(buttons);
}

} // namespace

FindForm::FindForm(const QString& text, bool matchCase, QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("FindForm"));
    setWindowTitle(QStringLiteral("Find Text"));
    SetFixedDialogFrame();
    FindText = Named(new QLineEdit(text, this), "FindText");
    // With the old text selected, typing replaces it at once.
    FindText->selectAll();
    MatchCase = Named(new QCheckBox(QStringLiteral("&Case sensitive"), this), "MatchCase");
    MatchCase->setChecked(matchCase);
    Ok = AddBitBtn("Ok", TBitBtnKind::Ok);
    Cancel = AddBitBtn("Cancel", TBitBtnKind::Cancel);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Text to find:"), FindText);
    fields->addRow(MatchCase);
    LayOut(*this, fields, Ok, Cancel);
}

GoToLineForm::GoToLineForm(int lineCount, QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("GoToLineForm"));
    setWindowTitle(QStringLiteral("Go to Line Number"));
    SetFixedDialogFrame();
    LineNumber = Named(new QLineEdit(this), "LineNumber");
    // The validator still lets unfinished input stand, such as an empty field or "0", so whoever
    // reads the number must check it.
    LineNumber->setValidator(new QIntValidator(1, lineCount, LineNumber));
    Ok = AddBitBtn("Ok", TBitBtnKind::Ok);
    Cancel = AddBitBtn("Cancel", TBitBtnKind::Cancel);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Enter new &line number (1-%1):").arg(lineCount), LineNumber);
    LayOut(*this, fields, Ok, Cancel);
}

} // namespace oriel::ide
