/*
 * Decodes a caption's bytes when it is set, then measures and paints the label through the same
 * text and the same flags, so that the size hint fits the lines that are drawn.
 */
#include "platform/label.h"

#include <QPainter>
#include <QStringDecoder>
#include <QStyle>

namespace oriel {

namespace {

QString TextOf(const ShortString& caption) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(QByteArrayView(caption.Data(), caption.Length()));
    // hasError() tells of the decoding just done, so it is asked afterwards: a lone byte 0xE9
    // fails as UTF-8 and is read again as Latin-1.
    return utf8.hasError() ? QString::fromLatin1(caption.Data(), caption.Length()) : decoded;
}

int DrawFlags(Qt::Alignment alignment) {
    return static_cast<int>(alignment) | Qt::TextExpandTabs;
}

} // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetCaption(const ShortString& caption) {
    setText(TextOf(caption));
    updateGeometry();
}

QString TLabel::ShownText() const {
    QString shown = text();
    // CR LF goes first: replacing the single CRs before it would turn one line break into two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QSize TLabel::sizeHint() const {
    const QRect bounds = fontMetrics().boundingRect(QRect(), DrawFlags(alignment()), ShownText());
    const QMargins margins = contentsMargins();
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
