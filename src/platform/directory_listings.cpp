/*
 * Finds the real spelling of names in a directory without regard to case, from listings kept in
 * memory. Each question takes the lock, gets the directory's listing through CurrentListing, which
 * compares the directory's stat() identity with the one stored and reads again if needed, and
 * looks the folded name up in a hash map. Listings are keyed by the path as spelled, an empty path
 * standing for ".". The map and the use counter are shared by all threads, so the helpers that
 * touch them run with the lock held.
 */
#include "platform/directory_listings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace oriel::DirectoryListings {

namespace {

// How far a directory's modification time may lag behind the change it records: the
// kernel's coarse clock ticks at least every 10 ms; a time with no fraction of a second may
// come from a file system that keeps whole seconds (FAT: two).
constexpr std::int64_t FineGranularityNanoseconds = 20'000'000;
constexpr std::int64_t WholeSecondsGranularityNanoseconds = 2'000'000'000;

// Device and inode show that another directory now stands at the path; the modification time shows
// that entries came, went or were renamed.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};

    bool operator==(const Identity& other) const {
        return device == other.device && inode == other.inode &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

Identity IdentityOf(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_mtim};
}

std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

struct Listing {
    Identity identity;
    // Taken within the timestamp granularity of the directory's last change.
    bool unsettled = false;
    std::uint64_t lastUse = 0;
    // Case-folded name -> the real names with that folding, in byte order.
    std::unordered_map<std::string, std::vector<std::string>> byFolded;
};

// The listings are shared by every thread of the process; this guards them.
std::mutex& ListingsLock() {
    static std::mutex lock;
    return lock;
}

std::unordered_map<std::string, Listing>& Listings() {
    static std::unordered_map<std::string, Listing> listings;
    return listings;
}

// A running count, not a clock, so no two uses are equal and the oldest is always clear.
std::uint64_t NextUse() {
    static std::uint64_t uses = 0;
    return ++uses;
}

bool WithinGranularity(const timespec& modified, const timespec& now) {
    // A directory changed at 10.005 s and listed at 10.015 s is 10 ms old, within the 20 ms, and
    // so unsettled; at 10.100 s it is settled. Changed at exactly 10 s, it stays unsettled up to
    // 12 s.
    const std::int64_t granularity =
        modified.tv_nsec == 0 ? WholeSecondsGranularityNanoseconds : FineGranularityNanoseconds;
    // The nanosecond part may be negative and then borrows from the seconds. A modification time
    // in the future gives a negative age, which counts as unsettled.
    const std::int64_t since =
        (static_cast<std::int64_t>(now.tv_sec) - modified.tv_sec) * 1'000'000'000 +
        (now.tv_nsec - modified.tv_nsec);
    return since <= granularity;
}

// Reads directory into listing; false when it cannot be read.
bool Read(const std::string& directory, Listing& listing) {
    // The clock is read before the entries: taken afterwards, a slow reading could make the
    // listing look settled although a change during it bore the same timestamp.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    DIR* stream = ::opendir(directory.c_str());
    if (!stream)
        return false;
    listing.byFolded.clear();
    while (const dirent* entry = ::readdir(stream)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        listing.byFolded[Folded(name)].emplace_back(name);
    }
    ::closedir(stream);
    // readdir gives no fixed order; sorting makes front() the first name in byte order, which the
    // lookups rely on.
    for (auto& [folded, names] : listing.byFolded)
        if (names.size() > 1)
            std::sort(names.begin(), names.end());
    listing.unsettled = WithinGranularity(listing.identity.modified, now);
    return true;
}

// A plain scan is enough, as the map holds at most Limit entries.
void DropLeastRecentlyUsed() {
    auto& listings = Listings();
    auto oldest = listings.begin();
    for (auto it = listings.begin(); it != listings.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse)
            oldest = it;
    if (oldest != listings.end())
        listings.erase(oldest);
}

} // namespace

namespace {

// The directory's listing, read again when it changed; null when it cannot be read. The
// caller holds the lock.
const Listing* CurrentListing(const std::string& path, const struct stat* status) {
    struct stat reading {};
    if (!status) {
        if (::stat(path.c_str(), &reading) != 0)
            return nullptr;
        status = &reading;
    }
    if (!S_ISDIR(status->st_mode))
        return nullptr;
    const Identity identity = IdentityOf(*status);
    auto& listings = Listings();
    auto it = listings.find(path);
    // An unsettled listing is read again even with an equal identity, because a later change could
    // have left the same time. This repeats at each question until a reading falls outside the
    // granularity.
    if (it == listings.end() || it->second.unsettled || !(it->second.identity == identity)) {
        if (it == listings.end()) {
            // Room is made only for a new path; rereading a known one drops no other.
            if (listings.size() >= Limit)
                DropLeastRecentlyUsed();
            it = listings.try_emplace(path).first;
        }
        // Set before Read, which judges the listing's age by this time. It also dates from before
        // the reading, so a change in between shows as a different time at the next question.
        it->second.identity = identity;
        if (!Read(path, it->second)) {
            // A failed reading leaves no half-filled entry behind to answer later questions.
            listings.erase(it);
            return nullptr;
        }
    }
    it->second.lastUse = NextUse();
    // The pointer holds only while the caller keeps the lock; after that another thread may drop
    // or refill the listing.
    return &it->second;
}

} // namespace

std::string FirstCaseBlindMatch(const std::string& directory, std::string_view name,
                                const struct stat* status) {
    const std::string path = directory.empty() ? std::string(".") : directory;
    const std::lock_guard guard(ListingsLock());
    const Listing* listing = CurrentListing(path, status);
    if (!listing)
        return {};
    const auto match = listing->byFolded.find(Folded(name));
    return match == listing->byFolded.end() ? std::string() : match->second.front();
}

std::vector<std::string> Spellings(const std::string& directory,
                                   const std::vector<std::string>& names) {
    const std::string path = directory.empty() ? std::string(".") : directory;
    const std::lock_guard guard(ListingsLock());
    const Listing* listing = CurrentListing(path, nullptr);
    if (!listing)
        return {};
    std::vector<std::string> spellings = names;
    for (std::string& spelling : spellings) {
        const auto match = listing->byFolded.find(Folded(spelling));
        if (match == listing->byFolded.end())
            continue;
        // With entries "README" and "Readme", the name "Readme" stays as it is, while "readme"
        // becomes "README", capitals coming first in byte order.
        const std::vector<std::string>& real = match->second;
        if (std::find(real.begin(), real.end(), spelling) == real.end())
            spelling = real.front();
    }
    return spellings;
}

void Forget(const std::string& directory) {
    const std::lock_guard guard(ListingsLock());
    // The same replacement of an empty path as in the lookups, or the key would not be found.
    Listings().erase(directory.empty() ? std::string(".") : directory);
}

void ForgetParentOf(const std::string& path) {
    // "data/a.dbf" forgets "data"; a bare "a.dbf" has an empty parent, which Forget takes as ".".
    Forget(std::filesystem::path(path).parent_path().string());
}

std::size_t Count() {
    const std::lock_guard guard(ListingsLock());
    return Listings().size();
}

void ForgetAll() {
    const std::lock_guard guard(ListingsLock());
    Listings().clear();
}

} // namespace oriel::DirectoryListings
