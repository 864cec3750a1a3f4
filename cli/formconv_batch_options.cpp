/*
 * Reads argv once from left to right into the result's options, so values stored before a bad
 * argument stay in what is returned. The first argument that cannot be used ends the pass with its
 * reason in usageError, which a caller has to look at before the options. Grouped letters are
 * taken one at a time, and -j has its number checked by JobCount. A name such as @LISTFILE is
 * stored as written; nothing is opened here.
 */
#include "formconv_batch_options.h"

#include <charconv>
#include <string_view>

namespace oriel {

namespace {

constexpr unsigned MaxJobs = 1024;

// N of -j N: a whole number from 1 to MaxJobs.
std::optional<unsigned> JobCount(std::string_view text) {
    unsigned count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // from_chars accepts no leading space or sign here, gives an error for empty or overflowing
    // text, and stops at the first character that is no digit, so 8x fails by its end pointer. 0
    // is refused because jobs == 0 stands for one per core.
    if (error != std::errc() || end != text.data() + text.size() || count < 1 || count > MaxJobs)
        return std::nullopt;
    return count;
}

} // namespace

FormBatchCommandLine ParseFormBatchCommandLine(int argc, char** argv) {
    FormBatchCommandLine line;
    FormBatchOptions& options = line.options;
    const auto fail = [&](std::string reason) {
        line.usageError = std::move(reason);
        return line;
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || !argument.starts_with('-') || argument == "-") {
            if (argument == "-")
                return fail("unknown option -");
            options.names.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--dry-run") {
            options.dryRun = true;
            continue;
        }
        if (argument.starts_with("--"))
            return fail("unknown option " + std::string(argument));
        for (std::size_t at = 1; at < argument.size(); ++at) {
            const char letter = argument[at];
            if (letter == 'j') {
                // The rest of the group is the number, else the whole next argument: -sj4 sets
                // subdirectories and then takes 4, while -j 4 moves i past the 4.
                const bool attached = at + 1 < argument.size();
                if (!attached && i + 1 >= argc)
                    return fail("-j needs a number of jobs");
                const std::string_view count =
                    attached ? argument.substr(at + 1) : std::string_view(argv[++i]);
                const std::optional<unsigned> jobs = JobCount(count);
                if (!jobs)
                    return fail("-j needs a number of jobs from 1 to " + std::to_string(MaxJobs) +
                                ", not " + std::string(count));
                options.jobs = *jobs;
                break;
            }
            switch (letter) {
            case 'b':
            case 't': {
                const FormFormat to = letter == 'b' ? FormFormat::Binary : FormFormat::Text;
                // Repeating the same letter passes; only the opposite one is refused.
                if (options.onlyTo && *options.onlyTo != to)
                    return fail("-b and -t cannot be used together");
                options.onlyTo = to;
                break;
            }
            case 'i':
                options.inPlace = true;
                break;
            case 's':
                options.subdirectories = true;
                break;
            case 'q':
                options.quiet = true;
                break;
            default:
                return fail("unknown option " + std::string(argument));
            }
        }
    }
    if (options.names.empty())
        return fail("no PATH given");
    return line;
}

} // namespace oriel
