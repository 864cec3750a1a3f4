/*
 * One thread converts the header into the intermediate file, which it also sends down a pipe, and
 * then turns that file into the implementation section. Between the two it waits until
 * StartImplementation has supplied the second pass's inputs. The mutex guards that handover and
 * the stop flag, while the results and failure_ are to be read only after FinishImplementation has
 * joined the thread.
 */
#include "header_converter/background_passes.h"

#include "header_converter/export_table.h"
#include "header_converter/export_table_loader.h"
#include "header_converter/header_pass.h"
#include "header_converter/implementation_pass.h"
#include "header_converter/implementation_texts.h"
#include "header_converter/prototype_translator.h"
#include "header_converter/text_streams.h"
#include "platform/dos_path.h"

namespace oriel {

// The thread starts inside the initializer list and uses the other members at once. It must
// therefore stay the last member declared, so that they are all constructed before it.
BackgroundPasses::BackgroundPasses(Files files, TextPipe& pipe, std::vector<int>* cutLines)
    : files_(std::move(files)), pipe_(pipe), cutLines_(cutLines), thread_([this] { Run(); }) {}

BackgroundPasses::~BackgroundPasses() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so that WaitForStart cannot miss it between testing the flags and
        // going to sleep.
        stopped_ = true;
        changed_.notify_all();
    }
    // The flag only reaches a thread waiting for the start; the pipe, the loader and the kept
    // texts each have to be told separately, or the join could hang.
    pipe_.StopReading();
    if (exportsLoader_)
        exportsLoader_->Stop();
    if (implementation_.kept)
        implementation_.kept->Abandon();
    if (thread_.joinable())
        thread_.join();
}

void BackgroundPasses::StartImplementation(Implementation implementation) {
    const std::lock_guard lock(mutex_);
    implementation_ = std::move(implementation);
    // The loader is created before started_ is set, under the same lock, so the thread sees it
    // complete once its wait ends.
    if (implementation_.definition)
        exportsLoader_ = std::make_unique<ExportTableLoader>(std::move(implementation_.definition),
                                                             implementation_.definitionPath);
    started_ = true;
    changed_.notify_all();
}

void BackgroundPasses::FinishImplementation() {
    // Needs an earlier StartImplementation, as the thread otherwise goes on waiting after a good
    // header pass. The join also makes failure_ readable without the lock.
    thread_.join();
    if (failure_)
        std::rethrow_exception(failure_);
}

void BackgroundPasses::Run() {
    if (RunHeaderPass() && WaitForStart())
        RunImplementationPass();
}

bool BackgroundPasses::RunHeaderPass() {
    try {
        FileTextSink intermediate(files_.intermediateWriter, &pipe_);
        FileLineSource headerLines(*files_.header, cutLines_);
        ConversionState state;
        HeaderPass(intermediate, state).Run(headerLines);
        files_.header.reset();
        // Flushed and closed before success is reported, since the implementation pass opens this
        // file again by its path.
        intermediate.Flush();
        files_.intermediateWriter.Close();
        pipe_.Finish();
        return true;
    } catch (const PipeStopped&) {
        // The interface pass has given up; so does this one.
    } catch (...) {
        pipe_.Finish(std::current_exception());
    }
    return false;
}

bool BackgroundPasses::WaitForStart() {
    std::unique_lock lock(mutex_);
    // Testing the flags covers a start or stop signalled before the wait began; a stop wins when
    // both are set.
    changed_.wait(lock, [&] { return started_ || stopped_; });
    return !stopped_;
}

void BackgroundPasses::RunImplementationPass() {
    try {
        {
            // The inner block ends the reader's life before the file is deleted below, as some
            // systems refuse to delete an open file.
            TextReader reader(files_.intermediatePath.View());
            FileLineSource intermediate(reader);
            FileTextSink section(files_.sectionWriter);
            ConversionState state;
            if (exportsLoader_)
                exports_ = exportsLoader_->Take();
            else
                state.DefAvailable = false;
            PrototypeTranslator prototypes(
                PrototypeTarget{section, implementation_.explicitUnit, implementation_.dllBase,
                                exports_.get(), nullptr, &boundByName_, implementation_.kept},
                state);
            ImplementationPass(intermediate, section, implementation_.explicitUnit, prototypes)
                .Run();
            section.Flush();
            files_.sectionWriter.Close();
        }
        // This pass is the last to read the intermediate file and the kept texts: their
        // removal is done here, beside the interface pass.
        DeleteFile(files_.intermediatePath.View());
        if (implementation_.kept)
            implementation_.kept->Discard();
    } catch (const PipeStopped&) {
        // The conversion has given up.
    } catch (...) {
        failure_ = std::current_exception();
    }
}

} // namespace oriel
