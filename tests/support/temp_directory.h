// A fresh directory under the system's temporary one, removed with everything in it when it
// goes (made writable first). When it cannot be made the test fails and Path() is empty.
//
//   oriel::test::TempDirectory work("formconv-cli");
//   ReplaceFileAtomically(work.File("form.txt"), text);
#pragma once

#include <filesystem>
#include <string>

namespace oriel::test {

class TempDirectory {
public:
    explicit TempDirectory(const std::string& prefix = "oriel");
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path of an entry of the directory.
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

} // namespace oriel::test
