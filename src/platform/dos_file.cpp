/*
 * Reads and writes files given by DOS paths, through C streams, and raises EInOutError with a
 * DOS-style code when something fails. Each class resolves its path to a native one, opens it at
 * construction and closes it at destruction. Writing is buffered, so a failure may show only at
 * Close, which reports it; the destructors close without a word. TextReader keeps a buffer of its
 * own from which ReadLine cuts lines, and TextWriter ends its lines with CR LF.
 */
#include "platform/dos_file.h"

#include "platform/dos_path.h"
#include "platform/pending_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace oriel {

namespace {

std::string Resolve(std::string_view path) {
    std::string native = NativePath(path);
    if (native.empty())
        throw EInOutError("Invalid drive in " + std::string(path), EInOutError::InvalidDrive);
    return native;
}

// An errno with no counterpart here gives 0; Open passes the errno along as well, so the cause is
// not lost.
int DosCode(int error) {
    switch (error) {
    case ENOENT:
        return 2;
    case ENOTDIR:
        return 3;
    case EACCES:
    case EPERM:
    case EISDIR:
        return 5;
    default:
        return 0;
    }
}

// A pipe or a device is read by no one here: it would block or never end.
std::FILE* Open(const std::string& native, const char* mode, std::string_view shown) {
    struct stat info {};
    // Checked beforehand because fopen can open a directory for reading and only the reads would
    // then fail. When stat fails the code goes on: for writing the file may simply not exist yet,
    // and otherwise fopen reports the reason.
    if (::stat(native.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            throw EInOutError("Cannot open " + std::string(shown) + ": it is a directory", 5,
                              EISDIR);
        if (mode[0] == 'r' && !S_ISREG(info.st_mode))
            throw EInOutError("Cannot open " + std::string(shown) + ": it is not a regular file",
                              5);
    }
    std::FILE* file = std::fopen(native.c_str(), mode);
    if (!file) {
        // Saved at once, since building the message may change errno.
        const int error = errno;
        throw EInOutError("Cannot open " + std::string(shown) + ": " + std::strerror(error),
                          DosCode(error), error);
    }
    return file;
}

// Buffered data may reach the file only here, so a full disk can first show now. The file is
// closed even after a failed flush, and the pointer is cleared before raising, so the destructor
// does not close it again. A second call finds null and does nothing.
void CloseChecked(std::FILE*& file, const std::string& native) {
    if (!file)
        return;
    const bool failed = std::ferror(file) || std::fflush(file) != 0;
    const bool closeFailed = std::fclose(file) != 0;
    file = nullptr;
    if (failed || closeFailed)
        throw EInOutError("Cannot write " + native, 29);
}

} // namespace

// Open uses native_, so native_ must be declared before file_ in the class: members are
// initialized in the order of declaration.
BinaryFile::BinaryFile(std::string_view path, Mode mode)
    : native_(Resolve(path)), file_(Open(native_, mode == Mode::Read ? "rb" : "wb", path)) {}

BinaryFile::~BinaryFile() {
    // Errors are dropped here, as a destructor should not throw; a writer that must know calls
    // Close first.
    if (file_)
        std::fclose(file_);
}

void BinaryFile::SetBufferSize(std::size_t size) {
    // Must come before the first read or write, as setvbuf demands. The stream uses this memory
    // until it is closed, so the object has to own it that long.
    buffer_ = std::make_unique<char[]>(size);
    std::setvbuf(file_, buffer_.get(), _IOFBF, size);
}

std::size_t BinaryFile::Read(void* buffer, std::size_t size) {
    // Fewer bytes than asked for are no error at the end of the file; callers see the end by the
    // count, 0 when nothing is left.
    const std::size_t n = std::fread(buffer, 1, size, file_);
    if (n < size && std::ferror(file_))
        throw EInOutError("Cannot read " + native_, 30);
    return n;
}

void BinaryFile::Write(const void* buffer, std::size_t size) {
    if (size && std::fwrite(buffer, 1, size, file_) != size)
        throw EInOutError("Cannot write " + native_, 29);
}

void BinaryFile::Fill(unsigned char value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (std::fputc(value, file_) == EOF)
            throw EInOutError("Cannot write " + native_, 29);
}

std::int64_t BinaryFile::Position() {
    return std::ftell(file_);
}

// Asks the file itself, so bytes written but still in the stream's buffer are not counted until
// Flush.
std::uint64_t BinaryFile::Size() const {
    struct stat info {};
    if (::fstat(::fileno(file_), &info) != 0)
        throw EInOutError("Cannot read " + native_, 30);
    return static_cast<std::uint64_t>(info.st_size);
}

void BinaryFile::Seek(std::int64_t position) {
    if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0)
        throw EInOutError("Cannot seek in " + native_, 25);
}

