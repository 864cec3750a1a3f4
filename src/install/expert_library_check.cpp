#include "install/expert_library_check.h"

#include "host/host_interface.h"
#include "platform/elf_image.h"
#include "platform/exceptions.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <span>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace oriel {

namespace {

using Header = ElfW(Ehdr);
using Section = ElfW(Shdr);
using Symbol = ElfW(Sym);

constexpr std::string_view EntryPoint = ExpertEntryPointName;
// Symbols read at once.
constexpr std::size_t SymbolBatch = 512;

// The file under check, read with pread only where a structure lies.
class CheckedFile {
public:
    explicit CheckedFile(const std::string& path)
        : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat status {};
        if (fd_ < 0 || ::fstat(fd_, &status) != 0) {
            const int error = errno;
            if (fd_ >= 0)
                ::close(fd_);
            Fail(error);
        }
        size_ = static_cast<std::uint64_t>(status.st_size);
    }
    ~CheckedFile() { ::close(fd_); }
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    int Descriptor() const { return fd_; }
    std::uint64_t Size() const { return size_; }

    // count bytes at offset, when they lie wholly within the file.
    bool ReadAt(std::uint64_t offset, void* into, std::size_t count) const {
        if (offset > size_ || size_ - offset < count)
            return false;
        for (std::size_t done = 0; done < count;) {
            const ssize_t n = ::pread(fd_, static_cast<char*>(into) + done, count - done,
                                      static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                Fail(errno);
            if (n == 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    template <typename T> bool ReadAt(std::uint64_t offset, T& value) const {
        return ReadAt(offset, &value, sizeof value);
    }

private:
    [[noreturn]] void Fail(int error) const {
        throw EInOutError("Cannot read " + path_ + ": " + std::strerror(error), 30, error);
    }

    std::string path_;
    int fd_;
    std::uint64_t size_ = 0;
};

// Whether the name at offset of a string table section is the entry point's, ending within
// the section.
bool NamesEntryPoint(const CheckedFile& file, const Section& strings, std::uint32_t offset) {
    if (strings.sh_offset > file.Size() || strings.sh_size > file.Size() - strings.sh_offset ||
        offset >= strings.sh_size || strings.sh_size - offset < EntryPoint.size() + 1)
        return false;
    std::array<char, EntryPoint.size() + 1> name{};
    return file.ReadAt(strings.sh_offset + offset, name.data(), name.size()) &&
           std::string_view(name.data(), EntryPoint.size()) == EntryPoint && name.back() == '\0';
}

bool IsExportedFunction(const Symbol& symbol) {
    const int binding = ELF64_ST_BIND(symbol.st_info);
    return symbol.st_shndx != SHN_UNDEF && ELF64_ST_TYPE(symbol.st_info) == STT_FUNC &&
           (binding == STB_GLOBAL || binding == STB_WEAK) &&
           ELF64_ST_VISIBILITY(symbol.st_other) == STV_DEFAULT;
}

bool ExportsEntryPoint(const CheckedFile& file, const Header& header) {
    for (std::uint16_t i = 0; i < header.e_shnum; ++i) {
        Section symbols{};
        if (!file.ReadAt(header.e_shoff + std::uint64_t{i} * sizeof(Section), symbols))
            return false;
        Section strings{};
        if (symbols.sh_type != SHT_DYNSYM || symbols.sh_entsize != sizeof(Symbol) ||
            symbols.sh_link >= header.e_shnum ||
            !file.ReadAt(header.e_shoff + std::uint64_t{symbols.sh_link} * sizeof(Section),
                         strings) ||
            strings.sh_type != SHT_STRTAB || symbols.sh_offset > file.Size())
            continue;
        // The symbols that lie wholly within both the section and the file.
        const std::uint64_t count =
            std::min<std::uint64_t>(symbols.sh_size, file.Size() - symbols.sh_offset) /
            sizeof(Symbol);
        std::array<Symbol, SymbolBatch> batch{};
        for (std::uint64_t first = 0; first < count; first += batch.size()) {
            const auto n =
                static_cast<std::size_t>(std::min<std::uint64_t>(batch.size(), count - first));
            if (!file.ReadAt(symbols.sh_offset + first * sizeof(Symbol), batch.data(),
                             n * sizeof(Symbol)))
                break;
            for (const Symbol& symbol : std::span(batch.data(), n))
                if (IsExportedFunction(symbol) && NamesEntryPoint(file, strings, symbol.st_name))
                    return true;
        }
    }
    return false;
}

} // namespace

std::string ExpertLibraryProblem(const std::string& nativePath) {
    const CheckedFile file(nativePath);
    Header header{};
    if (!file.ReadAt(0, header))
        return "it is not an ELF file";
    if (std::string problem = ElfMachineProblem(header); !problem.empty())
        return problem;
    if (header.e_type != ET_DYN)
        return "it is not a shared object";
    if (std::string problem = ElfSegmentsProblem(file.Descriptor(), file.Size(), header);
        !problem.empty())
        return problem;
    if (header.e_shentsize != sizeof(Section) || !ExportsEntryPoint(file, header))
        return std::string("it does not export ") + ExpertEntryPointName;
    return {};
}

} // namespace oriel
