// What the system loader would meet in a shared object's file, told from its ELF header and
// program headers alone, read with pread: nothing is mapped or run. The loader maps each
// loadable segment from the file, so a segment that ends beyond the file's end (a file cut
// short) would be touched past its last page and kill the process with SIGBUS.
#pragma once

#include <cstdint>
#include <elf.h>
#include <link.h>
#include <string>

namespace oriel {

// Empty when the ELF header is of this machine's class, byte order and architecture;
// otherwise what the file is not ("it is not an ELF file", "it is built for another machine").
std::string ElfMachineProblem(const ElfW(Ehdr) & header);

// Empty when the program headers of the file open at fd (size bytes long, header its ELF
// header) are of this machine's size and lie, with every loadable segment, within the file;
// otherwise what is wrong ("it is cut short: a loadable segment ends at byte ...").
std::string ElfSegmentsProblem(int fd, std::uint64_t size, const ElfW(Ehdr) & header);

// Empty when the file at nativePath can be mapped as a shared object of this machine without
// reading past its end, or when it cannot be opened (the loader then says why); otherwise what
// is wrong, for a message ("it is cut short: ...").
std::string ElfImageProblem(const std::string& nativePath);

} // namespace oriel
