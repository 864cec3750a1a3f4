// The C libraries whose headers tessel --modern is tested on, as scripts/setup installs them.
#pragma once

namespace oriel::test {

struct Library {
    const char* header; // under /usr/include
    const char* unit;
    const char* library; // as the linker names it
    const char* package; // Debian's -dev package
    const char* call;    // the version function, in both languages
    bool isText;         // it returns a string, else a number
};

inline constexpr Library Libraries[] = {
    {"zlib.h", "zlib", "z", "zlib1g-dev", "zlibVersion()", true},
    {"bzlib.h", "bzlib", "bz2", "libbz2-dev", "BZ2_bzlibVersion()", true},
    {"expat.h", "expat", "expat", "libexpat1-dev", "XML_ExpatVersion()", true},
    {"lzma.h", "lzma", "lzma", "liblzma-dev", "lzma_version_string()", true},
    {"sqlite3.h", "sqlite3", "sqlite3", "libsqlite3-dev", "sqlite3_libversion()", true},
    {"png.h", "png", "png16", "libpng-dev", "png_access_version_number()", false},
};

} // namespace oriel::test
