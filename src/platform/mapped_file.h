// A file's bytes mapped into memory, read-only, for as long as the object lives: a large input
// is read without being copied into memory of the program's own.
//
//   const MappedFile text("C:\\FORMS\\MAIN.TXT");
//   Convert(text.Bytes());
//
// The file is found and checked as BinaryFile finds it (a DOS path, a regular file). Cutting
// the file short while it is mapped ends the program with SIGBUS, which the signal cleanup
// catches as well, so that temporary files go with it.
#pragma once

#include <cstddef>
#include <string_view>

namespace oriel {

// Gives back the memory of the whole pages of a read-only private mapping before offset; read
// again, they are read from the file anew.
void ReleaseMappedPages(std::string_view mapped, std::size_t offset);

class MappedFile {
public:
    // Raises EInOutError when the file cannot be opened or mapped.
    explicit MappedFile(std::string_view path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view Bytes() const { return {data_, size_}; }
    // Gives back the memory of the whole pages before offset.
    void Release(std::size_t offset) const { ReleaseMappedPages(Bytes(), offset); }

private:
    const char* data_ = nullptr; // null for an empty file, which is not mapped
    std::size_t size_ = 0;
};

} // namespace oriel
