// Makes a directory the current one while it lives, then returns to the one before. Either
// change failing fails the test.
//
//   const oriel::test::CurrentDirectory current(work.Path());
#pragma once

#include <filesystem>

namespace oriel::test {

class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::filesystem::path& path);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

} // namespace oriel::test
