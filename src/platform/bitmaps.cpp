/*
 * Hands out bitmap handles made from Qt resources and keeps count of those still alive. LoadBitmap
 * raises the count and DeleteObject lowers it, so each handle needs exactly one DeleteObject.
 * BitmapResourcePixmap pairs the two calls itself and leaves its caller no handle to free. The
 * count is a property of the application object, so nothing is counted while there is none.
 */
#include "platform/bitmaps.h"

#include "platform/short_string.h"

#include <QCoreApplication>
#include <QString>
#include <QVariant>

namespace oriel {

namespace {
constexpr const char* CountProperty = "oriel.bitmaps";

// Reads the count, adds the change and stores it again. A property not yet set reads as 0, so the
// first load stores 1.
void CountHandles(int change) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->setProperty(CountProperty, BitmapHandlesInUse() + change);
}
} // namespace

HBITMAP LoadBitmap(const char* name) {
    if (!name || !*name)
        return nullptr;
    // Resource names are kept in capitals and found without regard to case.
    const ShortString resource = UpperCase(ShortString(name));
    // A name such as "close" is looked up as ":/oriel/bitmaps/CLOSE.bmp".
    QImage image(QStringLiteral(":/oriel/bitmaps/%1.bmp")
                     .arg(QString::fromLatin1(resource.Data(), resource.Length())));
    if (image.isNull())
        return nullptr;
    // Counted only once the picture has loaded, so a name that is not found leaves the count
    // alone.
    CountHandles(+1);
    return new TBitmapObject{std::move(image)};
}

void DeleteObject(HBITMAP bitmap) {
    // Null is accepted: it was never counted, and deleting it does nothing.
    if (bitmap)
        CountHandles(-1);
    delete bitmap;
}

QPixmap BitmapResourcePixmap(const char* name) {
    const HBITMAP bitmap = LoadBitmap(name);
    if (!bitmap)
        return {};
    // The pixmap holds its own picture data, so the handle can be freed before the pixmap is
    // returned.
    QPixmap picture = QPixmap::fromImage(bitmap->image);
    DeleteObject(bitmap);
    return picture;
}

int BitmapHandlesInUse() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application ? application->property(CountProperty).toInt() : 0;
}

} // namespace oriel
