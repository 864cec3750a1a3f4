// The 8-bit text of the system: at most 255 bytes, positions counted from 1.
// Every change cuts the text at 255 bytes. The type is trivially copyable, so it
// also crosses the host boundary as it is (length byte + 255 bytes).
#pragma once

#include <compare>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace oriel {

class ShortString {
public:
    static constexpr int MaxLength = 255;

    // Not defaulted, so that ShortString() leaves the 255 bytes unset as well.
    ShortString() {}
    ShortString(const char* text) { Assign(text ? std::string_view(text) : std::string_view()); }
    ShortString(std::string_view text) { Assign(text); }
    ShortString(const std::string& text) { Assign(text); }
    explicit ShortString(char c) { Assign(std::string_view(&c, 1)); }

    int Length() const { return length_; }
    bool Empty() const { return length_ == 0; }
    const char* Data() const { return data_; }
    char* Data() { return data_; }
    std::string_view View() const { return {data_, length_}; }
    std::string Str() const { return std::string(data_, length_); }

    // 1-based character access; index must lie in 1..Length().
    char operator[](int index) const { return data_[index - 1]; }
    char& operator[](int index) { return data_[index - 1]; }

    // Sets the length, as assigning to s[0] does; new bytes are spaces.
    void SetLength(int length) {
        if (length >= 0 && length <= length_)
            length_ = static_cast<std::uint8_t>(length);
        else
            Lengthen(length);
    }

    ShortString& operator+=(std::string_view tail) {
        const std::size_t room = MaxLength - length_;
        const std::size_t n = tail.size() < room ? tail.size() : room;
        if (n > 0) // an empty view may have no bytes at all
            std::memmove(data_ + length_, tail.data(), n);
        length_ = static_cast<std::uint8_t>(length_ + n);
        return *this;
    }
    ShortString& operator+=(const ShortString& tail) { return *this += tail.View(); }
    ShortString& operator+=(char c) { return *this += std::string_view(&c, 1); }
    ShortString& operator+=(const char* tail) { return *this += std::string_view(tail); }

    friend bool operator==(const ShortString& a, const ShortString& b) {
        return a.View() == b.View();
    }
    friend std::strong_ordering operator<=>(const ShortString& a, const ShortString& b) {
        return a.View() <=> b.View();
    }
    friend bool operator==(const ShortString& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const ShortString& a, const char* b) {
        return a.View() == std::string_view(b);
    }
    friend bool operator==(const ShortString& a, const std::string& b) {
        return a.View() == std::string_view(b);
    }

private:
    void Assign(std::string_view text);
    // SetLength for a length beyond the current one, or out of 0..255.
    void Lengthen(int length);

    // The bytes after the length are not set: a new text does not fill all 255.
    std::uint8_t length_ = 0;
    char data_[MaxLength];
};

static_assert(sizeof(ShortString) == 256);

ShortString operator+(const ShortString& a, const ShortString& b);
ShortString operator+(const ShortString& a, std::string_view b);
ShortString operator+(std::string_view a, const ShortString& b);
ShortString operator+(const ShortString& a, char b);
inline ShortString operator+(const ShortString& a, const char* b) {
    return a + std::string_view(b);
}
inline ShortString operator+(const char* a, const ShortString& b) {
    return std::string_view(a) + b;
}
inline ShortString operator+(const ShortString& a, const std::string& b) {
    return a + std::string_view(b);
}
inline ShortString operator+(const std::string& a, const ShortString& b) {
    return std::string_view(a) + b;
}

// For diagnostics and test messages: the bytes as they are.
inline std::ostream& operator<<(std::ostream& out, const ShortString& s) {
    return out << s.View();
}

// Position of the first occurrence of sub in s (1-based); 0 when absent or sub is empty.
// Inline, so that a literal's length is known where it is called. Candidates are found by the
// first character of sub that is not a blank (blanks are everywhere in text); the rest of a
// candidate is compared in place rather than by a call.
inline int Pos(std::string_view sub, std::string_view s) {
    if (sub.empty() || sub.size() > s.size())
        return 0;
    std::size_t anchor = 0;
    while (anchor + 1 < sub.size() && sub[anchor] == ' ')
        ++anchor;
    const char* const last = s.data() + (s.size() - sub.size()); // the last possible start
    for (const char* at = s.data(); at <= last; ++at) {
        const char* const found = static_cast<const char*>(
            std::memchr(at + anchor, sub[anchor], static_cast<std::size_t>(last - at) + 1));
        if (!found)
            return 0;
        at = found - anchor;
        std::size_t k = 0;
        while (k < sub.size() && at[k] == sub[k])
            ++k;
        if (k == sub.size())
            return static_cast<int>(at - s.data()) + 1;
    }
    return 0;
}
inline int Pos(const ShortString& sub, const ShortString& s) {
    return Pos(sub.View(), s.View());
}
inline int Pos(const char* sub, const ShortString& s) {
    return Pos(std::string_view(sub).substr(0, ShortString::MaxLength), s.View());
}
// Up to count characters of s from index on; empty when index lies beyond the end.
ShortString Copy(const ShortString& s, int index, int count);
// Removes up to count characters from index on; nothing when index lies outside 1..Length.
void Delete(ShortString& s, int index, int count);
// Inserts source before index (index beyond the end appends); the result is cut at 255.
void Insert(const ShortString& source, ShortString& s, int index);

// Letters a-z to A-Z, every other byte unchanged.
ShortString UpperCase(const ShortString& s);
// Letters A-Z to a-z, every other byte unchanged.
ShortString LowerCase(const ShortString& s);
// Without leading and trailing bytes up to a space (control characters included).
ShortString Trim(const ShortString& s);
ShortString TrimLeft(const ShortString& s);
ShortString TrimRight(const ShortString& s);
// Case-insensitive (a-z only) equality.
bool SameText(const ShortString& a, const ShortString& b);
// Decimal text of a number.
ShortString IntToStr(long long value);

} // namespace oriel
