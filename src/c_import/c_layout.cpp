/*
 * Works out sizes, alignments and field offsets by walking a type down to its scalars. Measure()
 * strips typedefs and recurses through arrays, and for a record it calls LayOut(), which measures
 * each field in turn. A type that cannot be measured gives none, and that none passes up through
 * the arrays and records that contain it. Offsets run in bits so that bit-fields and ordinary
 * fields share one counter.
 */
#include "c_import/c_layout.h"

#include <algorithm>

namespace oriel::c_import {
namespace {

struct SizeAndAlignment {
    std::uint64_t size;
    std::uint64_t alignment;
};

// The multiple must not be zero, but need not be a power of two. For 13 and 8 this is 20 / 8 * 8 =
// 16, while 16 stays 16.
std::uint64_t RoundUp(std::uint64_t value, std::uint64_t multiple) {
    return (value + multiple - 1) / multiple * multiple;
}

std::optional<SizeAndAlignment> Measure(const CType& declared) {
    const CType& type = Resolved(declared);
    switch (type.kind) {
    case TypeKind::Integer:
        if (type.name.find("char") != std::string::npos)
            return SizeAndAlignment{1, 1};
        if (type.name.find("short") != std::string::npos)
            return SizeAndAlignment{2, 2};
        // One search covers long and long long, signed or not, as they all take 8 bytes.
        if (type.name.find("long") != std::string::npos)
            return SizeAndAlignment{8, 8};
        return SizeAndAlignment{4, 4};
    case TypeKind::Floating:
        if (type.name == "float")
            return SizeAndAlignment{4, 4};
        if (type.name == "double")
            return SizeAndAlignment{8, 8};
        return SizeAndAlignment{16, 16};
    case TypeKind::Bool:
        return SizeAndAlignment{1, 1};
    case TypeKind::VaList:
        return SizeAndAlignment{24, 8};
    case TypeKind::Pointer:
        return SizeAndAlignment{8, 8};
    case TypeKind::Enum:
        return SizeAndAlignment{4, 4};
    case TypeKind::Array: {
        const std::optional<SizeAndAlignment> element = Measure(*type.target);
        if (!element || type.length < 0)
            return std::nullopt;
        return SizeAndAlignment{element->size * static_cast<std::uint64_t>(type.length),
                                element->alignment};
    }
    case TypeKind::Record: {
        const std::optional<RecordLayout> layout = LayOut(*type.record);
        if (!layout)
            return std::nullopt;
        return SizeAndAlignment{layout->size, layout->alignment};
    }
    // Void, function and unsupported types have no size here.
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<std::uint64_t> SizeOf(const CType& type) {
    const std::optional<SizeAndAlignment> measured = Measure(type);
    if (!measured)
        return std::nullopt;
    return measured->size;
}

std::optional<std::uint64_t> AlignOf(const CType& type) {
    const std::optional<SizeAndAlignment> measured = Measure(type);
    if (!measured)
        return std::nullopt;
    return measured->alignment;
}

std::optional<RecordLayout> LayOut(const RecordDecl& record) {
    if (!record.complete)
        return std::nullopt;
    RecordLayout layout;
    std::uint64_t offsetBits = 0;
    std::uint64_t endBits = 0;
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const Field& field = record.fields[i];
        const CType& resolved = Resolved(*field.type);
        // An array without a length is accepted only as the last field. It adds no size but still
        // its element's alignment: an int followed by double d[] gives d offset 64 bits and the
        // record 8 bytes.
        const bool flexible = resolved.kind == TypeKind::Array && resolved.length < 0 &&
                              i + 1 == record.fields.size();
        std::optional<SizeAndAlignment> measured;
        if (flexible) {
            const std::optional<SizeAndAlignment> element = Measure(*resolved.target);
            if (element)
                measured = SizeAndAlignment{0, element->alignment};
        } else {
            measured = Measure(*field.type);
        }
        if (!measured)
            return std::nullopt;
        const std::uint64_t unitBits = measured->alignment * 8;
        FieldLayout placed;
        if (record.isUnion)
            offsetBits = 0;
        // After a char, int b : 5 goes to bit 8. Then c : 30 would cover bits 13 to 42, crossing
        // bit 32, so it moves to 32.
        if (field.bitWidth >= 0) {
            const auto width = static_cast<std::uint64_t>(field.bitWidth);
            if (width == 0) {
                offsetBits = RoundUp(offsetBits, unitBits);
            } else if (offsetBits / unitBits != (offsetBits + width - 1) / unitBits) {
                // A bit-field does not straddle a unit of its type.
                offsetBits = RoundUp(offsetBits, unitBits);
            }
            placed = {offsetBits, width};
            // An unnamed bit-field takes up room without raising the record's alignment.
            if (!field.name.empty())
                layout.alignment = std::max(layout.alignment, measured->alignment);
            offsetBits += width;
        } else {
            offsetBits = RoundUp(offsetBits, unitBits);
            placed = {offsetBits, measured->size * 8};
            layout.alignment = std::max(layout.alignment, measured->alignment);
            offsetBits += measured->size * 8;
        }
        endBits = std::max(endBits, offsetBits);
        layout.fields.push_back(placed);
    }
    // Tail padding keeps array elements aligned: an int and a char end at bit 40, so 5 bytes
    // become 8.
    layout.size = RoundUp(RoundUp(endBits, 8) / 8, layout.alignment);
    return layout;
}

} // namespace oriel::c_import
