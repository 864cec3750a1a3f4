/*
 * Implements the operations on counted strings of fixed size. Delete and Insert change their
 * string in place; the other free functions return a new one. The cut at 255 happens in Assign and
 * operator+=, so the functions that join or build text rely on these two instead of checking the
 * length themselves. Case changes and blank tests use ASCII ranges, not the locale.
 */
#include "platform/short_string.h"

#include <algorithm>

namespace oriel {

void ShortString::Assign(std::string_view text) {
    // The minimum is taken before narrowing to a byte: 300 bytes become 255, not 300 - 256 = 44.
    length_ = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), MaxLength));
    if (length_ > 0) // an empty view may have no data at all
        std::memmove(data_, text.data(), length_);
}

void ShortString::Lengthen(int length) {
    // SetLength sends negative lengths here too; they become 0. Growing must fill the gap, because
    // the bytes after the old length are unset.
    length = std::clamp(length, 0, MaxLength);
    if (length > length_)
        std::memset(data_ + length_, ' ', length - length_);
    length_ = static_cast<std::uint8_t>(length);
}

ShortString operator+(const ShortString& a, const ShortString& b) {
    ShortString r = a;
    r += b;
    return r;
}

ShortString operator+(const ShortString& a, std::string_view b) {
    ShortString r = a;
    r += b;
    return r;
}

ShortString operator+(std::string_view a, const ShortString& b) {
    ShortString r(a);
    r += b;
    return r;
}

ShortString operator+(const ShortString& a, char b) {
    ShortString r = a;
    r += b;
    return r;
}

ShortString Copy(const ShortString& s, int index, int count) {
    // A start before the text moves to 1 without shortening count: index -2 with count 3 gives the
    // first three characters.
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.Length())
        return {};
    // With length 5, index 4 and count 9, two characters remain. The index test above keeps substr
    // from throwing.
    count = std::min(count, s.Length() - index + 1);
    return ShortString(s.View().substr(index - 1, count));
}

void Delete(ShortString& s, int index, int count) {
    if (index < 1 || index > s.Length() || count <= 0)
        return;
    count = std::min(count, s.Length() - index + 1);
    char* at = &s[index];
    // Deleting 2 at index 2 of "abcde" moves 5 - 1 - 2 = 2 bytes down and leaves "ade". The ranges
    // may overlap, so memmove is needed, and the old length must stay until the move is done.
    std::memmove(at, at + count, static_cast<std::size_t>(s.Length() - (index - 1) - count));
    s.SetLength(s.Length() - count);
}

void Insert(const ShortString& source, ShortString& s, int index) {
    if (index < 1)
        index = 1;
    if (index > s.Length())
        index = s.Length() + 1;
    // Room for both texts at full length, so the cut comes only with the final assignment.
    // Building apart from s also lets source and s be the same string.
    char text[2 * ShortString::MaxLength];
    const std::string_view old = s.View();
    const std::string_view inserted = source.View();
    std::memcpy(text, old.data(), index - 1);
    std::memcpy(text + index - 1, inserted.data(), inserted.size());
    std::memcpy(text + index - 1 + inserted.size(), old.data() + index - 1,
                old.size() - (index - 1));
    s = ShortString(std::string_view(text, old.size() + inserted.size()));
}

ShortString UpperCase(const ShortString& s) {
    ShortString r = s;
    for (int i = 1; i <= r.Length(); ++i)
        if (r[i] >= 'a' && r[i] <= 'z')
            r[i] = static_cast<char>(r[i] - 'a' + 'A');
    return r;
}

ShortString LowerCase(const ShortString& s) {
    ShortString r = s;
    for (int i = 1; i <= r.Length(); ++i)
        if (r[i] >= 'A' && r[i] <= 'Z')
            r[i] = static_cast<char>(r[i] - 'A' + 'a');
    return r;
}

namespace {
bool IsBlank(char c) {
    // Where char is signed, bytes from 128 up would be negative and pass as blanks without the
    // cast.
    return static_cast<unsigned char>(c) <= ' ';
}
} // namespace

ShortString TrimLeft(const ShortString& s) {
    int first = 1;
    while (first <= s.Length() && IsBlank(s[first]))
        ++first;
    // For an all-blank text first ends at Length() + 1, where Copy returns an empty string.
    return Copy(s, first, s.Length());
}

ShortString TrimRight(const ShortString& s) {
    int last = s.Length();
    while (last >= 1 && IsBlank(s[last]))
        --last;
    return Copy(s, 1, last);
}

ShortString Trim(const ShortString& s) {
    return TrimLeft(TrimRight(s));
}

bool SameText(const ShortString& a, const ShortString& b) {
    return UpperCase(a) == UpperCase(b);
}

ShortString IntToStr(long long value) {
    return ShortString(std::to_string(value));
}

} // namespace oriel
