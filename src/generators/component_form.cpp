/*
 * Builds the dialog that collects a component's class name, ancestor, palette page and unit file
 * name. Every edit of these texts leads to TextChange, which capitalises a lone first letter and
 * enables OK only while none of the four is empty. The browse button writes into the file name
 * field and so takes the same path. OK then checks the lengths, and Choices hands the texts out as
 * short strings.
 */
#include "generators/component_form.h"

#include "host/connect_guarded.h"
#include "platform/bitmaps.h"
#include "platform/control_text.h"
#include "platform/letter_case_edit.h"
#include "platform/named_control.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace oriel {

// The bound must match the number of names: a surplus name does not compile, while a missing one
// leaves a null entry that the constructor would add as an empty item.
const char* const ComponentAncestorNames[110] = {
    "TApplication",
    "TBatchMove",
    "TBCDField",
    "TBevel",
    "TBiPict",
    "TBiSwitch",
    "TBitBtn",
    "TBlobField",
    "TBooleanField",
    "TButton",
    "TButtonControl",
    "TBytesField",
    "TCheckBox",
    "TColorDialog",
    "TComboBox",
    "TComboButton",
    "TCommonDialog",
    "TComponent",
    "TControl",
    "TCurrencyField",
    "TCustomCheckBox",
    "TCustomComboBox",
    "TCustomControl",
    "TCustomDBGrid",
    "TCustomEdit",
    "TCustomGrid",
    "TCustomGroupBox",
    "TCustomLabel",
    "TCustomListBox",
    "TCustomMaskEdit",
    "TCustomMemo",
    "TCustomPanel",
    "TCustomRadioGroup",
    "TDatabase",
    "TDataset",
    "TDataSource",
    "TDateField",
    "TDateTimeField",
    "TDBCheckBox",
    "TDBComboBox",
    "TDBDataset",
    "TDBEdit",
    "TDBGrid",
    "TDBImage",
    "TDBListBox",
    "TDBLookupCombo",
    "TDBLookupList",
    "TDBMemo",
    "TDBNavigator",
    "TDBRadioGroup",
    "TDBText",
    "TDrawGrid",
    "TEdit",
    "TField",
    "TFindDialog",
    "TFloatField",
    "TFontDialog",
    "TForm",
    "TGraphicControl",
    "TGraphicField",
    "TGroupBox",
    "THeader",
    "THintWindow",
    "TImage",
    "TInplaceEdit",
    "TIntegerField",
    "TLabel",
    "TListBox",
    "TMainMenu",
    "TMaskEdit",
    "TMemo",
    "TMemoField",
    "TMenu",
    "TMenuItem",
    "TNavButton",
    "TNotebook",
    "TNumericField",
    "TOpenDialog",
    "TPage",
    "TPaintBox",
    "TPanel",
    "TPopupGrid",
    "TPopupMenu",
    "TPrintDialog",
    "TPrinterSetupDialog",
    "TQuery",
    "TRadioButton",
    "TRadioGroup",
    "TReplaceDialog",
    "TSaveDialog",
    "TScreen",
    "TScrollBar",
    "TScrollBox",
    "TScroller",
    "TScrollingWinControl",
    "TSession",
    "TShape",
    "TSmallintField",
    "TSpeedButton",
    "TStoredProc",
    "TStringField",
    "TStringGrid",
    "TTable",
    "TTabSet",
    "TTimeField",
    "TTimer",
    "TVarBytesField",
    "TVBXControl",
    "TWinControl",
    "TWordField",
};

