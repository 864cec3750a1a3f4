// The C libraries whose headers tessel --modern is tested on, as scripts/setup installs them.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace oriel::test {

// Describes one C library per row, giving the tests what they need to convert its header, link
// against it and call it from both languages. The rows are plain constant data that become the
// parameters of the library tests, where each row's header, call and linker name are pasted into
// generated programs and commands. OptionWords splits a row's options for an argument list, while
// the cc command takes the same string whole.
struct Library {
    // The path is used twice: after /usr/include/ for tessel, and between angle brackets in the C
    // program.
    const char* header; // below /usr/include, as a C program includes it
    // Names the .pas file and stands in the uses clause and the test's name, so it must be unique
    // and hold only letters, digits and underscores.
    const char* unit;
    const char* library;              // as the linker names it
    const char* package;              // Debian's -dev package
    const char* call;                 // a call of the library (its version function, mostly), in C
    // When null, the text of call must be valid in both languages, as zlibVersion() is.
    const char* pascalCall = nullptr; // the same in Pascal, where it is written otherwise
    // Chooses %s or %lu in the C program; a number is cast to unsigned long first.
    bool isText = true;               // it gives a string, else a number
    const char* options = "";         // -I and -D options, for tessel and cc alike
    // Compared as a whole line, with a line break on each side; null skips the check.
    const char* expected = nullptr;   // a line the unit holds
};

inline constexpr Library Libraries[] = {
    {"zlib.h", "zlib", "z", "zlib1g-dev", "zlibVersion()"},
    {"bzlib.h", "bzlib", "bz2", "libbz2-dev", "BZ2_bzlibVersion()"},
    {"expat.h", "expat", "expat", "libexpat1-dev", "XML_ExpatVersion()"},
    {"lzma.h", "lzma", "lzma", "liblzma-dev", "lzma_version_string()"},
    {"sqlite3.h", "sqlite3", "sqlite3", "libsqlite3-dev", "sqlite3_libversion()"},
    {"png.h", "png", "png16", "libpng-dev", "png_access_version_number()", nullptr, false},
    {"archive.h", "archive", "archive", "libarchive-dev", "archive_version_number()", nullptr,
     false},
    {"brotli/decode.h", "brotlidecode", "brotlidec", "libbrotli-dev", "BrotliDecoderVersion()",
     nullptr, false},
    {"cjson/cJSON.h", "cJSON", "cjson", "libcjson-dev", "cJSON_Version()"},
    {"curses.h", "curses", "ncurses", "libncurses-dev", "curses_version()"},
    {"event2/event.h", "event", "event", "libevent-dev", "event_get_version()"},
    {"gcrypt.h", "gcrypt", "gcrypt", "libgcrypt20-dev", "gcry_check_version(NULL)",
     "gcry_check_version(nil)"},
    {"gnutls/gnutls.h", "gnutls", "gnutls", "libgnutls28-dev", "gnutls_check_version(NULL)",
     "gnutls_check_version(nil)"},
    {"idn2.h", "idn2", "idn2", "libidn2-dev", "idn2_check_version(NULL)",
     "idn2_check_version(nil)"},
    {"jansson.h", "jansson", "jansson", "libjansson-dev", "jansson_version_str()"},
    {"libxml2/libxml/parser.h", "xmlparser", "xml2", "libxml2-dev",
     "xmlHasFeature(XML_WITH_THREAD)", nullptr, false, "-I /usr/include/libxml2",
     "function xmlReadMemory(buffer: PAnsiChar; size: cint; URL: PAnsiChar; encoding: "
     "PAnsiChar; options: cint): xmlDocPtr; cdecl; external LibName name 'xmlReadMemory';"},
    {"libxslt/xslt.h", "xslt", "xslt", "libxslt1-dev", "xsltLibxsltVersion", nullptr, false,
     "-I /usr/include/libxml2"},
    {"lz4.h", "lz4", "lz4", "liblz4-dev", "LZ4_versionNumber()", nullptr, false},
    {"magic.h", "magic", "magic", "libmagic-dev", "magic_version()", nullptr, false},
    {"openssl/crypto.h", "crypto", "crypto", "libssl-dev", "OpenSSL_version_num()", nullptr, false},
    {"openssl/ssl.h", "ssl", "ssl", "libssl-dev", "SSL_alert_desc_string_long(0)"},
    {"pcap/pcap.h", "pcap", "pcap", "libpcap-dev", "pcap_lib_version()"},
    {"pcre2.h", "pcre2", "pcre2-8", "libpcre2-dev", "pcre2_config(PCRE2_CONFIG_VERSION, NULL)",
     "pcre2_config_8(PCRE2_CONFIG_VERSION, nil)", false, "-D PCRE2_CODE_UNIT_WIDTH=8"},
    {"postgresql/libpq-fe.h", "libpq_fe", "pq", "libpq-dev", "PQlibVersion()", nullptr, false},
    {"readline/readline.h", "readline", "readline", "libreadline-dev", "rl_library_version"},
    {"sodium.h", "sodium", "sodium", "libsodium-dev", "sodium_version_string()"},
    {"uuid/uuid.h", "uuid", "uuid", "uuid-dev", "uuid_variant(*uuid_get_template(\"dns\"))",
     "uuid_variant(pcuchar(uuid_get_template('dns')))", false},
    {"webp/decode.h", "webpdecode", "webp", "libwebp-dev", "WebPGetDecoderVersion()", nullptr,
     false},
    {"x86_64-linux-gnu/curl/curl.h", "curl", "curl", "libcurl4-openssl-dev", "curl_version()"},
    {"x86_64-linux-gnu/ffi.h", "ffi", "ffi", "libffi-dev", "ffi_type_sint32.size", nullptr, false},
    {"x86_64-linux-gnu/gmp.h", "gmp", "gmp", "libgmp-dev", "__gmp_version"},
    {"x86_64-linux-gnu/gpg-error.h", "gpgerror", "gpg-error", "libgpg-error-dev",
     "gpgrt_check_version(NULL)", "gpgrt_check_version(nil)"},
    {"yaml.h", "yaml", "yaml", "libyaml-dev", "yaml_get_version_string()"},
    {"zstd.h", "zstd", "zstd", "libzstd-dev", "ZSTD_versionNumber()", nullptr, false},
};

// The words of the library's -I and -D options.
inline std::vector<std::string> OptionWords(const Library& library) {
    std::vector<std::string> words;
    // Splits at white space without regard to quotes, so a path with a space would break apart.
    // "-I /usr/include/libxml2" gives two words, and an empty string gives none.
    std::istringstream in(library.options);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace oriel::test
