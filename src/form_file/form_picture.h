// The value of a form's "Picture.Data" property for a bitmap file: the graphic's class name
// "TBitmap" as a short string, the image's 32-bit length, then the bitmap file's bytes
// unchanged.
#pragma once

#include "platform/exceptions.h"

#include <string>
#include <string_view>

namespace oriel {

// Bytes that are not a Windows bitmap file.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

struct BitmapPicture {
    std::string data; // the Picture.Data bytes
    int width = 0;    // in pixels, from the bitmap header
    int height = 0;
};

// Reads the bitmap file through the DOS file layer. Raises EInOutError when it cannot be
// read and EInvalidGraphic when it is not a bitmap.
BitmapPicture LoadBitmapPicture(std::string_view path);

// The picture for the bytes of a bitmap file; shownName names it in the message.
BitmapPicture BitmapPictureFromFile(std::string_view bitmapFile, std::string_view shownName);

} // namespace oriel
