#include "platform/bitmaps.h"

#include "platform/short_string.h"

#include <QString>

namespace oriel {

HBITMAP LoadBitmap(const char* name) {
    if (!name || !*name)
        return nullptr;
    // Resource names are kept in capitals and found without regard to case.
    const ShortString resource = UpperCase(ShortString(name));
    QImage image(QStringLiteral(":/oriel/bitmaps/%1.bmp")
                     .arg(QString::fromLatin1(resource.Data(), resource.Length())));
    if (image.isNull())
        return nullptr;
    return new TBitmapObject{std::move(image)};
}

void DeleteObject(HBITMAP bitmap) {
    delete bitmap;
}

} // namespace oriel
