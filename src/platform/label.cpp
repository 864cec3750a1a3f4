/*
 * Turns a caption's bytes into Qt text and lays that text out and paints it without QLabel's own
 * drawing. SetCaption stores the text, and sizeHint and paintEvent each derive the shown form from
 * it through ShownText. Both use the same flags and margins, so the measured size fits what is
 * painted.
 */
#include "platform/label.h"

#include "platform/codeset.h"

#include <QPainter>
#include <QStyle>

namespace oriel {

namespace {

int DrawFlags(Qt::Alignment alignment) {
    return static_cast<int>(alignment) | Qt::TextExpandTabs;
}

} // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetCaption(const ShortString& caption, std::string_view codeset) {
    setText(QString::fromStdString(ShownAsUtf8(caption.View(), codeset)));
    updateGeometry();
}

QString TLabel::ShownText() const {
    QString shown = text();
    // The pairs go first: were lone CRs replaced before them, each CR LF would become two line
    // breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Other control characters would upset the painter's lines (bytes 128 to 159 shown as
    // Latin-1 are some): they show as U+FFFD.
    for (QChar& c : shown)
        if ((c < u' ' && c != u'\n' && c != u'\t') || (c >= u'\x7F' && c <= u'\x9F'))
            c = QChar(QChar::ReplacementCharacter);
    return shown;
}

QSize TLabel::sizeHint() const {
    const QRect bounds = fontMetrics().boundingRect(QRect(), DrawFlags(alignment()), ShownText());
    const QMargins margins = contentsMargins();
    // margin() counts once for each side, hence twice; paintEvent takes the same amounts off
    // again.
    return bounds.size().grownBy(margins) + QSize(2 * margin(), 2 * margin());
}

QSize TLabel::minimumSizeHint() const {
    return sizeHint();
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, DrawFlags(alignment()), palette(), isEnabled(),
                          ShownText(), foregroundRole());
}

} // namespace oriel
