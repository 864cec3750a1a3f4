// The plain label's text and the 3-D label's painting, checked on rendered images.
#include "platform/label.h"
#include "platform/three_d_label.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace oriel::test {
namespace {

const QColor Background(0, 0, 160);
const QColor TextColour(255, 0, 0);

// Sets up a label as the splash window's are, with a font drawn without smoothing so that
// every pixel is either text or not.
void Prepare(QLabel& label, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    QFont font("DejaVu Sans");
    font.setPixelSize(20);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    label.setFont(font);
    label.setText("Oriel 1.03");
    label.setAlignment(alignment);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, TextColour);
    label.setPalette(palette);
    label.setGeometry(0, 0, 160, 40);
}

// The label drawn over the background; only the label's own painting shows.
QImage Render(QWidget& label) {
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Background);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QImage RenderStyle(TB3dLabel::TLabelStyle style, Qt::Alignment alignment) {
    TB3dLabel label;
    Prepare(label, alignment);
    label.SetLabelStyle(style);
    return Render(label);
}

QImage RenderPlain(Qt::Alignment alignment) {
    QLabel label;
    Prepare(label, alignment);
    return Render(label);
}

bool IsText(const QImage& plain, int x, int y) {
    return plain.rect().contains(x, y) && QColor(plain.pixel(x, y)) != Background;
}

// What a raised (d = 1) or lowered (d = -1) label must show: the plain text on top, under it
// the black copy moved by +d and, lowest, the white copy moved by -d.
QImage Expected(const QImage& plain, int d) {
    QImage expected(plain.size(), QImage::Format_RGB32);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            QColor colour = Background;
            if (IsText(plain, x + d, y + d))
                colour = Qt::white;
            if (IsText(plain, x - d, y - d))
                colour = Qt::black;
            if (IsText(plain, x, y))
                colour = QColor(plain.pixel(x, y));
            expected.setPixel(x, y, colour.rgb());
        }
    return expected;
}

TEST(TB3dLabel, StartsNormalAndTransparent) {
    TB3dLabel label;
    EXPECT_EQ(label.LabelStyle(), TB3dLabel::lsNormal);
    EXPECT_FALSE(label.autoFillBackground());
    EXPECT_EQ(label.property("LabelStyle").toInt(), TB3dLabel::lsNormal);
}

TEST(TB3dLabel, NormalPaintsExactlyAsAPlainLabel) {
    const QImage plain = RenderPlain(Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(RenderStyle(TB3dLabel::lsNormal, Qt::AlignLeft | Qt::AlignTop), plain);
}

TEST(TB3dLabel, RaisedAndLoweredDrawWhiteAndBlackCopiesOnePixelOff) {
    for (Qt::Alignment horizontal : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
        const Qt::Alignment alignment = horizontal | Qt::AlignTop;
        SCOPED_TRACE(static_cast<int>(horizontal));
        const QImage plain = RenderPlain(alignment);
        ASSERT_NE(plain, RenderPlain(Qt::AlignLeft | Qt::AlignBottom)); // there is text to see
        const QImage raised = RenderStyle(TB3dLabel::lsRaised, alignment);
        const QImage lowered = RenderStyle(TB3dLabel::lsLowered, alignment);
        EXPECT_EQ(raised, Expected(plain, 1));
        EXPECT_EQ(lowered, Expected(plain, -1));
        EXPECT_NE(raised, lowered);
    }
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

TEST(TB3dLabel, SettingTheSameStyleDoesNotRepaint) {
    TB3dLabel label;
    Prepare(label);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    QApplication::processEvents();
    PaintCounter counter;
    label.installEventFilter(&counter);

    label.SetLabelStyle(TB3dLabel::lsNormal);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);

    label.SetLabelStyle(TB3dLabel::lsRaised);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);

    label.SetLabelStyle(TB3dLabel::lsRaised);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
}

// A caption's bytes show as the characters of its codeset; without one, as UTF-8 when they are
// and as Latin-1 otherwise.
TEST(TLabel, ShowsTheCaptionInItsCodeset) {
    const struct {
        const char* caption;
        const char* codeset;
        QString shown;
    } cases[] = {
        {"TimeAMString = \xB8\xE1\xC1\xB0", "EUC-JP", QString::fromUtf8("TimeAMString = 午前")},
        {"TimeAMString = \xE5\x8D\x88\xE5\x89\x8D", "UTF-8",
         QString::fromUtf8("TimeAMString = 午前")},
        {"\xC3\xA4", "", QString::fromUtf8("ä")},
        {"\xE4", "", QString::fromUtf8("ä")},
        {"one\rtwo", "", QStringLiteral("one\rtwo")},
    };
    TLabel label;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        label.SetCaption(c.caption, c.codeset);
        EXPECT_EQ(label.text(), c.shown);
    }
}

// Bytes 128 to 159 shown as Latin-1 are control characters; they show as U+FFFD and every line
// of the caption is still drawn.
TEST(TLabel, DrawsEveryLineWhateverTheBytes) {
    TLabel label;
    QFont font("DejaVu Sans");
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::NoAntialias);
    label.setFont(font);
    label.SetCaption("first\rsecond \xE6\x9C\x88\x9C\x85\rthird");
    label.resize(label.sizeHint());
    const int spacing = label.fontMetrics().lineSpacing();
    EXPECT_GE(label.height(), 3 * label.fontMetrics().height());
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Background);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int line = 0; line < 3; ++line) {
        bool ink = false;
        for (int y = line * spacing + spacing / 4; y < (line + 1) * spacing - spacing / 4; ++y)
            for (int x = 0; x < image.width(); ++x)
                ink = ink || QColor(image.pixel(x, y)) != Background;
        EXPECT_TRUE(ink) << "line " << line + 1;
    }
}

} // namespace
} // namespace oriel::test
