#include "platform/lz_expand.h"

#include "platform/dos_path.h"
#include "platform/ui_driver.h"

#include <mspack.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace oriel {

namespace {

// The head of every file the compression utility writes.
constexpr unsigned char SzddSignature[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr std::size_t BufferSize = 1 << 16;
constexpr int AccessBits = 0x0003;
constexpr int ShareBits = 0x0070;

thread_local int lastSystemError = 0;

// Keeps the reason of a system call that just failed; a failure without one counts as EIO.
void KeepSystemError() {
    lastSystemError = errno != 0 ? errno : EIO;
}

struct LzFile {
    enum class Kind { Source, Target };

    // setvbuf() has to come before any other operation on the stream, so a stream is wrapped
    // before its first read or write.
    LzFile(Kind fileKind, std::FILE* stream) : kind(fileKind), file(stream), buffer(BufferSize) {
        std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    }
    // The stream is closed before the buffer member is destroyed, as fclose() may still write out
    // of it.
    ~LzFile() { std::fclose(file); }
    LzFile(const LzFile&) = delete;
    LzFile& operator=(const LzFile&) = delete;

    Kind kind;
    std::FILE* file;
    bool compressed = false;
    std::vector<char> buffer; // stdio's buffer for file
};

// Open files; a handle is its slot number plus one.
std::vector<std::unique_ptr<LzFile>>& Files() {
    static std::vector<std::unique_ptr<LzFile>> files;
    return files;
}

// The lowest free slot is used first: with slots 0 and 2 taken, the new file goes into slot 1 and
// gets handle 2. Handles start at 1, so neither 0 nor a negative error code can name a file.
HFILE AddFile(std::unique_ptr<LzFile> file) {
    auto& files = Files();
    for (std::size_t slot = 0; slot < files.size(); ++slot)
        if (!files[slot]) {
            files[slot] = std::move(file);
            return static_cast<HFILE>(slot + 1);
        }
    files.push_back(std::move(file));
    return static_cast<HFILE>(files.size());
}

LzFile* FindFile(HFILE handle, LzFile::Kind kind) {
    auto& files = Files();
    if (handle < 1 || static_cast<std::size_t>(handle) > files.size())
        return nullptr;
    LzFile* file = files[handle - 1].get();
    return file && file->kind == kind ? file : nullptr;
}

int DosCode(int error, const std::string& native) {
    switch (error) {
    case ENOENT: {
        std::error_code ec;
        const auto parent = std::filesystem::path(native).parent_path();
        return parent.empty() || std::filesystem::is_directory(parent, ec) ? 2 : 3;
    }
    case ENOTDIR:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    default:
        return 5;
    }
}

// fopen through the DOS path layer; on failure the DOS error code is left in info.
std::FILE* OpenNative(std::string_view fileName, const char* mode, OFSTRUCT& info) {
    info.pathName = NativePath(fileName);
    if (info.pathName.empty()) {
        info.errorCode = 15;
        lastSystemError = 0;
        return nullptr;
    }
    // A directory cannot be opened as a file; a pipe or a device would block a read or take
    // the copy, so only a regular file is read.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(info.pathName, ec);
    const bool reading = mode[0] == 'r';
    if (std::filesystem::is_directory(status) ||
        (reading && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))) {
        info.errorCode = 5;
        lastSystemError = std::filesystem::is_directory(status) ? EISDIR : 0;
        return nullptr;
    }
    errno = 0;
    std::FILE* file = std::fopen(info.pathName.c_str(), mode);
    if (!file)
        KeepSystemError();
    info.errorCode = file ? 0 : DosCode(lastSystemError, info.pathName);
    return file;
}

// These are the failures that another folder may cure; a different one, such as denied access,
// ends the search in OpenSource() at once.
bool IsMissing(const OFSTRUCT& info) {
    return info.errorCode == 2 || info.errorCode == 3 || info.errorCode == 15;
}

std::FILE* OpenSource(std::string_view fileName, OFSTRUCT& info, bool prompt) {
    std::FILE* file = OpenNative(fileName, "rb", info);
    // Without a separator find_last_of() gives npos, and npos + 1 wraps to 0, so the whole name is
    // kept; "A:\SETUP\X.DL_" leaves "X.DL_".
    const std::string name(fileName.substr(fileName.find_last_of("\\/:") + 1));
    while (!file && prompt && IsMissing(info)) {
        std::string folder;
        const ShortString question =
            "Cannot find " + name + ". Insert the disk that holds it and choose its folder:";
        if (!Driver().ChooseFolder(question, folder))
            return nullptr;
        file = OpenNative(folder + "/" + name, "rb", info);
    }
    return file;
}

bool StartsWithSignature(std::FILE* file) {
    unsigned char head[sizeof SzddSignature];
    const bool compressed = std::fread(head, 1, sizeof head, file) == sizeof head &&
                            std::memcmp(head, SzddSignature, sizeof head) == 0;
    // Puts the stream back at its start for the copy and clears the end-of-file mark that a file
    // shorter than the signature leaves.
    std::rewind(file);
    return compressed;
}

// Where a copy's bytes go, a block at a time; false when a block could not be taken.
using BlockWriter = std::function<bool(std::string_view)>;

// libmspack's view of the two open files of one copy: it opens them by the names below, and
// its calls come back here with the session as self.
constexpr const char* SourceName = "source";
constexpr const char* TargetName = "target";

// The expander writes a byte at a time; the target collects them and passes them on in blocks.
constexpr std::size_t TargetBufferSize = 64 * 1024;

// The source is read, sought and told; the target only written.
struct SessionFile : mspack_file {
    std::FILE* file = nullptr; // the source's; none for the target
};

struct TargetFile : SessionFile {
    explicit TargetFile(const BlockWriter& blockWriter)
        : writer(blockWriter), pending(new char[TargetBufferSize]) {}

