// Reads the definition file into its export table in a thread of its own, started as soon as
// the file is open, so that the reading overlaps the header pass instead of following it; the
// implementation pass takes the table when it begins.
#pragma once

#include "header_converter/export_table.h"
#include "platform/dos_file.h"
#include "platform/short_string.h"

#include <atomic>
#include <exception>
#include <memory>
#include <thread>

namespace oriel {

class ExportTableLoader {
public:
    // Starts reading the definition file, opened from definitionPath.
    ExportTableLoader(std::unique_ptr<TextReader> definition, ShortString definitionPath);
    // Stops the reading and waits for the thread.
    ~ExportTableLoader();
    ExportTableLoader(const ExportTableLoader&) = delete;
    ExportTableLoader& operator=(const ExportTableLoader&) = delete;

    // Waits for the table, once; raises what reading it raised.
    std::unique_ptr<ExportTable> Take();
    // The reading ends at its next line (the table is no longer wanted); from any thread.
    void Stop() { stopped_ = true; }

private:
    void Read(std::unique_ptr<TextReader> definition, ShortString definitionPath);

    std::atomic<bool> stopped_{false};
    std::unique_ptr<ExportTable> table_;
    std::exception_ptr failure_;
    std::thread thread_;
};

} // namespace oriel
