#include "platform/three_d_label.h"

#include <QPainter>

namespace oriel {

namespace {
// DrawText's flags for the copies: the label's horizontal alignment, word breaking and tab
// expansion, from the top.
int CopyFlags(Qt::Alignment alignment) {
    const Qt::Alignment horizontal =
        alignment & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter);
    return static_cast<int>(horizontal | Qt::AlignTop) | Qt::TextWordWrap | Qt::TextExpandTabs;
}
} // namespace

TB3dLabel::TB3dLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TB3dLabel::SetLabelStyle(TLabelStyle style) {
    if (style == labelStyle_)
        return;
    labelStyle_ = style;
    update();
}

void TB3dLabel::paintEvent(QPaintEvent* event) {
    const int d = labelStyle_ - 1;
    if (d == 0) {
        QLabel::paintEvent(event);
        return;
    }
    {
        QPainter painter(this);
        painter.setBrush(Qt::NoBrush);
        painter.setFont(font());
        const QString caption = text().left(255);
        const int flags = CopyFlags(alignment());
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(rect().translated(-d, -d), flags, caption);
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(rect().translated(d, d), flags, caption);
    }
    // The font colour lives in the palette, untouched by the copies.
    QLabel::paintEvent(event);
}

} // namespace oriel
