/*
 * Checks a shared object's file in stages, from the header to its machine, its type and then its
 * segments, and stops at the first problem. The order matters, since each stage reads fields that
 * make sense only once the earlier ones have passed. An empty string means that nothing was found,
 * and the running program's own header is the standard for the machine.
 */
#include "platform/elf_image.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oriel {

namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

// A descriptor closed on every path.
struct OpenFile {
    explicit OpenFile(const char* path) : fd(::open(path, O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd >= 0)
            ::close(fd);
    }
    // A copy would close the same descriptor twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    const int fd;
};

// The ELF header of the running program: what "this machine" means.
const Header& OwnHeader() {
    // Read once and kept. A failed or short read is zeroed as a whole, so no half-filled header is
    // compared; ordinary ELF files then count as built for another machine.
    static const Header own = [] {
        Header header{};
        const OpenFile self("/proc/self/exe");
        if (self.fd < 0 || ::pread(self.fd, &header, sizeof header, 0) != sizeof header)
            std::memset(&header, 0, sizeof header);
        return header;
    }();
    return own;
}

// A structure of the file at offset, when it lies wholly within the file.
template <typename T> bool ReadAt(int fd, std::uint64_t size, std::uint64_t offset, T& value) {
    // Testing the offset first keeps the subtraction from wrapping. With size 100 and offset 90,
    // 10 bytes remain, too few for a 64-byte structure.
    if (offset > size || size - offset < sizeof(T))
        return false;
    return ::pread(fd, &value, sizeof(T), static_cast<off_t>(offset)) ==
           static_cast<ssize_t>(sizeof(T));
}

std::string CutShort(const std::string& what, std::uint64_t end, std::uint64_t size) {
    return "it is cut short: " + what + " ends at byte " + std::to_string(end) +
           ", beyond the end of the file (" + std::to_string(size) + " bytes)";
}

} // namespace

std::string ElfMachineProblem(const Header& header) {
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return "it is not an ELF file";
    const Header& own = OwnHeader();
    if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS] ||
        header.e_ident[EI_DATA] != own.e_ident[EI_DATA] || header.e_machine != own.e_machine)
        return "it is built for another machine";
    return {};
}

std::string ElfSegmentsProblem(int fd, std::uint64_t size, const Header& header) {
    // The loop below steps through the table by this structure's size, so the file's entry size
    // must equal it.
    if (header.e_phentsize != sizeof(ProgramHeader))
        return "its program headers are not of this machine's size";
    const std::uint64_t tableEnd =
        std::uint64_t{header.e_phoff} + std::uint64_t{header.e_phnum} * sizeof(ProgramHeader);
    // The sum can wrap for a huge e_phoff, which the first test catches. With 56-byte entries,
    // nine of them from offset 64 end at byte 568.
    if (header.e_phoff > size || tableEnd > size)
        return CutShort("the table of program headers", tableEnd, size);
    for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
        ProgramHeader segment{};
        if (!ReadAt(fd, size, header.e_phoff + std::uint64_t{i} * sizeof segment, segment))
            return CutShort("the table of program headers", tableEnd, size);
        if (segment.p_type != PT_LOAD)
            continue;
        const std::uint64_t end = segment.p_offset + segment.p_filesz;
        // An end below its own offset means the sum wrapped. The size in the file counts here, not
        // p_memsz, because memory beyond it is zero-filled and not read from the file.
        if (end < segment.p_offset || end > size)
            return CutShort("a loadable segment", end, size);
    }
    return {};
}

std::string ElfImageProblem(const std::string& nativePath) {
    const OpenFile file(nativePath.c_str());
    struct stat status {};
    // Left without a verdict, so that the loader reports the failure itself.
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    const auto size = static_cast<std::uint64_t>(status.st_size);

    // The ELF header, and whether it is one of this machine.
    Header header{};
    // Judged by length alone: below the four magic bytes it is no ELF file, from there up to a
    // full header it is cut short.
    if (!ReadAt(file.fd, size, 0, header))
        return size < SELFMAG ? "it is not an ELF file"
                              : CutShort("the ELF header", sizeof header, size);
    if (std::string problem = ElfMachineProblem(header); !problem.empty())
        return problem;
    if (header.e_type != ET_DYN)
        return "it is not a shared object";
    return ElfSegmentsProblem(file.fd, size, header);
}

} // namespace oriel
