// Writes the sample 16-bit resource files into a directory, from the pictures and texts below:
// SAMPLE.RES holds three bitmaps (one by number, two by name), which resconv and the resource
// converter's dialog convert; STRINGS.RES holds a string table and a bitmap, for
// resconv --all-types. Each file is built under a temporary name and renamed into place.
//
//     write_sample_resources DIRECTORY
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t BitmapType = 2;
constexpr std::uint16_t StringTableType = 6;
constexpr std::uint16_t Moveable = 0x10, Pure = 0x20, Discardable = 0x1000;
constexpr std::uint16_t Flags = Moveable | Pure | Discardable;

// A picture of 16 by 16 pixels, its top row first; each character is a colour of the standard
// 16-colour palette: # black, r red, g green, y yellow, b blue, t teal, s silver, d grey, . white.
using Picture = std::array<std::string_view, 16>;

constexpr Picture Window = {
    "................", ".##############.", ".#bbbbbbbbbbss#.", ".##############.",
    ".#............#.", ".#.tttt.......#.", ".#............#.", ".#.tttttttt...#.",
    ".#............#.", ".#.tttttt.....#.", ".#............#.", ".#.....sssss..#.",
    ".#.....s#d#s..#.", ".#.....sssss..#.", ".##############.", "................",
};
constexpr Picture Button = {
    "................", "................", "................", ".ssssssssssssss.",
    ".s............ds", ".s.ssssssssss.ds", ".s.s.rr..rr.s.ds", ".s.s.rr..rr.s.ds",
    ".s.s........s.ds", ".s.s.r....r.s.ds", ".s.s..rrrr..s.ds", ".s.ssssssssss.ds",
    ".sdddddddddddddd", ".###############", "................", "................",
};
constexpr Picture Arrow = {
    "................", ".......b........", "......bbb.......", ".....bbbbb......",
    "....bbbbbbb.....", "...bbbbbbbbb....", "..bbbbbbbbbbb...", ".....bbbbb......",
    ".....bbbbb......", ".....bbbbb......", ".....bbbbb......", ".....bbbbb......",
    ".....bbbbb......", ".....yyyyy......", "................", "................",
};

constexpr bool SixteenWide(const Picture& picture) {
    for (std::string_view row : picture)
        if (row.size() != 16)
            return false;
    return true;
}
static_assert(SixteenWide(Window) && SixteenWide(Button) && SixteenWide(Arrow));

// The colours by palette index, as red, green, blue.
constexpr std::array<std::array<std::uint8_t, 3>, 16> Palette = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

int ColourIndex(char c) {
    switch (c) {
    case '#':
        return 0;
    case 'g':
        return 2;
    case 't':
        return 6;
    case 's':
        return 7;
    case 'd':
        return 8;
    case 'r':
        return 9;
    case 'y':
        return 11;
    case 'b':
        return 12;
    default:
        return 15;
    }
}

void PutWord(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void PutLong(std::string& out, std::uint32_t value) {
    PutWord(out, static_cast<std::uint16_t>(value & 0xFFFF));
    PutWord(out, static_cast<std::uint16_t>(value >> 16));
}

// A bitmap resource's data: a device-independent bitmap of 4 bits a pixel without the file
// header (BITMAPINFOHEADER, the 16 colours, then the rows from the bottom up, 8 bytes each).
std::string Dib(const Picture& picture) {
    std::string out;
    PutLong(out, 40);
    PutLong(out, 16);
    PutLong(out, 16);
    PutWord(out, 1);
    PutWord(out, 4);
    PutLong(out, 0);
    PutLong(out, 16 * 8);
    PutLong(out, 0);
    PutLong(out, 0);
    PutLong(out, 16);
    PutLong(out, 0);
    for (const auto& [red, green, blue] : Palette) {
        out += static_cast<char>(blue);
        out += static_cast<char>(green);
        out += static_cast<char>(red);
        out += '\0';
    }
    for (auto row = picture.rbegin(); row != picture.rend(); ++row)
        for (std::size_t x = 0; x < 16; x += 2)
            out += static_cast<char>(ColourIndex((*row)[x]) << 4 | ColourIndex((*row)[x + 1]));
    return out;
}

// The strings 0 to 15 of a string table make its first block: each a length byte and its
// characters (code page 1252), an empty one a zero.
std::string StringBlock(const std::vector<std::string_view>& strings) {
    std::string out;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::string_view text = i < strings.size() ? strings[i] : std::string_view();
        out += static_cast<char>(text.size());
        out += text;
    }
    return out;
}

// A 16-bit resource entry: 0xFF and the type, the name (0xFF and a number, or the characters
// and a zero), the memory flags, the data's size and the data.
std::string Entry(std::uint16_t type, std::uint16_t id, std::string_view name,
                  const std::string& data) {
    std::string out = "\xFF";
    PutWord(out, type);
    if (name.empty()) {
        out += '\xFF';
        PutWord(out, id);
    } else {
        out += name;
        out += '\0';
    }
    PutWord(out, Flags);
    PutLong(out, static_cast<std::uint32_t>(data.size()));
    return out + data;
}

bool Write(const fs::path& target, const std::string& bytes) {
    fs::path temporary = target;
    temporary += ".new";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    std::error_code error;
    if (out)
        fs::rename(temporary, target, error);
    if (!out || error) {
        fs::remove(temporary, error);
        std::fprintf(stderr, "write_sample_resources: cannot write %s\n", target.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: write_sample_resources DIRECTORY\n", stderr);
        return 2;
    }
    const fs::path directory = argv[1];
    std::error_code error;
    fs::create_directories(directory, error);
    const std::string bitmaps = Entry(BitmapType, 1, "", Dib(Window)) +
                                Entry(BitmapType, 0, "TSAMPLEBUTTON", Dib(Button)) +
                                Entry(BitmapType, 0, "ARROW", Dib(Arrow));
    const std::string texts =
        Entry(StringTableType, 1, "",
              StringBlock({"", "Hello from the sample resources", "Caf\xE9 au lait",
                           "Converted by resconv --all-types"})) +
        Entry(BitmapType, 2, "", Dib(Arrow));
    const bool written =
        Write(directory / "SAMPLE.RES", bitmaps) && Write(directory / "STRINGS.RES", texts);
    return written ? 0 : 1;
}
