/*
 * Converts a set of form files, each to the other format, on several threads, while the calling
 * thread prints outcomes in path order. The work runs in four steps: names become a list of items,
 * each item gets a target or a reason to stay out, workers convert them, and the totals are
 * printed. Items are indexed by position throughout, so the list must not change once planning
 * starts. Workers claim items through an atomic counter and hand them back through flags under a
 * mutex. The calling thread alone writes messages and keeps the totals.
 */
#include "formconv_batch.h"

#include "form_file/form_file_set.h"
#include "formconv_warnings.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/exceptions.h"
#include "platform/pending_file.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace oriel {

namespace {

constexpr int Failed = 1;
constexpr std::size_t SniffedBytes = 16; // enough to tell a 32-bit resource file
// A run shows its progress once it has taken this long, and redraws it at most this often.
constexpr auto ProgressAfter = std::chrono::seconds(1);
// Also the timeout of the wait in ReportInOrder, so the count can be drawn while one long
// conversion holds up the rest.
constexpr auto ProgressEvery = std::chrono::milliseconds(100);

enum class Action { Convert, Skip, Fail };

// One form file of the run, from its plan to its outcome.
struct Item {
    std::string source; // as paths are shown
    // Stays empty for a skipped file, and equals source when converting in place.
    std::string target;
    Action action = Action::Convert;
    std::string reason;           // why it failed
    FormRoundTrip back{true, {}}; // how a form file's text converts back
};

// The first bytes of a file, which tell its format.
std::string Sniffed(const std::string& path) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    std::string bytes(SniffedBytes, '\0');
    // A file shorter than 16 bytes gives a shorter string, without the zero padding.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
}

// Folds ASCII letters only; other bytes stay as they are.
std::string FoldedCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

const char* FormatName(FormFormat format) {
    return format == FormFormat::Binary ? "a binary form file" : "form text";
}

// Good for one run: neither next_ nor the totals are ever reset.
class FormBatch {
public:
    explicit FormBatch(const FormBatchOptions& options) : options_(options) {}

    // The result is 1 when any name, list file or item failed; skipped files and round-trip
    // warnings leave it 0.
    int Run() {
        Collect();
        Plan();
        Convert();
        Summarize();
        return failed_ > 0 ? Failed : 0;
    }

private:
    // The names of the command line and its list files, then the files they give.
    void Collect() {
        std::vector<std::string> names;
        for (const std::string& name : options_.names) {
            if (!name.starts_with('@')) {
                names.push_back(name);
                continue;
            }
            try {
                // Listed names are taken as they stand, so a listed name starting with @ is not
                // opened here as another list.
                for (std::string& listed : ReadFormListFile(name.substr(1)))
                    names.push_back(std::move(listed));
            } catch (const Exception& e) {
                // An unreadable list file counts as a failure, but the remaining names are still
                // converted.
                Problem(name.substr(1), e.what());
            }
        }
        FormFileSet set = CollectFormFiles(names, options_.subdirectories);
        for (const FormFileProblem& problem : set.problems)
            Problem(problem.name, problem.reason);
        for (std::string& file : set.files)
            items_.push_back({std::move(file), {}, Action::Convert, {}, {true, {}}});
    }
    void Problem(const std::string& name, const std::string& reason) {
        ++failed_;
        Report(name, reason);
    }

