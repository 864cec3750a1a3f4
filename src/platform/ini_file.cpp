/*
 * Reads and edits a profile by splitting the whole file into lines, locating the section and then
 * the entry, and for a write joining the lines again. Nothing is cached: a read or write loads the
 * file afresh, so changes by other programs are seen. The lookup helpers work on line indexes and
 * hand out views into the line texts, which hold only while those lines stay unchanged. Reads fall
 * back to defaults, while writes let file errors through.
 */
#include "platform/ini_file.h"

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/exceptions.h"
#include "platform/hex_digits.h"

#include <string_view>
#include <vector>

namespace oriel {

namespace {

// One line of the file, its line end included, so that untouched lines are written back as
// they were read.
struct Line {
    std::string text;
    std::string end;
};

// Accepts LF and CRLF mixed in one file. A last line without a line end gets an empty end, so
// "a\r\nb" becomes {"a", CRLF} and {"b", ""}, and JoinLines gives back the same bytes.
std::vector<Line> SplitLines(std::string_view content) {
    std::vector<Line> lines;
    while (!content.empty()) {
        const std::size_t lf = content.find('\n');
        std::string_view line = content.substr(0, lf);
        std::string_view end = lf == std::string_view::npos ? "" : "\n";
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            end = lf == std::string_view::npos ? "\r" : "\r\n";
        }
        lines.push_back({std::string(line), std::string(end)});
        content.remove_prefix(lf == std::string_view::npos ? content.size() : lf + 1);
    }
    return lines;
}

std::string JoinLines(const std::vector<Line>& lines) {
    std::string content;
    for (const Line& line : lines)
        content += line.text + line.end;
    return content;
}

bool IsBlankByte(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlankByte(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankByte(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    return SameText(ShortString(a), ShortString(b));
}

// The name of a section header line ("[name]"); false for any other line.
bool SectionName(const std::string& line, std::string_view& name) {
    const std::string_view text = TrimBlanks(line);
    if (text.empty() || text.front() != '[')
        return false;
    const std::size_t close = text.find(']');
    // A header without its closing bracket still counts, with the rest of the line as its name;
    // text after the bracket is ignored. For "[ Fonts ] x" the bracket is at 8, so 7 characters
    // are taken and trimmed to "Fonts".
    name = TrimBlanks(text.substr(1, close == std::string_view::npos ? text.npos : close - 1));
    return true;
}

// The key and value of an entry line ("key=value"); false for comments and other lines.
bool Entry(const std::string& line, std::string_view& key, std::string_view& value) {
    const std::string_view text = TrimBlanks(line);
    // The first equals sign divides the line, so a value may contain more of them: "a=b=c" has the
    // key "a" and the value "b=c".
    const std::size_t equals = text.find('=');
    if (text.empty() || text.front() == ';' || equals == std::string_view::npos)
        return false;
    key = TrimBlanks(text.substr(0, equals));
    value = TrimBlanks(text.substr(equals + 1));
    return true;
}

// Where a section's lines lie: its header line and the line after its last line.
struct SectionRange {
    std::size_t header = 0;
    std::size_t end = 0;
    bool found = false;
};

SectionRange FindSection(const std::vector<Line>& lines, std::string_view section) {
    SectionRange range;
    std::string_view name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!SectionName(lines[i].text, name))
            continue;
        // Any header ends the section, even one of the same name, so of two sections with equal
        // names the first is used.
        if (range.found) {
            range.end = i;
            return range;
        }
        if (SameName(name, section)) {
            range.header = i;
            range.found = true;
        }
    }
    // Reached when the section is the last one or is absent; found tells the two apart.
    range.end = lines.size();
    return range;
}

// The index of the key's entry line within the section; the section's end when absent.
std::size_t FindEntry(const std::vector<Line>& lines, const SectionRange& range,
                      std::string_view key) {
    std::string_view name, value;
    // The first of several entries with the same key wins, for reading and for writing.
    for (std::size_t i = range.header + 1; i < range.end; ++i)
        if (Entry(lines[i].text, name, value) && SameName(name, key))
            return i;
    return range.end;
}

// With mustRead false, a file that exists but cannot be read counts as empty. A write passes true,
// so the error stops it; otherwise the file would be replaced by one holding just the new entry.
std::vector<Line> ReadLines(const std::string& path, bool mustRead) {
    if (!FileExists(path))
        return {};
    if (!mustRead) {
        try {
            return SplitLines(ReadWholeFile(path));
        } catch (const EInOutError&) {
            return {};
        }
    }
    return SplitLines(ReadWholeFile(path));
}

// A text that would break the line structure of the file cannot be stored.
void CheckStorable(std::string_view what, std::string_view text, std::string_view forbidden) {
    // A line break inside a name or value would come back as two lines, and a "]" or "=" would end
    // the section name or key too early.
    if (text.find_first_of(forbidden) != std::string_view::npos)
        throw Exception("Invalid profile " + std::string(what) + ": " + std::string(text));
}

// Decimal with an optional sign, or hexadecimal after "0x"; false for anything else.
bool ParseInteger(std::string_view text, std::int32_t& result) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint32_t value = 0;
        text.remove_prefix(2);
        // Eight digits fill the 32 bits, so value cannot overflow below. The bit pattern is then
        // taken as signed: "0xFFFFFFFF" gives -1.
        if (text.size() > 8)
            return false;
        for (const char c : text) {
            const std::uint8_t digit = HexDigitValue(c);
            if (digit == NotHexDigit)
                return false;
            value = value * 16 + digit;
        }
        result = static_cast<std::int32_t>(value);
        return true;
    }
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        // Checked after each digit, so a long row of digits cannot overflow the 64-bit value. The
        // bound is one above INT32_MAX to let "-2147483648" through; the check after the sign is
        // applied rejects the same number when positive.
        if (value > std::int64_t(INT32_MAX) + 1)
            return false;
    }
    value = negative ? -value : value;
    if (value > INT32_MAX)
        return false;
    result = static_cast<std::int32_t>(value);
    return true;
}

