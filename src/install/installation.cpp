#include "install/installation.h"

#include "install/disk_manifest.h"
#include "install/expert_library_check.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/exceptions.h"
#include "platform/ini_file.h"
#include "platform/lz_expand.h"
#include "platform/pending_file.h"
#include "platform/sha256.h"
#include "platform/ui_driver.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include <sys/stat.h>

namespace oriel {

namespace {

constexpr std::string_view SourceName = "ORIEL.DL_";
constexpr std::string_view LibraryName = "ORIEL.DLL";
constexpr std::string_view HelpSourceName = "ORIEL.HL_";
constexpr std::string_view HelpName = "ORIEL.HLP";
constexpr int DefaultBeep = 0;
constexpr int SourceStyle = OF_READ | OF_SHARE_DENY_NONE | OF_PROMPT; // 8256

void Inform(const ShortString& text, const ShortString& caption) {
    Driver().MessageDlg(text, TMsgDlgType::Information, TMsgDlgButtons::Ok, caption);
}

void Report(const ShortString& text, const ShortString& caption) {
    Driver().MessageDlg(text, TMsgDlgType::Error, TMsgDlgButtons::Ok, caption);
}

// An LZ handle, closed on every path.
class LzHandle {
public:
    explicit LzHandle(HFILE handle) : handle_(handle) {}
    ~LzHandle() { Close(); }
    LzHandle(const LzHandle&) = delete;
    LzHandle& operator=(const LzHandle&) = delete;

    HFILE Get() const { return handle_; }
    void Close() {
        LZClose(handle_);
        handle_ = LZERROR_BADINHANDLE;
    }

private:
    HFILE handle_;
};

// A relative directory ("relopt", "sub\relopt") is taken from the current directory and
// given in native form, so that DELPHI.INI names the library wherever the IDE starts; a drive
// or rooted path stays as typed. Nothing when the current directory cannot be told.
std::optional<std::string> AbsoluteTarget(std::string_view text) {
    const bool drive =
        text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]));
    if (text.empty() || drive || text[0] == '\\' || text[0] == '/')
        return std::string(text);
    std::error_code error;
    std::string current = std::filesystem::current_path(error).string();
    if (error || current.empty())
        return std::nullopt;
    if (current.back() != '/')
        current += '/';
    std::string relative(text);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return current + relative;
}

// Every missing level is created; an existing directory is taken as it is. The library's
// path must fit into a text, since that text is what DELPHI.INI will name. On failure, the
// system's reason.
std::optional<std::string> MakeDirectories(std::string_view text, const ShortString& directory) {
    if (text.size() > static_cast<std::size_t>(ShortString::MaxLength) ||
        directory.Length() + 1 + LibraryName.size() >
            static_cast<std::size_t>(ShortString::MaxLength))
        return std::generic_category().message(ENAMETOOLONG);
    if (directory.Empty())
        return std::generic_category().message(ENOENT);
    const std::string native = NativePath(directory.View());
    if (native.empty())
        return std::generic_category().message(ENODEV);
    std::error_code error;
    std::filesystem::create_directories(native, error);
    if (std::filesystem::is_directory(native))
        return std::nullopt;
    return (error ? error : std::make_error_code(std::errc::not_a_directory)).message();
}

// A note for the user on the way; the outcome's message follows it.
void Note(const std::string& text) {
    Driver().Notify(text);
}

// before + path + after, the path cut at its front ("...\ORIEL\ORIEL.DLL") when the whole
// would be longer than a text, so that what follows the path is never lost.
ShortString WithPathCut(std::string_view before, std::string_view path, std::string_view after) {
    constexpr std::string_view Cut = "...";
    const auto room = static_cast<std::size_t>(ShortString::MaxLength);
    const std::size_t around = before.size() + after.size();
    if (around + path.size() <= room || around + Cut.size() >= room)
        return ShortString(std::string(before) + std::string(path) + std::string(after));
    const std::size_t kept = room - around - Cut.size();
    return ShortString(std::string(before) + std::string(Cut) +
                       std::string(path.substr(path.size() - kept)) + std::string(after));
}

// The second line of a copy's error, after the file's path: the system's reason; nothing
// when there is none.
std::string ReasonLine(const std::string& reason) {
    return reason.empty() ? std::string() : "\n" + reason;
}

// The copy failed: the library's path, and on a second line the system's reason when there is
// one (what else went wrong was said in a note before).
void ReportCopyFailure(const ShortString& targetFile, const std::string& reason) {
    Report(WithPathCut("", targetFile.View(), ReasonLine(reason)), "Error during LZCopy");
}

// The system's reason for an input/output error; one without a system error number is told
// in a note instead, and the reason is empty.
std::string ReasonOf(const EInOutError& error) {
    if (error.SystemError() != 0)
        return std::generic_category().message(error.SystemError());
    Note(error.Message());
    return {};
}

