// The routines of an implicit unit as the interface pass translated them, each up to its end
// (which differs between the sections) with its name and the intermediate lines its prototype
// took: a temporary file written in large pieces on one side and read in order on the other,
// while it is still being written.
#pragma once

#include "platform/dos_file.h"
#include "platform/short_string.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace oriel {

class ImplementationTexts {
public:
    // Creates the file at path; raises EInOutError when it cannot.
    explicit ImplementationTexts(const ShortString& path);

    // Writing side. The routine whose prototype began on line and read linesRead lines more;
    // the texts reach the file, and the reading side, in large pieces.
    void Add(int line, int linesRead, const ShortString& name, std::string_view text);
    // No more texts: the last piece is written and the reading side told.
    void FinishWriting();

    // Reading side. The name and text of the routine whose prototype began on line; false
    // when none was kept for it. Texts of earlier lines are passed over. Waits until the writing
    // side has written a text of this line or a later one, or has finished; raises PipeStopped when
    // the writing side gave up.
    bool Take(int line, int& linesRead, ShortString& name, std::string& text);

    // The reading side is done: once the writing side has finished, the file is closed and
    // removed here, so that the removal's cost falls on this side. Raises PipeStopped when
    // the writing side gave up.
    void Discard();

    // The writing side gives up: the reading side stops waiting.
    void Abandon();

private:
    // An entry is its head, the name's bytes and the text's. The head's fields are stored one
    // after the other in this order, each in its own size and the machine's byte order.
    struct EntryHead {
        std::int32_t line = 0;
        std::int32_t linesRead = 0;
        std::int32_t nameLength = 0;
        std::uint64_t length = 0;
    };
    static constexpr std::size_t EntryHeadSize = 3 * sizeof(std::int32_t) + sizeof(std::uint64_t);

    // Hands the texts added so far to the file and tells the reading side.
    void Publish();
    // Reads size bytes once they are written; false when the writing finished before them.
    bool ReadWritten(void* into, std::size_t size);
    // The next entry's head; false after the last one.
    bool ReadHead();

    const ShortString path_;

    // Writing side.
    std::unique_ptr<BinaryFile> writer_;
    std::string unpublished_;

    // Shared: how far the file is written, and whether it ever will be further.
    std::mutex mutex_;
    std::condition_variable written_;
    std::uint64_t published_ = 0;
    bool finished_ = false;
    bool abandoned_ = false;

    // Reading side.
    std::unique_ptr<BinaryFile> reader_;
    std::uint64_t read_ = 0;
    EntryHead head_;
    bool headRead_ = false;
};

} // namespace oriel
