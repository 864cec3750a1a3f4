// The component library's plain label: its caption holds bytes, shown in the codeset they are
// in (without one, as UTF-8 when they are and as Latin-1 otherwise; see platform/codeset.h), and
// a CR (alone or before an LF) starts a new line on screen; any other control character but a
// tab shows as U+FFFD. text() keeps the caption as it was given.
#pragma once

#include "platform/short_string.h"

#include <QLabel>
#include <string_view>

namespace oriel {

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    void SetCaption(const ShortString& caption, std::string_view codeset = {});

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text with every line break as an LF, as the painter breaks lines, and every other
    // control character but a tab as U+FFFD.
    QString ShownText() const;
};

} // namespace oriel