    // Takes bytes after those pending, passing the full blocks on; false when that fails.
    bool Add(const char* bytes, std::size_t count) {
        while (count > 0) {
            if (used == TargetBufferSize && !Flush())
                return false;
            const std::size_t piece = std::min(count, TargetBufferSize - used);
            std::memcpy(pending.get() + used, bytes, piece);
            used += piece;
            bytes += piece;
            count -= piece;
        }
        return true;
    }

    // Passes the pending bytes on; false when that fails.
    bool Flush() {
        const bool passed = used == 0 || writer(std::string_view(pending.get(), used));
        passedOn += static_cast<std::int64_t>(used);
        used = 0;
        return passed;
    }

    std::int64_t Written() const { return passedOn + static_cast<std::int64_t>(used); }

    const BlockWriter& writer;
    std::unique_ptr<char[]> pending; // taken but not yet passed on
    std::size_t used = 0;
    std::int64_t passedOn = 0;
};

struct CopySession : mspack_system {
    CopySession(std::FILE* source, const BlockWriter& writer);
    SessionFile sourceFile;
    TargetFile targetFile;
};

mspack_file* SessionOpen(mspack_system* self, const char* filename, int mode) {
    CopySession& session = *static_cast<CopySession*>(self);
    if (std::strcmp(filename, SourceName) == 0 && mode == MSPACK_SYS_OPEN_READ)
        return &session.sourceFile;
    if (std::strcmp(filename, TargetName) == 0 && mode == MSPACK_SYS_OPEN_WRITE)
        return &session.targetFile;
    return nullptr;
}

// The files belong to their handles and stay open.
void SessionClose(mspack_file*) {}

int SessionRead(mspack_file* file, void* buffer, int bytes) {
    std::FILE* stream = static_cast<SessionFile*>(file)->file;
    if (!stream)
        return -1;
    errno = 0;
    const std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(bytes), stream);
    if (n == 0 && std::ferror(stream)) {
        KeepSystemError();
        return -1;
    }
    return static_cast<int>(n);
}

