// The SysInfo window (the locale settings): a tabbed notebook with a Currency, a Date and a Time
// page, each one label whose text is composed once, when the window is created.
#pragma once

#include "platform/forms.h"

class QTabWidget;

namespace oriel {

class TLabel;

class TSysInfoForm : public TForm {
    Q_OBJECT
public:
    explicit TSysInfoForm(QWidget* owner = nullptr);

    QTabWidget* TabbedNotebook1;
    TLabel* Label1; // Currency
    TLabel* Label2; // Date
    TLabel* Label3; // Time

    void FormCreate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool centred_ = false;
};

} // namespace oriel
