#include "platform/mapped_file.h"

#include "platform/dos_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace oriel {

MappedFile::MappedFile(std::string_view path) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    size_ = static_cast<std::size_t>(file.Size());
    if (size_ == 0)
        return;
    // The pages are all mapped at once; the mapping stays when the file is closed.
    void* data =
        ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.Descriptor(), 0);
    if (data == MAP_FAILED)
        throw EInOutError("Cannot read " + file.NativeName() + ": " + std::strerror(errno), 30);
    data_ = static_cast<const char*>(data);
}

void ReleaseMappedPages(std::string_view mapped, std::size_t offset) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t pages = std::min(offset, mapped.size()) / page * page;
    if (pages > 0) // the mapping is private and read-only: nothing of it is lost
        ::madvise(const_cast<char*>(mapped.data()), pages, MADV_DONTNEED);
}

MappedFile::~MappedFile() {
    if (data_)
        ::munmap(const_cast<char*>(data_), size_);
}

} // namespace oriel
