// The splash form shown as the running program would show it: a borderless, always-on-top
// window with the picture centred in a lowered panel. It has no buttons; the system's close
// command or Esc closes it.
#pragma once

#include "form_file/form_description.h"
#include "platform/forms.h"

class QFrame;
class QLabel;

namespace oriel {

class TSplashPreview : public TForm {
    Q_OBJECT
public:
    // A window for a splash form made by SplashFormFor.
    explicit TSplashPreview(const FormComponent& splash, QWidget* owner = nullptr);

    QFrame* Panel1;
    QLabel* Image1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace oriel
