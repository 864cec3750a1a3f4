/*
 * Builds the splash form's description in two stages: a fixed template of form, panel and image,
 * then that template adjusted to one picture and one display. The template's placeholder picture
 * is made in memory, byte by byte, so it needs no bitmap file. SplashFormFor works from its
 * arguments alone, while BuildSplashForm gets them by loading the picture file and reading the
 * display. Nothing is kept between calls, since each starts from a new template.
 */
#include "generators/splash_template.h"

#include "platform/system_metrics.h"

#include <cstdint>
#include <string>

namespace oriel {

namespace {

FormValue Int(std::int32_t value) {
    return FormValue::Integer(value);
}
FormValue Id(const char* text) {
    return FormValue::Identifier(text);
}

// Writes the low bytes of the value, least significant first, as bitmap headers need: 3780
// (0x0EC4) in 4 bytes becomes C4 0E 00 00. The width must not exceed 4, the size of the value.
void AppendLittle(std::string& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes += static_cast<char>(value >> (8 * i));
}

// A white two-colour bitmap file of that size.
std::string BlankBitmapFile(int width, int height) {
    // Bitmap rows are padded to a multiple of 4 bytes. At one bit per pixel, a width of 109 gives
    // (109 + 31) / 32 = 4 groups of 32 bits, so 16 bytes a row.
    const std::uint32_t rowSize = ((static_cast<std::uint32_t>(width) + 31) / 32) * 4;
    // The pixels follow the 14-byte file header, the 40-byte information header and two 4-byte
    // palette entries, at offset 62. For 109 by 139 pixels, 16 * 139 = 2224 bytes follow, and the
    // file size is 2286.
    const std::uint32_t pixelsAt = 14 + 40 + 2 * 4;
    const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(height);
    std::string file = "BM";
    AppendLittle(file, pixelsAt + imageSize, 4);
    AppendLittle(file, 0, 4);
    AppendLittle(file, pixelsAt, 4);
    AppendLittle(file, 40, 4);
    AppendLittle(file, static_cast<std::uint32_t>(width), 4);
    AppendLittle(file, static_cast<std::uint32_t>(height), 4);
    AppendLittle(file, 1, 2); // planes
    AppendLittle(file, 1, 2); // bits per pixel
    AppendLittle(file, 0, 4); // no compression
    AppendLittle(file, imageSize, 4);
    AppendLittle(file, 3780, 4); // 96 pixels per inch, in pixels per metre
    AppendLittle(file, 3780, 4);
    AppendLittle(file, 2, 4);
    AppendLittle(file, 0, 4);
    AppendLittle(file, 0x000000, 4); // black
    AppendLittle(file, 0xFFFFFF, 4); // white
    // Every bit is set, so each pixel selects palette entry 1, white.
    file.append(imageSize, '\xFF');
    return file;
}

} // namespace

SplashDisplay CurrentDisplay() {
    SplashDisplay display;
    display.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    display.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    display.pixelsPerInch = ScreenPixelsPerInch();
    display.textHeight = SystemFontHeight();
    return display;
}

FormComponent SplashTemplate() {
    FormComponent splash("TSplash", "Splash");
    splash.Add("Left", Int(444))
        .Add("Top", Int(301))
        .Add("BorderIcons", FormValue::Set({}))
        .Add("BorderStyle", Id("bsNone"))
        .Add("ClientHeight", Int(146))
        .Add("ClientWidth", Int(116))
        .Add("Font.Color", Id("clWindowText"))
        .Add("Font.Height", Int(-13))
        .Add("Font.Name", FormValue::String("System"))
        .Add("Font.Style", FormValue::Set({}))
        .Add("FormStyle", Id("fsStayOnTop"))
        .Add("PixelsPerInch", Int(96))
        .Add("Position", Id("poScreenCenter"))
        .Add("OnDeactivate", Id("FormDeactivate"))
        .Add("TextHeight", Int(16));
    FormComponent& panel = splash.AddChild(FormComponent("TPanel", "Panel1"));
    panel.Add("Left", Int(0))
        .Add("Top", Int(0))
        .Add("Width", Int(116))
        .Add("Height", Int(146))
        .Add("Align", Id("alClient"))
        .Add("BevelInner", Id("bvLowered"))
        .Add("BevelWidth", Int(3))
        .Add("TabOrder", Int(0));
    FormComponent& image = panel.AddChild(FormComponent("TImage", "Image1"));
    // The image is inset by 6 on each side of the panel: 116 - 12 = 104 and 146 - 12 = 134.
    image.Add("Left", Int(6))
        .Add("Top", Int(6))
        .Add("Width", Int(104))
        .Add("Height", Int(134))
        .Add("Align", Id("alClient"))
        .Add("AutoSize", FormValue::Boolean(true))
        .Add("Center", FormValue::Boolean(true))
        .Add("Picture.Data",
             FormValue::Binary(BitmapPictureFromFile(BlankBitmapFile(109, 139), "TSplash").data));
    return splash;
}

FormComponent SplashFormFor(const BitmapPicture& picture, const SplashDisplay& display) {
    FormComponent splash = SplashTemplate();
    // The values the splash form relies on, whatever the template holds.
    splash.name = "Splash";
    splash.Set("BorderIcons", FormValue::Set({}))
        .Set("BorderStyle", Id("bsNone"))
        .Set("FormStyle", Id("fsStayOnTop"))
        .Set("Position", Id("poScreenCenter"));
    // The panel and the image are found by position, not by name, so each must stay its parent's
    // first child in SplashTemplate.
    FormComponent& panel = splash.children.front(); // Panel1
    panel.Set("Align", Id("alClient")).Set("BevelInner", Id("bvLowered")).Set("BevelWidth", Int(3));
    FormComponent& image = panel.children.front(); // Image1
    image.Set("AutoSize", FormValue::Boolean(true)).Set("Center", FormValue::Boolean(true));
    // The picture sizes the image, which keeps its place.
    image.Set("Width", Int(picture.width))
        .Set("Height", Int(picture.height))
        .Set("Picture.Data", FormValue::Binary(picture.data));
    // The client area, and the panel aligned to it.
    const int clientWidth = picture.width + 7;
    const int clientHeight = picture.height + 7;
    // A picture of 200 by 100 gives a client area of 207 by 107, and on a 640 by 480 screen Left
    // 216 and Top 186. One 800 wide gives Left (640 - 807) / 2 = -83.
    splash.Set("ClientHeight", Int(clientHeight)).Set("ClientWidth", Int(clientWidth));
    panel.Set("Width", Int(clientWidth)).Set("Height", Int(clientHeight));
    image.Set("Align", Id("alClient"));
    // Centred on the screen; the divisions truncate toward zero.
    splash.Set("Left", Int((display.screenWidth - clientWidth) / 2))
        .Set("Top", Int((display.screenHeight - clientHeight) / 2));
    splash.Set("PixelsPerInch", Int(display.pixelsPerInch))
        .Set("TextHeight", Int(display.textHeight));
    return splash;
}

FormComponent BuildSplashForm(std::string_view pictureFile) {
    return SplashFormFor(LoadBitmapPicture(pictureFile), CurrentDisplay());
}

} // namespace oriel
