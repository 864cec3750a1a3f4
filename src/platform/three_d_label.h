// A label that paints its caption raised or sunken: a white and a black copy one pixel apart,
// then the plain label on top. The background is transparent.
#pragma once

#include <QLabel>

namespace oriel {

class TB3dLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(TLabelStyle LabelStyle READ LabelStyle WRITE SetLabelStyle)
public:
    enum TLabelStyle { lsLowered = 0, lsNormal = 1, lsRaised = 2 };
    Q_ENUM(TLabelStyle)

    explicit TB3dLabel(QWidget* parent = nullptr);

    TLabelStyle LabelStyle() const { return labelStyle_; }
    // Repaints only when the style changes.
    void SetLabelStyle(TLabelStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TLabelStyle labelStyle_ = lsNormal;
};

} // namespace oriel