void BinaryFile::Flush() {
    if (std::fflush(file_) != 0)
        throw EInOutError("Cannot write " + native_, 29);
}

void BinaryFile::Close() {
    CloseChecked(file_, native_);
}

TextReader::TextReader(std::string_view path)
    : native_(Resolve(path)), file_(Open(native_, "rb", path)) {}

TextReader::~TextReader() {
    if (file_)
        std::fclose(file_);
}

namespace {
constexpr std::size_t TextReadBufferSize = 1 << 16;
} // namespace

// Overwrites the whole buffer, so it may run only when at_ has reached end_. The unread bytes are
// those from at_ up to end_; the buffer is made at the first reading.
bool TextReader::Refill() {
    if (!buffer_)
        buffer_ = std::make_unique<char[]>(TextReadBufferSize);
    at_ = 0;
    end_ = ReadBytes(buffer_.get(), TextReadBufferSize);
    return end_ > 0;
}

std::size_t TextReader::ReadBytes(char* into, std::size_t room) {
    return std::fread(into, 1, room, file_);
}

bool TextReader::Eof() {
    return !Fill();
}

namespace {
// The length of the text before the first CR or LF; all of it when there is none.
std::size_t LineLength(const char* text, std::size_t size) {
    const void* const lineFeed = std::memchr(text, '\n', size);
    const std::size_t beforeLineFeed =
        lineFeed ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - text) : size;
    // Searched only up to the line feed, so a CR in a later line does not matter: in "ab\r\ncd"
    // the LF is at 3 and the CR at 2, which gives the length 2.
    const void* const carriageReturn = std::memchr(text, '\r', beforeLineFeed);
    return carriageReturn
               ? static_cast<std::size_t>(static_cast<const char*>(carriageReturn) - text)
               : beforeLineFeed;
}
} // namespace

// False means that nothing was left to read; an empty line gives true with an empty string. A line
// may run over several buffers and is gathered piece by piece.
bool TextReader::ReadLine(ShortString& line) {
    lastLineCut_ = false;
    line.SetLength(0);
    if (!Fill())
        return false;
    do {
        // The rest of the line in the buffer, up to its end of line.
        const char* const from = buffer_.get() + at_;
        const std::size_t available = end_ - at_;
        const std::size_t n = LineLength(from, available);
        // The room left shrinks with each piece. Of a line of 300 bytes the first 255 are kept and
        // lastLineCut_ is set; at_ still moves past the other 45, so the next call starts at the
        // next line.
        const std::size_t kept = std::min<std::size_t>(n, ShortString::MaxLength - line.Length());
        lastLineCut_ = lastLineCut_ || kept < n;
        line += std::string_view(from, kept);
        at_ += n;
        if (n < available) {
            // LF, CR LF or a lone CR; the LF of a CR LF may begin the next buffer.
            if (buffer_[at_++] == '\r' && (at_ < end_ || Fill()) && buffer_[at_] == '\n')
                ++at_;
            break;
        }
    } while (Fill());
    // Also reached when the file ends without an end of line, so such a last line is not lost.
    return true;
}

TextWriter::TextWriter(std::string_view path)
    : native_(Resolve(path)), file_(Open(native_, "wb", path)) {}

TextWriter::~TextWriter() {
    if (file_)
        std::fclose(file_);
}

void TextWriter::Write(std::string_view text) {
    // The unlocked form skips the stream's lock on each call, so a writer must not be used by two
    // threads at once.
    if (!text.empty() && fwrite_unlocked(text.data(), 1, text.size(), file_) != text.size())
        throw EInOutError("Cannot write " + native_, 29);
}

void TextWriter::WriteLine(std::string_view line) {
    Write(line);
    Write("\r\n");
}

void TextWriter::Close() {
    CloseChecked(file_, native_);
}

void ReplaceFileAtomically(std::string_view path, std::string_view content) {
    PendingFile file(path);
    file.Write(content);
    // Comes last, so a Write that throws never gets as far as the commit.
    file.Commit();
}

std::string ReadWholeFile(std::string_view path) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    // One read at the size the file has, then on in pieces should it have grown since.
    std::string content(file.Size(), '\0');
    // Cuts the string to what was read, should the file have become shorter since its size was
    // taken.
    content.resize(file.Read(content.data(), content.size()));
    char buffer[65536];
    while (const std::size_t n = file.Read(buffer, sizeof buffer))
        content.append(buffer, n);
    return content;
}

} // namespace oriel