    // Each file's direction from its first bytes, its target, and the files that cannot be
    // converted without spoiling another: an output that is the file itself, an output that
    // is another file of the run, an output two files would write.
    void Plan() {
        // Device and inode identify a file whatever path leads to it; the value is its index in
        // items_.
        std::map<std::pair<dev_t, ino_t>, std::size_t> sources;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            try {
                const FormFormat format = FormFormatOf(Sniffed(item.source));
                const FormFormat to = OtherFormFormat(format);
                if (options_.onlyTo && *options_.onlyTo != to) {
                    item.action = Action::Skip;
                    // Leaves before the file is entered in sources, so another item may write over
                    // a skipped file. With only binary output wanted, a text file can replace the
                    // binary file that was skipped.
                    continue;
                }
                item.target = options_.inPlace ? item.source : ConvertedFormName(item.source, to);
                if (!options_.inPlace && SameFile(item.source, item.target))
                    Refuse(item, "holds " + std::string(FormatName(format)) +
                                     " already; its output " + item.target +
                                     " would be the file itself (-i converts in place)");
            } catch (const Exception& e) {
                Refuse(item, e.what());
            }
            struct stat info {};
            if (::stat(NativePath(item.source).c_str(), &info) == 0)
                sources[{info.st_dev, info.st_ino}] = i;
        }
        // In place, each output is its own source, so the checks between items below do not apply.
        if (options_.inPlace)
            return;
        // Taken before the loop below refuses anything. If two files are each other's target, the
        // first is refused, yet still counts as converting when the second is checked, so both are
        // refused whatever their order.
        std::vector<bool> converting;
        for (const Item& item : items_)
            converting.push_back(item.action == Action::Convert);
        std::map<std::string, std::size_t> targets;
        for (Item& item : items_) {
            if (item.action != Action::Convert)
                continue;
            const std::string native = NativePath(item.target);
            struct stat info {};
            // A target that does not exist yet cannot be one of the sources, so only the name
            // check below concerns it.
            if (::stat(native.c_str(), &info) == 0) {
                const auto other = sources.find({info.st_dev, info.st_ino});
                if (other != sources.end() && converting[other->second]) {
                    Refuse(item,
                           "its output " + item.target +
                               " is converted in this run too (-b or -t chooses the direction)");
                    continue;
                }
            }
            // Targets differing only in ASCII case count as one: A.DFM and a.dfm collide. The
            // earlier item keeps the target and the later one is refused.
            const auto [first, added] =
                targets.try_emplace(FoldedCase(native), &item - items_.data());
            if (!added)
                Refuse(item, "its output " + item.target + " is the output of " +
                                 items_[first->second].source + " too");
        }
    }
    FormContainer Format() const { return options_.format.value_or(FormContainer::Resource16); }

    static void Refuse(Item& item, std::string reason) {
        item.action = Action::Fail;
        item.reason = std::move(reason);
    }

    // The conversions on the worker threads; this thread reports each item in path order as
    // soon as it and those before it are done.
    void Convert() {
        done_.assign(items_.size(), false);
        // hardware_concurrency may return 0 when the count is unknown.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        // No more threads than items: with 3 files, 8 cores and no job count given, 3 threads
        // start. An empty run still starts one, which ends at once.
        const std::size_t jobs = std::min<std::size_t>(options_.jobs ? options_.jobs : cores,
                                                       std::max<std::size_t>(items_.size(), 1));
        std::vector<std::thread> workers;
        for (std::size_t j = 0; j < jobs; ++j)
            workers.emplace_back([this] { Work(); });
        ReportInOrder();
        for (std::thread& worker : workers)
            worker.join();
    }

    void Work() {
        for (;;) {
            // The atomic increment gives each index to one worker only, so items need no lock
            // while they are converted.
            const std::size_t i = next_++;
            if (i >= items_.size())
                return;
            Item& item = items_[i];
            if (item.action == Action::Convert) {
                try {
                    ConvertItem(item);
                } catch (const std::exception& e) {
                    // An exception leaving a thread's function would end the whole program, so it
                    // becomes this item's failure.
                    Refuse(item, e.what());
                }
            }
            {
                const std::lock_guard guard(lock_);
                // Setting the flag under the lock also makes the worker's changes to the item
                // visible to the reporting thread; the worker must not touch the item afterwards.
                done_[i] = true;
            }
            changed_.notify_one();
        }
    }

    // A form file's text is held whole, to be converted back and compared with it; form text
    // goes to its form file as it is read.
    void ConvertItem(Item& item) const {
        // Read whole before anything is written, which lets the target be the source itself.
        const std::string source = ReadWholeFile(item.source);
        if (FormFormatOf(source) == FormFormat::Binary) {
            const std::string text = ConvertForm(source);
            // Runs before the target is replaced, so an exception here leaves it untouched. A mere
            // difference does not stop the write; it is reported later as a warning.
            item.back = CheckConvertsBack(text, source, Format());
            if (!options_.dryRun)
                ReplaceFileAtomically(item.target, text);
        } else if (options_.dryRun) {
            // The result is dropped; the conversion runs so that a dry run still finds its errors.
            ConvertForm(source, Format());
        } else {
            PendingFile file(item.target);
            FormOutput output(file);
            ConvertForm(source, output, Format());
            // Must precede Commit, so that everything converted has reached the file.
            output.Flush();
            file.Commit();
        }
    }

    void ReportInOrder() {
        const auto start = std::chrono::steady_clock::now();
        const bool progress = !options_.quiet && ::isatty(STDERR_FILENO);
        std::size_t reported = 0;
        std::unique_lock guard(lock_);
        while (reported < items_.size()) {
            changed_.wait_for(guard, ProgressEvery, [&] { return done_[reported]; });
            // If items finish in the order 2, 0, 1, nothing is printed after 2, item 0 after 0,
            // then items 1 and 2 together.
            while (reported < items_.size() && done_[reported]) {
                // Released while printing, so a slow terminal does not hold up workers marking
                // their items done.
                guard.unlock();
                Outcome(items_[reported]);
                guard.lock();
                ++reported;
            }
            if (progress && std::chrono::steady_clock::now() - start >= ProgressAfter)
                ShowProgress(reported);
        }
        guard.unlock();
        ClearProgress();
    }

    void Outcome(const Item& item) {
        switch (item.action) {
        case Action::Convert:
            ++converted_;
            if (!item.back.same)
                Report(item.source, formconv::RoundTripWarning(item.back, Format()));
            if (options_.dryRun && !options_.quiet)
                Say(item.source + " -> " + item.target + "\n");
            break;
        case Action::Skip:
            ++skipped_;
            break;
        case Action::Fail:
            ++failed_;
            Report(item.source, item.reason);
            break;
        }
    }

    void Report(const std::string& file, const std::string& reason) {
        ClearProgress();
        std::fprintf(stderr, "formconv: %s: %s\n", file.c_str(), reason.c_str());
    }
    void Say(const std::string& line) {
        ClearProgress();
        std::fputs(line.c_str(), stdout);
    }

    void ShowProgress(std::size_t reported) {
        // Pushes out buffered result lines first, so they do not land in the middle of the
        // progress line.
        std::fflush(stdout);
        std::fprintf(stderr, "\rformconv: %zu of %zu files", reported, items_.size());
        std::fflush(stderr);
        progressShown_ = true;
    }
    void ClearProgress() {
        if (!progressShown_)
            return;
        // Returns to the first column and erases to the end of the line.
        std::fputs("\r\033[K", stderr);
        progressShown_ = false;
    }

    void Summarize() {
        if (options_.quiet)
            return;
        std::printf("%zu %s, %zu failed, %zu skipped\n", converted_,
                    options_.dryRun ? "to convert" : "converted", failed_, skipped_);
    }

    // A reference, so the caller's options must outlive the batch.
    const FormBatchOptions& options_;
    std::vector<Item> items_;
    std::atomic<std::size_t> next_{0};
    std::mutex lock_;
    std::condition_variable changed_;
    // vector<bool> packs its flags into shared words, so even writes to different items need the
    // lock.
    std::vector<bool> done_; // guarded by lock_
    bool progressShown_ = false;
    std::size_t converted_ = 0;
    std::size_t failed_ = 0;
    std::size_t skipped_ = 0;
};

} // namespace

int RunFormBatch(const FormBatchOptions& options) {
    return FormBatch(options).Run();
}

} // namespace oriel
