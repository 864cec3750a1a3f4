#include "install/installation.h"

#include "platform/dos_path.h"
#include "platform/exceptions.h"
#include "platform/ini_file.h"
#include "platform/lz_expand.h"
#include "platform/pending_file.h"
#include "platform/ui_driver.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

namespace oriel {

namespace {

constexpr std::string_view SourceName = "ORIEL.DL_";
constexpr std::string_view LibraryName = "ORIEL.DLL";
constexpr std::string_view HelpSourceName = "ORIEL.HL_";
constexpr int DefaultBeep = 0;
constexpr int SourceStyle = OF_READ | OF_SHARE_DENY_NONE | OF_PROMPT; // 8256
constexpr int TargetStyle = OF_CREATE;                                // 4096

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

// Expands the source into a temporary file beside the target, which replaces the target only
// after the whole copy succeeded.
bool ExpandFile(const std::string& sourceFile, const ShortString& targetFile, int sourceStyle) {
    OFSTRUCT sourceInfo;
    LzHandle source(LZOpenFile(sourceFile, sourceInfo, sourceStyle));
    try {
        PendingFile pending(targetFile.View());
        OFSTRUCT targetInfo;
        LzHandle target(LZOpenFile(pending.TemporaryPath(), targetInfo, TargetStyle));
        const std::int64_t copied = LZCopy(source.Get(), target.Get());
        source.Close();
        target.Close();
        if (copied < 0)
            return false;
        pending.Commit();
        return true;
    } catch (const EInOutError&) {
        return false;
    }
}

bool CopyLibrary(const std::string& sourceFile, const ShortString& targetFile) {
    return ExpandFile(sourceFile, targetFile, SourceStyle);
}

// The help file goes beside the library as the library does, but a disk without it, or a
// copy that fails, only earns a note: the experts work without their help.
void CopyHelpFile(const std::string& sourceDirectory, const ShortString& libraryFile) {
    const std::string sourceFile = sourceDirectory + std::string(HelpSourceName);
    const ShortString helpFile = ChangeFileExt(libraryFile, ".HLP");
    if (!FileExists(sourceFile)) {
        Driver().Notify("The disk holds no " + std::string(HelpSourceName) +
                        ": the library is installed without its help file.");
        return;
    }
    if (!ExpandFile(sourceFile, helpFile, OF_READ | OF_SHARE_DENY_NONE))
        Driver().Notify("Error during LZCopy of the help file: " + helpFile.Str() +
                        " is not installed (an earlier one stays as it was).");
}

// The library's path: the directory, "\\", "ORIEL.DLL"; a native directory ("/opt/oriel")
// keeps its own separator.
ShortString LibraryPathIn(const ShortString& directory) {
    const bool native = Pos("/", directory) > 0 && Pos("\\", directory) == 0;
    return directory + (native ? '/' : '\\') + LibraryName;
}

// The success box's text names the library; a path too long to share a text with the words
// is shown alone.
ShortString CompletionText(const ShortString& targetFile) {
    const std::string text = "Install complete: " + std::string(targetFile.View());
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
    const ShortString targetFile = LibraryPathIn(directory);
    if (!CopyLibrary(sourceDirectory + std::string(SourceName), targetFile)) {
        Report(targetFile, "Error during LZCopy");
        return InstallOutcome::CopyFailed;
    }
    CopyHelpFile(sourceDirectory, targetFile);
    try {
        TIniFile profile("DELPHI.INI");
        profile.WriteString("Experts", "Oriel", targetFile);
    } catch (const Exception& error) {
        Driver().MessageDlg(error.Message(), TMsgDlgType::Error, TMsgDlgButtons::Ok,
                            "Error: Could not write DELPHI.INI!");
        return InstallOutcome::ProfileFailed;
    }
    Inform(CompletionText(targetFile), "Install");
    return InstallOutcome::Installed;
}

} // namespace oriel
