// The value tags of the binary form format: those of the original format up to Set, then
// those the later IDEs added, numbered as Free Pascal's reader knows them.
#pragma once

namespace oriel {

enum class FormTag : unsigned char {
    End = 0, // ends a list, a property list, a child list, a collection or one of its items
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    String = 6,
    Identifier = 7,
    False = 8,
    True = 9,
    Binary = 10,
    Set = 11,
    LongString = 12,
    Nil = 13,
    Collection = 14,
    Single = 15,
    Currency = 16,
    Date = 17,
    WideString = 18,
    Int64 = 19,
    Utf8String = 20,
    UnicodeString = 21,
    QWord = 22,
};

inline constexpr FormTag LastOriginalTag = FormTag::Set;

// The first byte of a later IDE's record header that holds filer flags: 0xF0 and the flags.
inline constexpr unsigned char FilerFlagsMark = 0xF0;
inline constexpr unsigned char FilerInherited = 0x01;
inline constexpr unsigned char FilerChildPosition = 0x02;
inline constexpr unsigned char FilerInline = 0x04;

} // namespace oriel
