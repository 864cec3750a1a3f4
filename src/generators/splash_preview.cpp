/*
 * Turns a splash form description into a live window. The constructor walks from the form record
 * to its panel and on to the image, and takes bevel width, picture, size and position from their
 * properties. The description is read only during construction, so it may be a temporary.
 */
#include "generators/splash_preview.h"

#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace oriel {

namespace {

// A property that is missing or is not an integer counts as 0 and raises nothing.
int IntegerOf(const FormComponent& record, const char* name) {
    const FormValue* value = record.Find(name);
    return value && value->GetKind() == FormValue::Kind::Integer ? value->AsInteger() : 0;
}

// The bitmap file inside "Picture.Data": the class name, the image's length, the image.
QPixmap PictureOf(const FormComponent& image) {
    const FormValue* data = image.Find("Picture.Data");
    if (!data || data->GetKind() != FormValue::Kind::Binary)
        return {};
    const std::string& bytes = data->AsBinary();
    // Skips one length byte, the class name of that length and the 4 bytes of the image's length:
    // a name of 7 letters puts the image at 1 + 7 + 4 = 12. The unsigned cast keeps a length above
    // 127 from turning negative.
    const std::size_t imageAt = bytes.empty() ? 0 : 1 + static_cast<unsigned char>(bytes[0]) + 4;
    // Also catches empty data, where both sides are 0, and data that ends before the image starts.
    if (imageAt >= bytes.size())
        return {};
    QImage picture;
    picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data() + imageAt),
                         static_cast<int>(bytes.size() - imageAt), "BMP");
    return QPixmap::fromImage(picture);
}

} // namespace

TSplashPreview::TSplashPreview(const FormComponent& splash, QWidget* owner) : TForm(owner) {
    setObjectName(QString::fromStdString(splash.name.Str()));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The panel must be the form's first child and the image the panel's first; at() raises
    // std::out_of_range when either is missing.
    const FormComponent& panel = splash.children.at(0);
    const FormComponent& image = panel.children.at(0);

    // A raised outer bevel and a lowered inner one, each 3 pixels wide.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QString::fromStdString(panel.name.Str()));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(IntegerOf(panel, "BevelWidth"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->addWidget(Panel1);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QString::fromStdString(image.name.Str()));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(PictureOf(image));
    // Overrides the minimum the label would take from its pixmap, so the picture's size does not
    // dictate the layout's minimum.
    Image1->setMinimumSize(1, 1);
    auto* inner = new QVBoxLayout(Panel1);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(Image1);

    setFixedSize(IntegerOf(splash, "ClientWidth"), IntegerOf(splash, "ClientHeight"));
    move(IntegerOf(splash, "Left"), IntegerOf(splash, "Top"));
}

void TSplashPreview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TForm::keyPressEvent(event);
}

} // namespace oriel
