// formconv: form text to a binary form file, and a binary form file back to form text.
//
//   formconv FORM.TXT FORM.DFM   reads the form text and writes the binary form file
//   formconv --text FORM.DFM     prints the binary form file as form text
//   formconv [-b | -t] [-i] [-s] [-j N] [--dry-run] [-q] PATH... | @LISTFILE
//                                converts every form file named, each to the other format
//   formconv --format 16|32|stream ...
//                                any of them, writing and comparing with that binary form
#include "form_file/form_binary_reader.h"
#include "form_file/form_container.h"
#include "form_file/form_conversion.h"
#include "form_file/form_file_writer.h"
#include "form_file/form_text_reader.h"
#include "form_file/form_text_writer.h"
#include "formconv_batch.h"
#include "formconv_batch_options.h"
#include "formconv_options.h"
#include "formconv_text_spool.h"
#include "formconv_warnings.h"
#include "platform/dos_path.h"
#include "platform/exceptions.h"
#include "platform/front_end.h"
#include "platform/mapped_file.h"
#include "platform/pending_file.h"
#include "platform/signal_cleanup.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int Failed = 1;

constexpr const char* Program = "formconv";

// How much more of the text read back lets its pages go.
constexpr std::size_t ReleaseStep = 1 << 20;

// Why the command line cannot be used: the first argument that does not fit.
std::string UsageError(int argc, char** argv) {
    for (int i = 1; i < argc && i < 3; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("-") && !(i == 1 && argument == "--text"))
            return std::string(i == 1 ? "unknown option " : "a file name cannot start with -: ") +
                   argv[i];
    }
    if (argc > 3)
        return std::string("one argument too many: ") + argv[3];
    return argc == 2 && std::string_view(argv[1]) == "--text" ? "--text needs a form file"
                                                              : "two arguments needed";
}

void TextToBinary(std::string_view textPath, std::string_view formPath,
                  oriel::FormContainer format) {
    // Whatever its spelling (case, separators, a link), the target must not be the source.
    if (oriel::SameFile(textPath, formPath))
        throw oriel::EInOutError("the target file " + std::string(formPath) +
                                 " is the source file");
    const oriel::MappedFile text(textPath);
    oriel::PendingFile file(formPath);
    oriel::FormOutput output(file);
    const std::unique_ptr<oriel::FormRecordSink> writer = oriel::FormBinaryWriter(output, format);
    oriel::ReadFormText(text.Bytes(), *writer, oriel::GenerationOf(format));
    output.Flush();
    file.Commit();
}

// The text is printed only once the whole form has been read, and said to convert back to
// other bytes, or not at all, with the format when it does. Neither the text nor the form
// converted back is held in memory: the text waits in a temporary file, and the pages of the
// form file and of the text are given back once the check has passed them.
void BinaryToText(std::string_view formPath, oriel::FormContainer format) {
    const oriel::MappedFile form(formPath);
    oriel::formconv::TextSpool spool;
    {
        oriel::FormOutput output(spool);
        const std::optional<oriel::FormContainer> container = oriel::FormContainerOf(form.Bytes());
        oriel::FormTextWriter writer(
            output, oriel::GenerationOf(container.value_or(oriel::FormContainer::Resource16)));
        oriel::ReadFormFile(form.Bytes(), writer);
        output.Flush();
    }
    form.Release(form.Bytes().size());
    const std::string_view text = spool.Text();
    const oriel::FormRoundTripProgress progress = {
        [text, released = std::size_t{0}](std::size_t read) mutable {
            if (read - released >= ReleaseStep) // a call for each property would cost more
                oriel::ReleaseMappedPages(text, released = read);
        },
        [&form](std::uint64_t compared) { form.Release(static_cast<std::size_t>(compared)); }};
    const oriel::FormRoundTrip back =
        oriel::CheckConvertsBack(text, form.Bytes(), format, progress);
    spool.CopyTo(stdout);
    if (!back.same)
        oriel::ReportFileError(Program, formPath, oriel::formconv::RoundTripWarning(back, format));
}

// A leading "--format F" taken off the command line; the usage error when F is no format.
struct LeadingFormat {
    oriel::FormContainer format = oriel::FormContainer::Resource16;
    std::vector<char*> arguments; // the program's name and the arguments after it
    std::string usageError;
};

LeadingFormat TakeLeadingFormat(int argc, char** argv) {
    LeadingFormat taken;
    taken.arguments.assign(argv, argv + argc);
    if (argc < 2 || std::string_view(argv[1]) != "--format")
        return taken;
    if (argc < 3) {
        taken.usageError = "--format needs 16, 32 or stream";
        return taken;
    }
    const std::optional<oriel::FormContainer> format = oriel::FormContainerNamed(argv[2]);
    if (!format)
        taken.usageError = oriel::formconv::UnknownFormat(argv[2]);
    taken.format = format.value_or(oriel::FormContainer::Resource16);
    taken.arguments.erase(taken.arguments.begin() + 1, taken.arguments.begin() + 3);
    return taken;
}

} // namespace

int main(int commandArgc, char** commandArgv) {
    // A write beyond the file-size limit fails with "File too large", reported as any other.
    oriel::RemoveTemporaryFilesOnSignals(oriel::FileSizeLimit::FailsTheWrite);
    LeadingFormat leading = TakeLeadingFormat(commandArgc, commandArgv);
    if (!leading.usageError.empty())
        return oriel::ReportUsageError(oriel::formconv::Options, leading.usageError);
    const int argc = static_cast<int>(leading.arguments.size());
    char** const argv = leading.arguments.data();
    const std::string_view first = argc > 1 ? argv[1] : "";
    const oriel::OptionRow* alone =
        argc == 2 ? oriel::FindOption(oriel::formconv::Options, first) : nullptr;
    if (alone && alone->id == oriel::formconv::Help)
        return oriel::PrintHelp(oriel::formconv::Options);
    if (alone && alone->id == oriel::formconv::Version)
        return oriel::PrintVersion(Program);
    const bool toText = argc == 3 && first == "--text";
    const bool toBinary =
        argc == 3 && !first.starts_with("-") && !std::string_view(argv[2]).starts_with("-");
    if (!toText && !toBinary && (argc < 2 || first == "--text"))
        return oriel::ReportUsageError(oriel::formconv::Options, UsageError(argc, argv));
    if (!toText && !toBinary) {
        oriel::FormBatchCommandLine batch = oriel::ParseFormBatchCommandLine(argc, argv);
        if (!batch.usageError.empty())
            return oriel::ReportUsageError(oriel::formconv::Options, batch.usageError);
        if (!batch.options.format)
            batch.options.format = leading.format;
        return oriel::RunFormBatch(batch.options);
    }

    const std::string_view input = toText ? argv[2] : argv[1];
    // The input is mapped: cut short while it is read, it ends formconv with SIGBUS.
    oriel::SetBusErrorLine(
        oriel::FileErrorLine(Program, input, "the file was cut short while it was read"));
    try {
        if (toText)
            BinaryToText(input, leading.format);
        else
            TextToBinary(input, argv[2], leading.format);
    } catch (const oriel::Exception& e) {
        oriel::ReportFileError(Program, input, e.what());
        return Failed;
    }
    return 0;
}