// Why LZOpenFile or LZCopy failed: the system's reason, or, for a source whose data is at
// fault, a note naming it and an empty reason.
std::string LzFailureReason(std::int64_t result, const std::string& sourcePath) {
    if (const int error = LZSystemError())
        return std::generic_category().message(error);
    if (result == LZERROR_READ || result == LZERROR_UNKNOWNALG)
        Note(sourcePath + " cannot be expanded: it is damaged or cut short");
    else if (result == LZERROR_GLOBALLOC)
        return std::generic_category().message(ENOMEM);
    return {};
}

// Expands the opened source into the pending file, taking the SHA-256 of each block on its
// way there; nothing when that succeeds (digest then receives the checksum), else the reason
// (empty when a note said it). Raises EInOutError when the pending file cannot be written.
std::optional<std::string> ExpandInto(LzHandle& source, const std::string& sourcePath,
                                      PendingFile& pending, std::string& digest) {
    Sha256 sum;
    const std::int64_t copied = LZCopyTo(source.Get(), [&](std::string_view block) {
        sum.Add(block);
        pending.Write(block);
    });
    source.Close();
    if (copied < 0)
        return LzFailureReason(copied, sourcePath);
    digest = sum.FinishHex();
    return std::nullopt;
}

// Whether the expanded file's checksum is what the manifest gives it; false after a note when
// it is not. A disk without a manifest passes, with a note when noteMissing says so.
bool MatchesManifest(const DiskManifest& manifest, std::string_view name,
                     const std::string& sourcePath, const std::string& expandedDigest,
                     bool noteMissing) {
    if (!manifest.problem.empty()) {
        Note(manifest.path + " cannot be read as a manifest: " + manifest.problem);
        return false;
    }
    if (!manifest.text) {
        if (noteMissing)
            Note("Note: the disk has no " + std::string(ManifestName) + "; " + std::string(name) +
                 " is installed without its checksum");
        return true;
    }
    const std::optional<std::string> digest = ManifestDigest(*manifest.text, name);
    if (!digest) {
        Note(manifest.path + " gives no checksum of " + std::string(name));
        return false;
    }
    if (expandedDigest != *digest) {
        Note(std::string(name) + " from " + sourcePath + " does not match its checksum in " +
             manifest.path + ": the disk is damaged");
        return false;
    }
    return true;
}

// Expands the source into the pending library's temporary file; nothing when it is an expert
// library, else the reason for the error's second line (empty when a note said why: it is no
// expert library, or not a regular file). sourcePath receives the native path of the source
// that was opened, digest the SHA-256 of the library.
std::optional<std::string> ExpandLibrary(const std::string& sourceFile, PendingFile& pending,
                                         std::string& sourcePath, std::string& digest) {
    OFSTRUCT sourceInfo;
    LzHandle source(LZOpenFile(sourceFile, sourceInfo, SourceStyle));
    sourcePath = sourceInfo.pathName;
    if (source.Get() < 0) {
        struct stat info {};
        if (::stat(sourcePath.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            Note(sourcePath + " is not a regular file");
            return std::string();
        }
        return LzFailureReason(source.Get(), sourcePath);
    }
    if (std::optional<std::string> failure = ExpandInto(source, sourcePath, pending, digest))
        return failure;
    const std::string problem = ExpertLibraryProblem(pending.TemporaryPath());
    if (!problem.empty()) {
        Note(std::string(LibraryName) + " from " + sourcePath +
             " is not an expert library: " + problem);
        return std::string();
    }
    return std::nullopt;
}

// The profile as it was, to be put back when the library cannot take its place.
struct SavedProfile {
    std::string path;
    std::optional<std::string> content; // nothing: there was no file
};

// Names the library in DELPHI.INI, replacing the file atomically; raises Exception when the
// profile cannot be read or written, and the profile then stays as it was.
SavedProfile NameInProfile(const ShortString& targetFile) {
    TIniFile profile("DELPHI.INI");
    SavedProfile saved{profile.FileName(), std::nullopt};
    if (FileExists(saved.path))
        saved.content = ReadWholeFile(saved.path);
    profile.WriteString("Experts", "Oriel", targetFile);
    return saved;
}

void PutBack(const SavedProfile& saved) {
    try {
        if (saved.content)
            ReplaceFileAtomically(saved.path, *saved.content);
        else
            DeleteFile(saved.path);
    } catch (const EInOutError&) {
        // The library's own failure is what the user is told.
    }
}

// The help file goes beside the library as the library does, vouched for by the same
// manifest, but a disk without it, or a copy that fails, only earns a note: the experts work
// without their help.
void CopyHelpFile(const std::string& sourceDirectory, const ShortString& libraryFile,
                  const DiskManifest& manifest) {
    const std::string sourceFile = sourceDirectory + std::string(HelpSourceName);
    const ShortString helpFile = ChangeFileExt(libraryFile, ".HLP");
    if (!FileExists(sourceFile)) {
        Driver().Notify("The disk holds no " + std::string(HelpSourceName) +
                        ": the library is installed without its help file.");
        return;
    }
    constexpr std::string_view NotInstalled = " is not installed (an earlier one stays as it was).";
    const auto copyFailed = [&](const std::string& reason) {
        Driver().Notify(WithPathCut("Error during LZCopy of the help file: ", helpFile.View(),
                                    std::string(NotInstalled) + ReasonLine(reason)));
    };
    OFSTRUCT sourceInfo;
    LzHandle source(LZOpenFile(sourceFile, sourceInfo, OF_READ | OF_SHARE_DENY_NONE));
    if (source.Get() < 0) {
        copyFailed(LzFailureReason(source.Get(), sourceInfo.pathName));
        return;
    }
    try {
        PendingFile pending(helpFile.View());
        std::string digest;
        if (const std::optional<std::string> failure =
                ExpandInto(source, sourceInfo.pathName, pending, digest)) {
            copyFailed(*failure);
            return;
        }
        if (!MatchesManifest(manifest, HelpName, sourceInfo.pathName, digest, false)) {
            Driver().Notify(WithPathCut("The help file ", helpFile.View(), NotInstalled));
            return;
        }
        pending.Commit();
    } catch (const EInOutError& error) {
        copyFailed(ReasonOf(error));
    }
}

// The library's path: the directory, "\\", "ORIEL.DLL"; a native directory ("/opt/oriel")
// keeps its own separator.
ShortString LibraryPathIn(const ShortString& directory) {
    const bool native = Pos("/", directory) > 0 && Pos("\\", directory) == 0;
    return directory + (native ? '/' : '\\') + LibraryName;
}

// The success box's text names the library, and on a second line the file it is on this
// system when that is written otherwise (a DOS path); a path too long to share a text with the
// words is shown alone.
ShortString CompletionText(const ShortString& targetFile) {
    std::string text = "Install complete: " + std::string(targetFile.View());
    const std::string native = NativePath(targetFile.View());
    if (!native.empty() && native != targetFile.View())
        text += "\n" + native;
    return text.size() <= static_cast<std::size_t>(ShortString::MaxLength) ? ShortString(text)
                                                                           : targetFile;
}

} // namespace

