/*
 * Decodes 8-bit text into UTF-16 in one of two ways: code page 1252 through a built-in table, any
 * other through iconv. The way is chosen when the decoder is built, and from then on a null
 * converter means 1252. The decoder owns its iconv handle, uses it for every call and closes it at
 * the end.
 */
#include "resource_converter/code_page.h"

#include "resource_converter/res_conv_error.h"

#include <cerrno>
#include <iconv.h>

namespace oriel {

namespace {

constexpr int WesternEuropean = 1252;

// Windows-1252 from 0x80 to 0x9F; the five bytes without a character stand for the control
// characters of the same number, as Windows decodes them.
constexpr char16_t Upper1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Decode1252(unsigned char c) {
    // 0x80 gives entry 0, 0x20AC, while 0xE9 lies outside the table and keeps its number, 0x00E9.
    return c >= 0x80 && c <= 0x9F ? Upper1252[c - 0x80] : static_cast<char16_t>(c);
}

iconv_t OpenConverter(int codePage) {
    // Naming the byte order keeps iconv from writing a byte order mark ahead of the text.
    return iconv_open("UTF-16LE", ("CP" + std::to_string(codePage)).c_str());
}

} // namespace

bool CodePageKnown(int codePage) {
    if (codePage == WesternEuropean)
        return true;
    const iconv_t converter = OpenConverter(codePage);
    // iconv_open reports failure as -1, not as null.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(converter);
    return true;
}

CodePageDecoder::CodePageDecoder(int codePage) : codePage_(codePage) {
    if (codePage == WesternEuropean)
        return;
    const iconv_t converter = OpenConverter(codePage);
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw EResConv("Error: unknown code page " + std::to_string(codePage));
    converter_ = converter;
}

CodePageDecoder::~CodePageDecoder() {
    if (converter_)
        iconv_close(static_cast<iconv_t>(converter_));
}

std::optional<std::size_t> CodePageDecoder::Decode(std::span<const unsigned char> bytes,
                                                   std::u16string& out) {
    if (!converter_) {
        for (const unsigned char c : bytes)
            out += Decode1252(c);
        return std::nullopt;
    }
    const iconv_t converter = static_cast<iconv_t>(converter_);
    // Puts the converter back in its initial state, which an earlier call may have left.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    const std::size_t kept = out.size();
    // A byte never gives more than two code units.
    out.resize(kept + 2 * bytes.size());
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    std::size_t inLeft = bytes.size();
    char* to = reinterpret_cast<char*>(out.data() + kept);
    std::size_t toLeft = 2 * sizeof(char16_t) * bytes.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &to, &toLeft);
    // iconv stops at the start of the sequence it cannot decode, so 5 bytes with 2 left over give
    // offset 3.
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) {
        out.resize(kept);
        return bytes.size() - inLeft;
    }
    // Cuts off the unused room: 3 bytes get 12 bytes of room, and if 6 remain, 3 code units are
    // kept.
    out.resize(kept + (2 * sizeof(char16_t) * bytes.size() - toLeft) / sizeof(char16_t));
    return std::nullopt;
}

} // namespace oriel
