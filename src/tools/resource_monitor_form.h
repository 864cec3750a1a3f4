// The resource monitor's window: a small borderless bar on top of the other windows that shows
// the free memory and the free resources, refreshed every 500 ms, with a snapshot button and a
// button that reports what was used since. Dragging its body moves it; a key opens the colour
// dialog. Its position and colour live in DELPHI.INI.
#pragma once

#include "platform/forms.h"
#include "platform/ui_driver.h"
#include "tools/resource_levels.h"

#include <QPoint>

#include <optional>

class QFrame;
class QTimer;
class QToolButton;

namespace oriel {

class TLabel;

class TResourceMonitorForm : public TForm {
    Q_OBJECT
public:
    explicit TResourceMonitorForm(QWidget* owner = nullptr);

    QFrame* Bevel1;
    TLabel* LabelMemAvail;
    TLabel* LabelFreeResources;
    TLabel* X;
    QToolButton* SnapShot;
    QToolButton* Used;
    QTimer* Timer1;

    void FormCreate();
    void Timer1Timer();
    void SnapShotClick();
    void UsedClick();
    void FormKeyPress(char key);
    void FormCloseQuery(bool& canClose);

    // The window's hit test for a press at a screen position.
    enum THitTest { HTCLIENT = 1, HTCAPTION = 2 };
    THitTest HitTest(QPoint screenPosition) const;

    TColor Colour() const { return colour_; }
    void SetColour(TColor colour);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TColor colour_ = 0;
    std::optional<ResourceLevels> snapshot_;
    std::optional<QPoint> dragOffset_; // from the window's corner to the mouse, while dragging
};

} // namespace oriel
