// The Edit menu's dialogs, shown through the driver so that tests and scripts answer them:
// "Find Text" (FindText, MatchCase, Ok, Cancel) and "Go to Line Number" (LineNumber, Ok,
// Cancel).
#pragma once

#include "platform/forms.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace oriel::ide {

class FindForm : public TForm {
    Q_OBJECT
public:
    FindForm(const QString& text, bool matchCase, QWidget* owner);

    QLineEdit* FindText;
    QCheckBox* MatchCase;
    QPushButton* Ok;
    QPushButton* Cancel;
};

class GoToLineForm : public TForm {
    Q_OBJECT
public:
    GoToLineForm(int lineCount, QWidget* owner);

    QLineEdit* LineNumber;
    QPushButton* Ok;
    QPushButton* Cancel;
};

} // namespace oriel::ide