namespace {

// The ampersand in the caption makes an Alt shortcut that moves the focus to the buddy, so the
// input control has to be created before its label.
QLabel* Label(const char* name, const char* caption, QWidget* buddy, QWidget* parent) {
    auto* label = Named(new QLabel(QString::fromLatin1(caption), parent), name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TComponentForm::TComponentForm(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("ComponentForm"));
    setWindowTitle(QStringLiteral("Component Expert"));
    SetFixedDialogFrame();
    SetHelpContext(6);

    GroupBox = Named(new QGroupBox(QStringLiteral("Component"), this), "GroupBox");
    ClassName = Named(new QLineEdit(GroupBox), "ClassName");
    LabelClass = Label("LabelClass", "&Class Name:", ClassName, GroupBox);
    AncestorComboBox = Named(new QComboBox(GroupBox), "AncestorComboBox");
    AncestorComboBox->setEditable(true);
    // The list keeps its given order, and typing neither completes a name nor adds one.
    AncestorComboBox->setCompleter(nullptr);
    AncestorComboBox->setInsertPolicy(QComboBox::NoInsert);
    for (const char* name : ComponentAncestorNames)
        AncestorComboBox->addItem(QString::fromLatin1(name));
    // Adding the first item to an empty combo box selects it. Clearing the index and the text lets
    // the dialog open without an ancestor, so the user has to choose one.
    AncestorComboBox->setCurrentIndex(-1);
    AncestorComboBox->setEditText(QString());
    LabelAncestor = Label("LabelAncestor", "&Ancestor type:", AncestorComboBox, GroupBox);
    PalettePage = Named(new QLineEdit(QStringLiteral("Oriel"), GroupBox), "PalettePage");
    LabelPalette = Label("LabelPalette", "&Palette Page:", PalettePage, GroupBox);

    GroupBox1 = Named(new QGroupBox(QStringLiteral("Unit"), this), "GroupBox1");
    FileName = Named(new QLineEdit(GroupBox1), "FileName");
    Label1 = Label("Label1", "&File Name:", FileName, GroupBox1);
    SpeedButton1 = Named(new QToolButton(GroupBox1), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    // Clicking the button leaves the focus in the field being edited, and Tab passes over it.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);

    OkBitBtn = AddBitBtn("OkBitBtn", TBitBtnKind::Ok);
    // Three of the four texts start empty, and no change signal is connected yet that would work
    // this state out.
    OkBitBtn->setEnabled(false);
    SetClickHandler(OkBitBtn, GuardedHandler(this, &TComponentForm::OkBitBtnClick));
    CancelBitBtn = AddBitBtn("CancelBitBtn", TBitBtnKind::Cancel);
    ImageOriel = Named(new QLabel(this), "ImageOriel");
    ImageOriel->setPixmap(BitmapResourcePixmap("COMPONENT"));

    // The request is a member, so a later browse starts from the file chosen before.
    SaveDialog.kind = FileDialogRequest::Kind::Save;
    SaveDialog.title = "Component Save";
    SaveDialog.filter = "component file|*.pas";
    SaveDialog.defaultExt = "pas";

    auto* component = new QGridLayout(GroupBox);
    component->addWidget(LabelClass, 0, 0);
    component->addWidget(ClassName, 0, 1);
    component->addWidget(LabelAncestor, 1, 0);
    component->addWidget(AncestorComboBox, 1, 1);
    component->addWidget(LabelPalette, 2, 0);
    component->addWidget(PalettePage, 2, 1);
    auto* unit = new QGridLayout(GroupBox1);
    unit->addWidget(Label1, 0, 0);
    unit->addWidget(FileName, 0, 1);
    unit->addWidget(SpeedButton1, 0, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OkBitBtn);
    buttons->addWidget(CancelBitBtn);
    buttons->addStretch();
    buttons->addWidget(ImageOriel);
    auto* fields = new QVBoxLayout;
    fields->addWidget(GroupBox);
    fields->addWidget(GroupBox1);
    auto* frame = new QHBoxLayout(this);
    frame->addLayout(fields);
    frame->addLayout(buttons);
    // The dialog takes the size its contents ask for and cannot be resized by the user.
    frame->setSizeConstraint(QLayout::SetFixedSize);

    // The signals are connected last because TextChange reads all four inputs and the OK button.
    // The lambda captures the pointer by value, as the loop variable is gone when the signal
    // fires.
    for (QLineEdit* edit : {ClassName, PalettePage})
        ConnectGuarded(edit, &QLineEdit::textChanged, this,
                       [edit](TComponentForm* form) { form->TextChange(edit); });
    // This signal covers typing as well as picking a name from the list.
    ConnectGuarded(AncestorComboBox, &QComboBox::editTextChanged, this,
                   [](TComponentForm* form) { form->TextChange(form->AncestorComboBox); });
    ConnectGuarded(FileName, &QLineEdit::textChanged, this, [](TComponentForm* form) {
        if (!KeepLetterCase(form->FileName, LetterCase::Upper))
            form->TextChange(form->FileName);
    });
    ConnectGuarded(SpeedButton1, &QToolButton::clicked, this, &TComponentForm::SpeedButton1Click);
    ClassName->setFocus();
}

void TComponentForm::showEvent(QShowEvent* event) {
    // Centring waits for the show, when the layout has settled the dialog's size.
    TForm::showEvent(event);
    CentreOnScreen();
}

// Reads the controls afresh on each call. TextChange also calls it before any length check, but
// only to see which texts are empty; the values are to be used once OkBitBtnClick has let them
// through.
ComponentChoices TComponentForm::Choices() const {
    ComponentChoices choices;
    choices.className = ShortStringOf(ClassName->text());
    choices.ancestor = ShortStringOf(AncestorComboBox->currentText());
    choices.palettePage = ShortStringOf(PalettePage->text());
    choices.fileName = ShortStringOf(FileName->text());
    return choices;
}

// A text that a short string cannot hold whole would name another class, page or file: it is
// refused, and the dialog stays open with everything as typed.
void TComponentForm::OkBitBtnClick() {
    // The order of the rows is the order of checking: with two texts too long, only the first is
    // reported. When all fit, the modal result is left untouched.
    const struct {
        const char* what;
        QString text;
        QWidget* control;
    } fields[] = {
        {"class name", ClassName->text(), ClassName},
        {"ancestor type", AncestorComboBox->currentText(), AncestorComboBox},
        {"palette page", PalettePage->text(), PalettePage},
        {"file name", FileName->text(), FileName},
    };
    for (const auto& field : fields) {
        if (FitsShortString(field.text))
            continue;
        SetModalResult(mrNone);
        // The size is counted in the bytes of the converted text, which is what a short string
        // stores, and not in characters.
        ShowError(ShortString("The ") + field.what + " is too long: " +
                  IntToStr(static_cast<long long>(ControlBytes(field.text).size())) +
                  " bytes, at most " + IntToStr(ShortString::MaxLength) + ".");
        // The focus moves after the message, so the user is back in the field to shorten.
        field.control->setFocus();
        return;
    }
}

void TComponentForm::TextChange(QWidget* sender) {
    // A first letter typed in lower case becomes upper case; a pasted text stays as it is.
    if (auto* edit = qobject_cast<QLineEdit*>(sender)) {
        const QString text = edit->text();
        // Only the length and the letter count, so deleting "ab" down to "a" also gives "A". The
        // ancestor box is no QLineEdit and never gets here.
        if (text.size() == 1 && text[0] >= u'a' && text[0] <= u'z') {
            // Setting the text fires textChanged and enters this method again; the nested call
            // finds "T" instead of "t", fails the test and ends the recursion.
            edit->setText(text.toUpper());
            edit->setCursorPosition(1);
            edit->deselect();
        }
    }
    const ComponentChoices c = Choices();
    OkBitBtn->setEnabled(!c.className.Empty() && !c.ancestor.Empty() && !c.palettePage.Empty() &&
                         !c.fileName.Empty());
}

void TComponentForm::SpeedButton1Click() {
    // Starts as the previous choice. On cancel the method returns before the request or the field
    // is changed.
    ShortString chosen = SaveDialog.fileName;
    if (!Driver().ChooseFile(SaveDialog, chosen))
        return;
    SaveDialog.fileName = chosen;
    // The field's own change handler then applies the upper case rule and updates the OK button,
    // so neither is done here.
    FileName->setText(ControlText(chosen.View()));
}

} // namespace oriel
