/*
 * Turns the entries of a 16-bit resource file into 32-bit ones. For each entry the type, name,
 * memory flags and size are read in file order, and a table of rules then helps decide whether the
 * data is dropped, copied or converted. Copied data streams straight to the target, while
 * converted data passes through two buffers reused from entry to entry, because its new size must
 * stand in the header that precedes it.
 */
#include "resource_converter/convert_all_types.h"

#include "resource_converter/code_page.h"
#include "resource_converter/data32.h"
#include "resource_converter/entry_data16.h"
#include "resource_converter/res_conversion.h"
#include "resource_converter/res_headers.h"
#include "resource_converter/res_type_conversions.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace oriel {

namespace {

constexpr int TypeMarker = 0xFF;
constexpr std::uint16_t NameTableType = 15;
// A converted type's data is held whole; a 16-bit program loads it into one segment.
constexpr std::uint32_t MaxConvertedSize = 0xFFFF;

using Conversion = void (*)(EntryData16&, Data32&);

// A 32-bit resource compiler marks version information pure (read-only) whatever the source
// says; 16-bit ones leave the flag to the source.
constexpr std::uint16_t PureFlag = 0x0020;

struct TypeRule {
    std::uint16_t type;
    const char* kind;
    Conversion convert;           // null: the layout is the same in both files
    std::uint16_t addedFlags = 0; // memory flags every 32-bit compile sets
};

// A type listed without a conversion is copied silently; one missing here is copied with a note.
// Type 15 is missing because ConvertEntry drops it before the rule counts.
constexpr TypeRule TypeRules[] = {
    {1, "cursor", nullptr},
    {2, "bitmap", nullptr},
    {3, "icon", nullptr},
    {4, "menu", ConvertMenu16},
    {5, "dialog", ConvertDialog16},
    {6, "string table", ConvertStringTable16},
    {7, "font directory", nullptr},
    {8, "font", nullptr},
    {9, "accelerator table", ConvertAccelerators16},
    {10, "RC data", nullptr},
    {12, "group cursor", nullptr},
    {14, "group icon", nullptr},
    {16, "version information", ConvertVersionInfo16, PureFlag},
};

// Null for a named type, whatever its text, and for an ordinal without a rule.
const TypeRule* RuleOf(const ResName& type) {
    if (!type.isOrdinal)
        return nullptr;
    for (const TypeRule& rule : TypeRules)
        if (rule.type == type.id)
            return &rule;
    return nullptr;
}

// The quotes keep a type named "300" apart from ordinal 300.
std::string TypeText(const ResName& type) {
    return type.isOrdinal ? std::to_string(type.id) : "\"" + type.text.Str() + "\"";
}

// Each entry written whole once converted.
class AllTypesConversion : public ResEntryConversion {
public:
    // Keeps references, so the source, target and options must outlive this object. An unknown
    // code page raises EResConv here, before this object converts an entry.
    AllTypesConversion(ResSource& source, ResTargetFile& target, const AllTypesOptions& options)
        : source_(source), target_(target), options_(options), decoder_(options.codePage) {}

    void ConvertEntry() override {
        const std::int64_t entryStart = source_.Position();
        if (source_.Peek() != TypeMarker && source_.Peek() <= 0)
            throw EResConv(AtPosition("Error: unexpected character at position ", entryStart));
        const ResName type = TypeField();
        const ResName name = source_.Name();
        TResHeader32 header;
        header.type[0] = 0xFFFF;
        header.type[1] = type.id;
        header.typeName = type.text;
        header.ordinal = name.id;
        header.name = name.text;
        header.memoryFlags = source_.Word();
        const std::uint32_t size = source_.Long();
        source_.CheckPresent(size);

        const TypeRule* rule = RuleOf(type);
        if (type.isOrdinal && type.id == NameTableType) {
            Note("name table at position " + std::to_string(entryStart) +
                 " dropped: 32-bit files have none");
            // The data must still be read past, or the next entry's header would be looked for
            // inside it.
            source_.Pass(size, [](std::span<const unsigned char>) {});
        } else if (rule && rule->convert) {
            WriteConverted(*rule, header, size, entryStart);
        } else {
            if (!rule)
                Note("type " + TypeText(type) + " at position " + std::to_string(entryStart) +
                     " copied unchanged");
            WriteCopied(header, size);
        }
    }

private:
    // The type field: 0xFF and an ordinal, or a type name.
    ResName TypeField() {
        if (source_.Peek() != TypeMarker)
            return source_.Name();
        // Takes the marker off the source, so that Word reads the ordinal behind it: FF 05 00 is
        // ordinal 5, a dialog.
        source_.Byte();
        ResName type;
        type.isOrdinal = true;
        type.id = source_.Word();
        return type;
    }

