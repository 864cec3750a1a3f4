// Bitmap handles: a bitmap loaded from a module's resources belongs to whoever got the
// handle, who frees it with DeleteObject. The count of live handles is kept on the application
// object, so a handle one module hands out and another deletes is counted right.
#pragma once

#include <QImage>

namespace oriel {

struct TBitmapObject {
    QImage image;
};
using HBITMAP = TBitmapObject*;

// A new handle on the named bitmap of the module's resources (Qt resource
// ":/oriel/bitmaps/<NAME>.bmp"); null when there is no such bitmap.
HBITMAP LoadBitmap(const char* name);
void DeleteObject(HBITMAP bitmap);

// The bitmap handles handed out and not yet deleted, by every module of the process.
int BitmapHandlesInUse();

} // namespace oriel
