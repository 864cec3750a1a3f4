// The value tags of the binary form format.
#pragma once

namespace oriel {

enum class FormTag : unsigned char {
    End = 0, // ends a list, a property list or a child list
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
};

} // namespace oriel
