// How the C compiler (the x86-64 System V ABI) lays out types: sizes, alignments, offsets.
#pragma once

#include "c_import/c_declarations.h"

#include <optional>

namespace oriel::c_import {

struct FieldLayout {
    std::uint64_t offsetBits = 0;
    std::uint64_t sizeBits = 0;
};

struct RecordLayout {
    std::vector<FieldLayout> fields; // one per field of the record
    std::uint64_t size = 0;
    std::uint64_t alignment = 1;
};

std::optional<std::uint64_t> SizeOf(const CType& type);
std::optional<std::uint64_t> AlignOf(const CType& type);
std::optional<RecordLayout> LayOut(const RecordDecl& record);

} // namespace oriel::c_import