// Any write but a byte into room left: kept out of SessionWrite, whose one-byte writes then
// save no registers.
[[gnu::noinline]] int WriteBlock(TargetFile& target, const void* buffer, int bytes) {
    if (bytes < 0 || !target.Add(static_cast<const char*>(buffer), static_cast<std::size_t>(bytes)))
        return -1;
    return bytes;
}

int SessionWrite(mspack_file* file, void* buffer, int bytes) {
    TargetFile& target = *static_cast<TargetFile*>(file);
    if (bytes != 1 || target.used == TargetBufferSize)
        return WriteBlock(target, buffer, bytes);
    target.pending[target.used++] = *static_cast<const char*>(buffer);
    return 1;
}

int SessionSeek(mspack_file* file, off_t offset, int mode) {
    const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET
                       : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR
                                                     : SEEK_END;
    std::FILE* stream = static_cast<SessionFile*>(file)->file;
    return stream ? ::fseeko(stream, offset, whence) : -1;
}

off_t SessionTell(mspack_file* file) {
    std::FILE* stream = static_cast<SessionFile*>(file)->file;
    return stream ? ::ftello(stream) : -1;
}

void SessionMessage(mspack_file*, const char*, ...) {}

void* SessionAlloc(mspack_system*, std::size_t bytes) {
    return std::malloc(bytes);
}

void SessionFree(void* pointer) {
    std::free(pointer);
}

void SessionCopy(void* source, void* destination, std::size_t bytes) {
    // The library names the source first, memcpy() the destination.
    std::memcpy(destination, source, bytes);
}

CopySession::CopySession(std::FILE* source, const BlockWriter& writer)
    : mspack_system{}, targetFile(writer) {
    open = SessionOpen;
    close = SessionClose;
    read = SessionRead;
    write = SessionWrite;
    seek = SessionSeek;
    tell = SessionTell;
    message = SessionMessage;
    alloc = SessionAlloc;
    free = SessionFree;
    copy = SessionCopy;
    null_ptr = nullptr;
    sourceFile.file = source;
}

std::int64_t LzError(int mspackError) {
    switch (mspackError) {
    case MSPACK_ERR_WRITE:
        return LZERROR_WRITE;
    case MSPACK_ERR_NOMEMORY:
        return LZERROR_GLOBALLOC;
    case MSPACK_ERR_DATAFORMAT:
        return LZERROR_UNKNOWNALG;
    default:
        return LZERROR_READ;
    }
}

struct DecompressorDeleter {
    void operator()(msszdd_decompressor* decompressor) const {
        mspack_destroy_szdd_decompressor(decompressor);
    }
};

std::int64_t Expand(std::FILE* source, const BlockWriter& writer) {
    int selfTest = MSPACK_ERR_OK;
    MSPACK_SYS_SELFTEST(selfTest);
    if (selfTest != MSPACK_ERR_OK)
        return LZERROR_GLOBALLOC;
    CopySession session(source, writer);
    std::unique_ptr<msszdd_decompressor, DecompressorDeleter> decompressor(
        mspack_create_szdd_decompressor(&session));
    if (!decompressor)
        return LZERROR_GLOBALLOC;
    msszddd_header* header = decompressor->open(decompressor.get(), SourceName);
    if (!header)
        return LzError(decompressor->last_error(decompressor.get()));
    const off_t expected = header->length;
    const int error = decompressor->extract(decompressor.get(), header, TargetName);
    decompressor->close(decompressor.get(), header);
    if (error != MSPACK_ERR_OK)
        return LzError(error);
    if (!session.targetFile.Flush())
        return LZERROR_WRITE;
    // The data stream carries no end mark: a truncated or damaged file shows in its length.
    const std::int64_t written = session.targetFile.Written();
    return written == expected ? written : LZERROR_READ;
}

