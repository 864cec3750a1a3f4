// A benchmark's scratch directory under the system's temporary one, removed with all it holds
// when the object goes (at the program's end for a static one), and also when an uncaught
// exception or SIGINT, SIGTERM or SIGHUP ends the program. The signal handler removes it with
// system calls alone (openat, getdents64, unlinkat), which a handler may make.
#pragma once

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace oriel::bench {

namespace scratch {

constexpr std::size_t MaxDirectories = 8;
constexpr std::size_t MaxPath = 4096;
constexpr int MaxDepth = 16;

// The directories to remove, as the handlers read them: an empty path is a free slot.
inline std::array<std::array<char, MaxPath>, MaxDirectories> directories{};
inline std::terminate_handler previousTerminate = nullptr;

// Removes what the directory open at fd holds, and closes it. The listing is read again from
// its start until a reading removes nothing more.
inline void RemoveContents(int fd, int depth) {
    alignas(8) char entries[4096];
    for (bool removed = true; removed;) {
        removed = false;
        ::lseek(fd, 0, SEEK_SET);
        for (ssize_t read; (read = ::getdents64(fd, entries, sizeof entries)) > 0;)
            for (ssize_t at = 0; at < read;) {
                const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
                at += entry->d_reclen;
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                    continue;
                if (::unlinkat(fd, name, 0) == 0) {
                    removed = true;
                    continue;
                }
                const int inner =
                    depth < MaxDepth
                        ? ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                        : -1;
                if (inner >= 0)
                    RemoveContents(inner, depth + 1);
                removed = ::unlinkat(fd, name, AT_REMOVEDIR) == 0 || removed;
            }
    }
    ::close(fd);
}

inline void RemoveTree(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    RemoveContents(fd, 0);
    ::rmdir(path);
}

inline void RemoveAll() {
    for (auto& directory : directories)
        if (directory[0] != '\0') {
            RemoveTree(directory.data());
            directory[0] = '\0';
        }
}

inline void OnSignal(int signal) {
    RemoveAll();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

inline void OnTerminate() {
    RemoveAll();
    if (previousTerminate)
        previousTerminate();
    std::abort();
}

inline void InstallHandlers() {
    static const bool installed = [] {
        previousTerminate = std::set_terminate(OnTerminate);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            if (std::signal(signal, OnSignal) == SIG_IGN)
                std::signal(signal, SIG_IGN); // left ignored, as the program was started
        return true;
    }();
    (void)installed;
}

} // namespace scratch

class ScratchDirectory {
public:
    // Makes the directory; Path() is empty when it cannot be made.
    explicit ScratchDirectory(const std::string& prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (pattern.size() >= scratch::MaxPath || !::mkdtemp(pattern.data()))
            return;
        path_ = pattern;
        scratch::InstallHandlers();
        for (std::size_t i = 0; i < scratch::MaxDirectories && slot_ < 0; ++i)
            if (scratch::directories[i][0] == '\0') {
                std::memcpy(scratch::directories[i].data(), pattern.c_str(), pattern.size() + 1);
                slot_ = static_cast<int>(i);
            }
    }
    ~ScratchDirectory() {
        if (slot_ >= 0)
            scratch::directories[static_cast<std::size_t>(slot_)][0] = '\0';
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    int slot_ = -1;
};

} // namespace oriel::bench
