// Bitmap handles: a bitmap loaded from a module's resources belongs to whoever got the
// handle, who frees it with DeleteObject. The count of live handles is kept on the application
// object, so a handle one module hands out and another deletes is counted right.
#pragma once

#include <QImage>
#include <QPixmap>

namespace oriel {

struct TBitmapObject {
    QImage image;
};
using HBITMAP = TBitmapObject*;

// A new handle on the named bitmap of the module's resources (Qt resource
// ":/oriel/bitmaps/<NAME>.bmp"); null when there is no such bitmap.
HBITMAP LoadBitmap(const char* name);
void DeleteObject(HBITMAP bitmap);

// The named bitmap of the module's resources as a picture for a control (its handle freed at
// once); an empty picture when there is no such bitmap.
QPixmap BitmapResourcePixmap(const char* name);

// The bitmap handles handed out and not yet deleted, by every module of the process.
int BitmapHandlesInUse();

} // namespace oriel