std::int64_t CopyUnchanged(std::FILE* source, const BlockWriter& writer) {
    std::vector<char> buffer(BufferSize);
    std::int64_t total = 0;
    errno = 0;
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), source)) {
        if (!writer(std::string_view(buffer.data(), n)))
            return LZERROR_WRITE;
        total += static_cast<std::int64_t>(n);
        errno = 0;
    }
    if (std::ferror(source)) {
        KeepSystemError();
        return LZERROR_READ;
    }
    return total;
}

// Copies from the start of source into writer.
std::int64_t CopyFrom(LzFile& source, const BlockWriter& writer) {
    if (std::fseek(source.file, 0, SEEK_SET) != 0) {
        KeepSystemError();
        return LZERROR_READ;
    }
    return source.compressed ? Expand(source.file, writer) : CopyUnchanged(source.file, writer);
}

bool FlushToDisk(std::FILE* file) {
    errno = 0;
    if (std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0)
        return true;
    KeepSystemError();
    return false;
}

} // namespace

HFILE LZOpenFile(std::string_view fileName, OFSTRUCT& reOpenBuff, int style) {
    reOpenBuff = OFSTRUCT{};
    lastSystemError = 0;
    if ((style & ~(AccessBits | ShareBits | OF_CREATE | OF_PROMPT)) != 0 ||
        (style & AccessBits) == AccessBits)
        return LZERROR_BADVALUE;
    if (style & OF_CREATE) {
        std::FILE* file = OpenNative(fileName, "wb", reOpenBuff);
        if (!file)
            return LZERROR_BADOUTHANDLE;
        return AddFile(std::make_unique<LzFile>(LzFile::Kind::Target, file));
    }
    if ((style & AccessBits) != OF_READ)
        return LZERROR_BADVALUE;
    std::FILE* file = OpenSource(fileName, reOpenBuff, (style & OF_PROMPT) != 0);
    if (!file)
        return LZERROR_BADINHANDLE;
    auto source = std::make_unique<LzFile>(LzFile::Kind::Source, file);
    source->compressed = StartsWithSignature(file);
    return AddFile(std::move(source));
}

std::int64_t LZCopy(HFILE source, HFILE destination) {
    lastSystemError = 0;
    LzFile* in = FindFile(source, LzFile::Kind::Source);
    if (!in)
        return LZERROR_BADINHANDLE;
    LzFile* out = FindFile(destination, LzFile::Kind::Target);
    if (!out)
        return LZERROR_BADOUTHANDLE;
    const BlockWriter toFile = [out](std::string_view block) {
        errno = 0;
        if (std::fwrite(block.data(), 1, block.size(), out->file) == block.size())
            return true;
        KeepSystemError();
        return false;
    };
    std::int64_t result = CopyFrom(*in, toFile);
    if (result >= 0 && !FlushToDisk(out->file))
        result = LZERROR_WRITE;
    return result;
}

std::int64_t LZCopyTo(HFILE source, const LzBlockSink& sink) {
    lastSystemError = 0;
    LzFile* in = FindFile(source, LzFile::Kind::Source);
    if (!in)
        return LZERROR_BADINHANDLE;
    // The expander is C: what the sink raises waits here until the copy has stopped.
    std::exception_ptr raised;
    const BlockWriter toSink = [&](std::string_view block) {
        try {
            sink(block);
            return true;
        } catch (...) {
            raised = std::current_exception();
            return false;
        }
    };
    const std::int64_t result = CopyFrom(*in, toSink);
    if (raised)
        std::rethrow_exception(raised);
    return result;
}

int LZSystemError() {
    return lastSystemError;
}

void LZClose(HFILE file) {
    auto& files = Files();
    // The slot is emptied, not erased, so the other handles keep their numbers. A handle that is
    // out of range or already closed is ignored.
    if (file >= 1 && static_cast<std::size_t>(file) <= files.size())
        files[file - 1].reset();
}

void LZCloseAll() {
    Files().clear();
}

} // namespace oriel