    void WriteCopied(TResHeader32& header, std::uint32_t size) {
        // Copying does not change the size, so the header can go out before the data is read. The
        // size counts the data alone, not the padding added by AlignToFour.
        header.dataSize = size;
        WriteHeader(header);
        source_.Pass(size, [this](std::span<const unsigned char> bytes) {
            target_.Write(bytes.data(), bytes.size());
        });
        target_.AlignToFour();
    }

    void WriteConverted(const TypeRule& rule, TResHeader32& header, std::uint32_t size,
                        std::int64_t entryStart) {
        // 65535 bytes pass and 65536 are refused, before anything is buffered. Copied types have
        // no such limit here.
        if (size > MaxConvertedSize)
            throw EResConv("Error: " + std::string(rule.kind) + " at position " +
                           std::to_string(entryStart) + " larger than 65535 bytes");
        const std::int64_t dataStart = source_.Position();
        // The buffer still holds the previous converted entry's bytes, and the callback below only
        // appends.
        data_.clear();
        source_.Pass(size, [this](std::span<const unsigned char> bytes) {
            data_.insert(data_.end(), bytes.begin(), bytes.end());
        });
        EntryData16 in(data_, rule.kind, entryStart, dataStart, decoder_);
        converted_.Clear();
        // Conversion comes before WriteHeader: the header needs the new size, and when a
        // conversion throws, nothing of this entry has been written.
        rule.convert(in, converted_);
        header.dataSize = static_cast<std::uint32_t>(converted_.Size());
        // Adds to the source's flags without clearing any: 0x0010 becomes 0x0030 for version
        // information, while the other converted types add 0.
        header.memoryFlags |= rule.addedFlags;
        WriteHeader(header);
        const std::string& bytes = converted_.Bytes();
        target_.Write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        target_.AlignToFour();
    }

    void WriteHeader(TResHeader32& header) {
        // Set before encoding, since the header's length varies with the two texts. Only the bytes
        // that EncodeHeader32 reports are written, not the whole array.
        header.headerSize = Header32Size(header.name.Length(), header.typeName.Length());
        std::array<unsigned char, MaxHeader32Size> bytes;
        const std::size_t size = EncodeHeader32(header, bytes);
        target_.Write(bytes.data(), size);
    }

    void Note(const std::string& text) const {
        if (options_.note)
            options_.note(text);
    }

    ResSource& source_;
    ResTargetFile& target_;
    const AllTypesOptions& options_;
    CodePageDecoder decoder_;
    std::vector<unsigned char> data_;
    Data32 converted_;
};

} // namespace

void ConvertResFileAllTypes(const ShortString& source, const ShortString& target, bool overwrite,
                            const AllTypesOptions& options) {
    // The lambda and the object it makes both refer to the caller's options, which must stay alive
    // until the conversion ends.
    ConvertResEntries(source, target, overwrite, ResTargetOnError::KeepNothing,
                      [&options](ResSource& reader, ResTargetFile& targetFile) {
                          return std::make_unique<AllTypesConversion>(reader, targetFile, options);
                      });
}

} // namespace oriel
