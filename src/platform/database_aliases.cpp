/*
 * Reads the alias section of a profile file into name and path pairs, and turns such a path into a
 * native one. The file is loaded whole and scanned once, line by line, through string views into
 * the loaded text. Nothing is kept between calls, so each read shows the file as it is at that
 * moment.
 */
#include "platform/database_aliases.h"

#include "platform/database.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"

#include <cctype>
#include <filesystem>

namespace oriel {

namespace {

constexpr std::string_view AliasSection = "Databases";

std::string_view Trimmed(std::string_view text) {
    // Tabs and carriage returns go too, so a CRLF file leaves no stray byte at the end of a path.
    // The unsigned cast keeps bytes above 127, which a signed char would place below the blank.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

std::string_view Unquoted(std::string_view value) {
    // The size check keeps a lone quote as it is, since it would otherwise count as both the
    // opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

bool IsAbsolute(std::string_view path) {
    const bool drive =
        path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    return drive || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

} // namespace

std::vector<DatabaseAlias> ReadDatabaseAliases(const std::string& aliasFile) {
    const std::string native = NativePath(aliasFile);
    if (native.empty() || !std::filesystem::exists(native))
        return {};
    std::string content;
    try {
        content = ReadWholeFile(native);
    } catch (const EInOutError& error) {
        throw EDatabaseError("Cannot read the alias file " + native + ": " + error.Message());
    }

    std::vector<DatabaseAlias> aliases;
    enum class Where { Before, Inside, After } where = Where::Before;
    std::string_view rest(content);
    while (!rest.empty() && where != Where::After) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = Trimmed(rest.substr(0, end));
        // Without a last newline, end is npos and end + 1 would wrap to 0, so the same text would
        // be scanned for ever.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

        if (line.starts_with('[')) {
            const std::size_t close = line.find(']');
            // In "[Databases]" the bracket closes at 10, so 9 characters are taken from position
            // 1. Without a closing bracket the rest of the line is the name.
            const ShortString section(
                Trimmed(line.substr(1, close == std::string_view::npos ? line.size() : close - 1)));
            // The next header ends the scan, even a second [Databases].
            if (where == Where::Inside)
                where = Where::After;
            else if (SameText(section, ShortString(AliasSection)))
                where = Where::Inside;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (where != Where::Inside || line.starts_with(';') || equals == std::string_view::npos)
            continue;
        const ShortString name(Trimmed(line.substr(0, equals)));
        if (name.Empty())
            continue;
        bool known = false;
        for (const DatabaseAlias& alias : aliases)
            known = known || SameText(alias.Name, name);
        if (!known)
            aliases.push_back({name, ShortString(Unquoted(Trimmed(line.substr(equals + 1))))});
    }
    return aliases;
}

std::string AliasNativePath(const ShortString& path, const std::string& aliasFile) {
    if (IsAbsolute(path.View()))
        return NativePath(path.View());
    // With an alias file at /win/IDAPI.INI the path "data" becomes "/win/data"; an alias file
    // named without a directory makes it "./data".
    const std::string directory =
        std::filesystem::path(NativePath(aliasFile)).parent_path().string();
    return NativePath((directory.empty() ? "." : directory) + "/" + path.Str());
}

} // namespace oriel
