#include "ide/experts_section.h"

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/ini_file.h"

namespace oriel::ide {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The key names of the section, in order, each once.
std::vector<ShortString> KeysOf(std::string_view content, const char* section) {
    std::vector<ShortString> keys;
    bool inSection = false;
    while (!content.empty()) {
        const std::size_t lf = content.find('\n');
        const std::string_view line = Trimmed(content.substr(0, lf));
        content.remove_prefix(lf == std::string_view::npos ? content.size() : lf + 1);
        if (line.starts_with('[')) {
            const std::size_t close = line.find(']');
            inSection = SameText(
                ShortString(Trimmed(line.substr(1, close == line.npos ? line.npos : close - 1))),
                section);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || line.starts_with(';') || equals == std::string_view::npos)
            continue;
        const ShortString key(Trimmed(line.substr(0, equals)));
        bool known = false;
        for (const ShortString& seen : keys)
            known = known || SameText(seen, key);
        if (!known && !key.Empty())
            keys.push_back(key);
    }
    return keys;
}

// The NAME=PATH entries of a section of DELPHI.INI, in file order.
std::vector<ExpertsEntry> ReadLibrarySection(const char* section) {
    const TIniFile profile("DELPHI.INI");
    std::vector<ExpertsEntry> entries;
    if (!FileExists(profile.FileName()))
        return entries;
    for (const ShortString& key : KeysOf(ReadWholeFile(profile.FileName()), section))
        entries.push_back({key, profile.ReadString(section, key, "")});
    return entries;
}

} // namespace

std::vector<ExpertsEntry> ReadExpertsSection() {
    return ReadLibrarySection("Experts");
}

std::vector<ExpertsEntry> ReadModulesSection() {
    return ReadLibrarySection("Modules");
}

std::optional<std::string> NoExpertLibraryNote() {
    if (!ReadExpertsSection().empty())
        return std::nullopt;
    const std::string profile = TIniFile("DELPHI.INI").FileName();
    const std::string read = FileExists(profile) ? profile + " names none in section [Experts]"
                                                 : profile + " does not exist";
    return "no expert library: " + read + "; install or scripts/run sets it up";
}

} // namespace oriel::ide
