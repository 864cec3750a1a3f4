/*
 * Builds a FormBatchOptions from the command line, or one message saying why it cannot be used.
 * ParseFormBatchCommandLine takes the arguments one at a time from the reader; ApplyOption stores
 * an option and returns an empty string, or returns the reason it is refused, and the first reason
 * ends the parse. Nothing is printed here: the caller gets the message in usageError.
 */
#include "formconv_batch_options.h"

#include "formconv_options.h"
#include "formconv_warnings.h"
#include "platform/argument_reader.h"

#include <charconv>
#include <string_view>

namespace oriel {

namespace {

constexpr unsigned MaxJobs = 1024;

// N of -j N: a whole number from 1 to MaxJobs.
std::optional<unsigned> JobCount(std::string_view text) {
    unsigned count = 0;
    // from_chars skips no blanks, takes no sign for an unsigned and stops at the first other
    // character, so end is compared too: "8x" gives 8 but is refused. "0" and "1025" fail the
    // range, and an empty text or a number too big for unsigned sets error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1 || count > MaxJobs)
        return std::nullopt;
    return count;
}

// The option's meaning in options; why it cannot be used, or nothing.
std::string ApplyOption(const Argument& argument, FormBatchOptions& options) {
    switch (argument.option->id) {
    case formconv::Format: {
        const std::optional<FormContainer> format = FormContainerNamed(argument.value);
        if (!format)
            return formconv::UnknownFormat(argument.value);
        options.format = format;
        break;
    }
    case formconv::OnlyTo: {
        // -t and -b share one row and one id, so only the spelling tells them apart.
        const FormFormat to = argument.spelling == "-b" ? FormFormat::Binary : FormFormat::Text;
        // Repeating the same letter is accepted; only the opposite one is refused.
        if (options.onlyTo && *options.onlyTo != to)
            return "-b and -t cannot be used together";
        options.onlyTo = to;
        break;
    }
    case formconv::InPlace:
        options.inPlace = true;
        break;
    case formconv::Subdirectories:
        options.subdirectories = true;
        break;
    case formconv::Jobs: {
        const std::optional<unsigned> jobs = JobCount(argument.value);
        if (!jobs)
            return "-j needs a number of jobs from 1 to " + std::to_string(MaxJobs) + ", not " +
                   std::string(argument.value);
        // A later -j replaces an earlier one. JobCount never gives 0, so 0 keeps its meaning of
        // one job per core.
        options.jobs = *jobs;
        break;
    }
    case formconv::DryRun:
        options.dryRun = true;
        break;
    case formconv::Quiet:
        options.quiet = true;
        break;
    default: // --help and --version stand alone, not among PATHs
        return ArgumentReader::Unknown(argument.word);
    }
    return {};
}

} // namespace

FormBatchCommandLine ParseFormBatchCommandLine(int argc, char** argv) {
    FormBatchCommandLine line;
    ArgumentReader reader(formconv::Options, argc, argv);
    while (const std::optional<Argument> argument = reader.Next()) {
        if (argument->option)
            line.usageError = ApplyOption(*argument, line.options);
        else if (argument->spelling == "-") // after --: still no standard input
            line.usageError = ArgumentReader::Unknown("-");
        else
            line.options.names.emplace_back(argument->spelling);
        if (!line.usageError.empty())
            return line;
    }
    // Next gives nothing both at the end and on a fault of the reader's own, so its error is
    // fetched first and wins over the missing PATH.
    line.usageError = reader.Error();
    if (line.usageError.empty() && line.options.names.empty())
        line.usageError = "no PATH given";
    return line;
}

} // namespace oriel