ShortString TargetDirectoryOf(std::string_view text) {
    ShortString directory(text);
    if (!directory.Empty() &&
        (directory[directory.Length()] == '\\' || directory[directory.Length()] == '/'))
        directory.SetLength(directory.Length() - 1);
    return directory;
}

InstallOutcome InstallLibrary(std::string_view text, const std::string& sourceDirectory) {
    const std::optional<std::string> target = AbsoluteTarget(text);
    const ShortString directory = TargetDirectoryOf(target ? *target : text);
    const std::optional<std::string> failure =
        target ? MakeDirectories(*target, directory) : std::generic_category().message(ENOENT);
    if (failure) {
        MessageBeep(DefaultBeep);
        Report("Error: Could not create directory!\n" + *failure, directory);
        return InstallOutcome::DirectoryFailed;
    }
    // All or nothing: the library is expanded and checked in a temporary file, the profile is
    // written, and only then does the library take its place; when it cannot, the profile is
    // put back.
    const ShortString targetFile = LibraryPathIn(directory);
    DiskManifest manifest;
    try {
        PendingFile pending(targetFile.View());
        std::string sourcePath, digest;
        if (const std::optional<std::string> failure = ExpandLibrary(
                sourceDirectory + std::string(SourceName), pending, sourcePath, digest)) {
            ReportCopyFailure(targetFile, *failure);
            return InstallOutcome::CopyFailed;
        }
        manifest = ReadDiskManifest(std::filesystem::path(sourcePath).parent_path().string());
        if (!MatchesManifest(manifest, LibraryName, sourcePath, digest, true)) {
            ReportCopyFailure(targetFile, "");
            return InstallOutcome::CopyFailed;
        }
        SavedProfile saved;
        try {
            saved = NameInProfile(targetFile);
        } catch (const Exception& error) {
            Driver().MessageDlg(error.Message(), TMsgDlgType::Error, TMsgDlgButtons::Ok,
                                "Error: Could not write DELPHI.INI!");
            return InstallOutcome::ProfileFailed;
        }
        try {
            pending.Commit();
        } catch (const EInOutError&) {
            PutBack(saved);
            throw;
        }
    } catch (const EInOutError& error) {
        ReportCopyFailure(targetFile, ReasonOf(error));
        return InstallOutcome::CopyFailed;
    }
    CopyHelpFile(sourceDirectory, targetFile, manifest);
    Inform(CompletionText(targetFile), "Install");
    return InstallOutcome::Installed;
}

} // namespace oriel
