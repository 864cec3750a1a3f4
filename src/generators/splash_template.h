// The splash template TSplash, a form description stored with the library, and the splash
// form it gives for a picture: a borderless, always-on-top form whose lowered panel holds the
// picture, centred on the screen.
#pragma once

#include "form_file/form_description.h"
#include "form_file/form_picture.h"

#include <string_view>

namespace oriel {

// What the splash form takes from the display.
struct SplashDisplay {
    int screenWidth = 640;
    int screenHeight = 480;
    int pixelsPerInch = 96;
    int textHeight = 16;
};

// The display now: the screen from GetSystemMetrics, pixels per inch and the font's height.
SplashDisplay CurrentDisplay();

// The template as stored: a placeholder picture of 109 by 139 pixels.
FormComponent SplashTemplate();

// The splash form for a picture of w by h pixels: client area w + 7 by h + 7, the image at
// 6, 6, centred on the screen (Left and Top may be negative).
FormComponent SplashFormFor(const BitmapPicture& picture, const SplashDisplay& display);

// The splash form for the picture file on the display now. Raises EInOutError when the file
// cannot be read and EInvalidGraphic when it holds no bitmap.
FormComponent BuildSplashForm(std::string_view pictureFile);

} // namespace oriel
