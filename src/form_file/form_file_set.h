// The form files that a command line names: files, directories (their *.dfm and *.txt files,
// in any case), wildcard patterns and list files of such names.
#pragma once

#include <string>
#include <vector>

namespace oriel {

// A name that gave no file, with the system's reason where it has one: missing, a link loop,
// not a regular file, a pattern matching nothing, a directory that cannot be read, an entry of
// a directory out of reach (a link loop; a dangling link is passed over).
struct FormFileProblem {
    std::string name;
    std::string reason;
};

struct FormFileSet {
    // Sorted by path, each file once however many names reach it.
    std::vector<std::string> files;
    std::vector<FormFileProblem> problems;
};

// The names of a list file: one a line, white space around it dropped; blank lines and lines
// starting with "#" are passed over. Raises EInOutError when the file cannot be read.
std::vector<std::string> ReadFormListFile(const std::string& path);

// The files the names give. A name is found as a DOS path is (without regard to case); a
// pattern ("forms/*.DFM", with "*", "?" and "[...]" in its last part) matches names without
// regard to case and never a name starting with ".". With subdirectories, a directory and a
// pattern's directory are walked down; symbolic links to directories are not followed.
FormFileSet CollectFormFiles(const std::vector<std::string>& names, bool subdirectories);

} // namespace oriel
