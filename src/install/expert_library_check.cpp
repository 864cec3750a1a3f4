#include "install/expert_library_check.h"

#include "host/host_interface.h"
#include "platform/elf_image.h"

#include <cstring>
#include <elf.h>
#include <link.h>

namespace oriel {

namespace {

using Header = ElfW(Ehdr);
using Section = ElfW(Shdr);
using Symbol = ElfW(Sym);

// A structure of the file at offset, when it lies wholly within the file.
template <typename T> bool ReadAt(std::string_view bytes, std::uint64_t offset, T& value) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        return false;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return true;
}

// The name at offset of a string table section, when it ends within the section.
bool NameAt(std::string_view bytes, const Section& strings, std::uint32_t offset,
            std::string_view& name) {
    if (strings.sh_offset > bytes.size() || strings.sh_size > bytes.size() - strings.sh_offset ||
        offset >= strings.sh_size)
        return false;
    const std::string_view table = bytes.substr(strings.sh_offset, strings.sh_size);
    const std::size_t end = table.find('\0', offset);
    if (end == std::string_view::npos)
        return false;
    name = table.substr(offset, end - offset);
    return true;
}

bool ExportsEntryPoint(std::string_view bytes, const Header& header) {
    for (std::uint16_t i = 0; i < header.e_shnum; ++i) {
        Section symbols{};
        if (!ReadAt(bytes, header.e_shoff + std::uint64_t{i} * sizeof(Section), symbols))
            return false;
        Section strings{};
        if (symbols.sh_type != SHT_DYNSYM || symbols.sh_entsize != sizeof(Symbol) ||
            symbols.sh_link >= header.e_shnum ||
            !ReadAt(bytes, header.e_shoff + std::uint64_t{symbols.sh_link} * sizeof(Section),
                    strings) ||
            strings.sh_type != SHT_STRTAB)
            continue;
        for (std::uint64_t at = 0; at + sizeof(Symbol) <= symbols.sh_size; at += sizeof(Symbol)) {
            Symbol symbol{};
            if (!ReadAt(bytes, symbols.sh_offset + at, symbol))
                break;
            const int binding = ELF64_ST_BIND(symbol.st_info);
            std::string_view name;
            if (symbol.st_shndx != SHN_UNDEF && ELF64_ST_TYPE(symbol.st_info) == STT_FUNC &&
                (binding == STB_GLOBAL || binding == STB_WEAK) &&
                ELF64_ST_VISIBILITY(symbol.st_other) == STV_DEFAULT &&
                NameAt(bytes, strings, symbol.st_name, name) && name == ExpertEntryPointName)
                return true;
        }
    }
    return false;
}

} // namespace

std::string ExpertLibraryProblem(std::string_view bytes) {
    Header header{};
    if (!ReadAt(bytes, 0, header))
        return "it is not an ELF file";
    if (std::string problem = ElfMachineProblem(header); !problem.empty())
        return problem;
    if (header.e_type != ET_DYN)
        return "it is not a shared object";
    if (header.e_shentsize != sizeof(Section) || !ExportsEntryPoint(bytes, header))
        return std::string("it does not export ") + ExpertEntryPointName;
    return {};
}

} // namespace oriel
