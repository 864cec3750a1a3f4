/*
 * A worker thread builds the export table while its owner goes on; the outcome, table or
 * exception, is left in members that Take reads only after joining the thread. The stop flag is
 * looked at between lines and makes the line source report its end early.
 */
#include "header_converter/export_table_loader.h"

#include "header_converter/text_streams.h"

#include <sys/stat.h>

namespace oriel {

namespace {

// A file's lines until the loader is stopped.
class LinesUntilStopped : public LineSource {
public:
    LinesUntilStopped(TextReader& reader, const std::atomic<bool>& stopped)
        : lines_(reader), stopped_(stopped) {}
    bool Eof() override { return stopped_ || lines_.Eof(); }

protected:
    bool ReadNextLine(ShortString& line) override { return !stopped_ && lines_.ReadLine(line); }

private:
    FileLineSource lines_;
    const std::atomic<bool>& stopped_;
};

} // namespace

// thread_ is the last member, so the flag, the table and the failure exist before the thread can
// touch them.
ExportTableLoader::ExportTableLoader(std::unique_ptr<TextReader> definition,
                                     ShortString definitionPath)
    : thread_([this, file = std::move(definition), path = std::move(definitionPath)]() mutable {
          Read(std::move(file), std::move(path));
      }) {}

ExportTableLoader::~ExportTableLoader() {
    Stop();
    if (thread_.joinable())
        thread_.join();
}

void ExportTableLoader::Read(std::unique_ptr<TextReader> definition, ShortString definitionPath) {
    try {
        struct stat info {};
        const std::uint64_t bytes =
            ::stat(definition->NativeName().c_str(), &info) == 0 ? info.st_size : 0;
        LinesUntilStopped lines(*definition, stopped_);
        table_ = std::make_unique<ExportTable>(lines, std::move(definitionPath), bytes);
    } catch (...) {
        // An exception leaving the thread would end the process, so it is kept for Take to raise
        // again.
        failure_ = std::current_exception();
    }
}

std::unique_ptr<ExportTable> ExportTableLoader::Take() {
    thread_.join();
    if (failure_)
        std::rethrow_exception(failure_);
    return std::move(table_);
}

} // namespace oriel
