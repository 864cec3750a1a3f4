// The header pass, then the implementation pass, in a thread of their own. A failure of the
// header pass is sent down the pipe; one of the implementation pass is raised by
// FinishImplementation. When the object goes, the thread is told to stop wherever it waits,
// and joined.
#pragma once

#include "header_converter/conversion_state.h"
#include "header_converter/text_pipe.h"
#include "platform/dos_file.h"
#include "platform/short_string.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace oriel {

class ExportTable;
class ExportTableLoader;
class ImplementationTexts;

class BackgroundPasses {
public:
    struct Files {
        std::unique_ptr<TextReader> header;
        TextWriter& intermediateWriter;
        ShortString intermediatePath;
        TextWriter& sectionWriter;
    };
    // What the implementation pass needs.
    struct Implementation {
        bool explicitUnit = false;
        ShortString dllBase;
        // The definition file, opened, and its path; none for an explicit unit or when it
        // could not be opened. Its table is read in a thread of its own from the start on.
        std::unique_ptr<TextReader> definition;
        ShortString definitionPath;
        ImplementationTexts* kept = nullptr;
    };

    // Starts the header pass; cutLines, when given, receives the header's cut lines.
    BackgroundPasses(Files files, TextPipe& pipe, std::vector<int>* cutLines);
    ~BackgroundPasses();
    BackgroundPasses(const BackgroundPasses&) = delete;
    BackgroundPasses& operator=(const BackgroundPasses&) = delete;

    // Starts reading the definition file and lets the implementation pass begin once the
    // header pass is done.
    void StartImplementation(Implementation implementation);
    // Waits for the implementation pass to end and raises its failure. The section file is
    // then written and closed.
    void FinishImplementation();
    // The routines of the implementation section that the definition file lists in another
    // letter case only, so that they are bound by name; in section order.
    const std::vector<ShortString>& BoundByName() const { return boundByName_; }

private:
    void Run();
    bool RunHeaderPass();
    // Waits until started; false when told to stop instead.
    bool WaitForStart();
    void RunImplementationPass();

    Files files_;
    TextPipe& pipe_;
    std::vector<int>* cutLines_;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false;
    bool stopped_ = false;
    Implementation implementation_;
    std::unique_ptr<ExportTableLoader> exportsLoader_;
    std::unique_ptr<ExportTable> exports_;

    std::exception_ptr failure_;
    std::vector<ShortString> boundByName_;
    std::thread thread_;
};

} // namespace oriel