bool HasDirectory(std::string_view name) {
    return name.find_first_of("\\/:") != std::string_view::npos;
}

} // namespace

TIniFile::TIniFile(const ShortString& fileName) {
    const std::string name = fileName.Str();
    // A slash, backslash or colon makes the name count as having a directory, so "C:X.INI" is not
    // looked for in the Windows directory.
    path_ = NativePath(HasDirectory(name) ? name : WindowsDirectory() + "/" + name);
    if (path_.empty())
        throw EInOutError("Invalid drive in " + name, 15);
}

ShortString TIniFile::ReadString(const ShortString& section, const ShortString& key,
                                 const ShortString& defaultValue) const {
    const std::vector<Line> lines = ReadLines(NativePath(path_), false);
    const SectionRange range = FindSection(lines, section.View());
    if (!range.found)
        return defaultValue;
    const std::size_t at = FindEntry(lines, range, key.View());
    std::string_view name, value;
    // FindEntry returned a line that parses as an entry, so this second call serves to fetch its
    // value.
    if (at == range.end || !Entry(lines[at].text, name, value))
        return defaultValue;
    return ShortString(value);
}

std::int32_t TIniFile::ReadInteger(const ShortString& section, const ShortString& key,
                                   std::int32_t defaultValue) const {
    const ShortString text = ReadString(section, key, ShortString());
    std::int32_t value;
    // An entry with nothing after the equals sign is no number either and yields the default.
    return ParseInteger(text.View(), value) ? value : defaultValue;
}

void TIniFile::WriteString(const ShortString& section, const ShortString& key,
                           const ShortString& value) {
    // All checks come before the file is read, so a refused write leaves it untouched.
    CheckStorable("section", section.View(), "\r\n]");
    CheckStorable("key", key.View(), "\r\n=");
    CheckStorable("value", value.View(), "\r\n");
    // Names are compared trimmed, so one made of blanks could not be told from an empty one.
    if (TrimBlanks(section.View()).empty() || TrimBlanks(key.View()).empty())
        throw Exception("Invalid profile entry: empty section or key");

    const std::string native = NativePath(path_);
    std::vector<Line> lines = ReadLines(native, true);
    const SectionRange range = FindSection(lines, section.View());
    const std::string entry = key.Str() + "=" + value.Str();

    if (!range.found) {
        // A new section goes at the end, after a blank line.
        if (!lines.empty() && lines.back().end.empty())
            lines.back().end = "\r\n";
        // A file that already ends in a blank line gets no second one.
        if (!lines.empty() && !TrimBlanks(lines.back().text).empty())
            lines.push_back({"", "\r\n"});
        lines.push_back({"[" + section.Str() + "]", "\r\n"});
        lines.push_back({entry, "\r\n"});
    } else if (const std::size_t at = FindEntry(lines, range, key.View()); at != range.end) {
        // The existing entry keeps its key spelling; only the value changes.
        std::string_view name, old;
        Entry(lines[at].text, name, old);
        // name points into the text being replaced. This works because the right-hand side is
        // built as a separate string before the assignment.
        lines[at].text = std::string(name) + "=" + value.Str();
    } else {
        // A new entry follows the section's last non-blank line.
        std::size_t after = range.end;
        // Keeps the blank lines that separate sections below the new entry. With the header at 4,
        // entries at 5 and 6 and a blank line at 7, after goes from 8 to 7. It stops just below
        // the header, so after - 1 is a valid index even in an empty section.
        while (after > range.header + 1 && TrimBlanks(lines[after - 1].text).empty())
            --after;
        // The file's last line may lack a line end; the new entry would otherwise run on from it.
        if (lines[after - 1].end.empty())
            lines[after - 1].end = "\r\n";
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after), Line{entry, "\r\n"});
    }
    ReplaceFileAtomically(native, JoinLines(lines));
}

void TIniFile::WriteInteger(const ShortString& section, const ShortString& key,
                            std::int32_t value) {
    WriteString(section, key, IntToStr(value));
}

} // namespace oriel
