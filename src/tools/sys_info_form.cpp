#include "tools/sys_info_form.h"

#include "platform/label.h"
#include "platform/locale_settings.h"
#include "platform/named_control.h"
#include "tools/sys_info_texts.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace oriel {

namespace {

// A notebook page holding one label.
TLabel* AddPage(QTabWidget* notebook, const char* caption, const char* labelName) {
    auto* page = new QWidget(notebook);
    auto* label = Named(new TLabel(page), labelName);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    layout->addStretch();
    notebook->addTab(page, QString::fromLatin1(caption));
    return label;
}

} // namespace

TSysInfoForm::TSysInfoForm(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("SysInfoForm"));
    setWindowTitle(QStringLiteral("SysUtils Info Expert"));
    SetFixedDialogFrame();
    SetEscapeCloses(true);
    SetHelpContext(9);

    TabbedNotebook1 = Named(new QTabWidget(this), "TabbedNotebook1");
    Label1 = AddPage(TabbedNotebook1, "Currency", "Label1");
    Label2 = AddPage(TabbedNotebook1, "Date", "Label2");
    Label3 = AddPage(TabbedNotebook1, "Time", "Label3");
    TabbedNotebook1->setCurrentIndex(2);

    auto* frame = new QVBoxLayout(this);
    frame->addWidget(TabbedNotebook1);
    frame->setSizeConstraint(QLayout::SetFixedSize);

    FormCreate();
}

// The texts stay as composed here for as long as the window lives.
void TSysInfoForm::FormCreate() {
    const TFormatSettings& settings = FormatSettings();
    Label1->SetCaption(CurrencyPageText(settings), settings.Codeset);
    Label2->SetCaption(DatePageText(settings), settings.Codeset);
    Label3->SetCaption(TimePageText(settings), settings.Codeset);
}

// Centred when first shown; shown again, it stays where the user left it.
void TSysInfoForm::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    if (centred_)
        return;
    centred_ = true;
    CentreOnScreen();
}

} // namespace oriel
