// The component library's plain label: its caption holds bytes, shown as UTF-8 when they are
// and as Latin-1 otherwise, and a CR (alone or before an LF) starts a new line on screen.
// text() keeps the caption's line breaks as they were given.
#pragma once

#include "platform/short_string.h"

#include <QLabel>

namespace oriel {

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    void SetCaption(const ShortString& caption);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text with every line break as an LF, as the painter breaks lines.
    QString ShownText() const;
};

} // namespace oriel
