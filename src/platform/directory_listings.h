// Case-blind lookup of names in a directory from one listing of it. The listing is reused
// while the directory keeps its identity (device, inode) and modification time; a listing
// taken within a timestamp's granularity of the last change is taken again at the next
// question, so a change in the same clock tick is never missed. Safe to use from several
// threads at once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace oriel::DirectoryListings {

// Directories whose listings are kept; past this the least recently used one is dropped.
constexpr std::size_t Limit = 64;

// The first entry of directory, in byte order, whose name equals name but for the case of
// its letters; empty when there is none or the directory cannot be read. status, when
// given, is the directory's stat() reading just taken, which saves reading it again.
std::string FirstCaseBlindMatch(const std::string& directory, std::string_view name,
                                const struct stat* status = nullptr);

// The names (plain file names, neither "." nor "..") as directory spells them, from one
// reading of it: a name an entry has exactly stays; else the first case-blind match in byte
// order; else the name as given. What FirstCaseBlindMatch after an exact lookup gives for
// each, for many names at the cost of one. Empty when the directory cannot be read.
std::vector<std::string> Spellings(const std::string& directory,
                                   const std::vector<std::string>& names);

// This process created, renamed or removed an entry of directory: its listing goes.
void Forget(const std::string& directory);
// The directory of path (its parent) changed.
void ForgetParentOf(const std::string& path);

// Listings kept now (for tests of the bound).
std::size_t Count();

// Drops every listing, as in a fresh process.
void ForgetAll();

} // namespace oriel::DirectoryListings
