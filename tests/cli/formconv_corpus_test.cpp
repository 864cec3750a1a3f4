// The forms of Lazarus's own sources (Debian's lazarus-src-2.2, under /usr/lib/lazarus/VERSION)
// as a corpus judged by Free Pascal: every form text its ObjectTextToBinary reads converts, in a
// batch over a copy of the tree, to its object stream bare and in a 32-bit resource form file
// its resource reader reads; the text formconv prints of each binary, and of each binary form of
// the corpus that Free Pascal reads, reads back by ObjectTextToBinary to the same stream. A
// text with a second root object is refused at that object's line, and the text before it
// converts as Free Pascal converts the whole. The peer runs once over all the forms for each step.
#include "form_file/form_container.h"
#include "form_file/form_conversion.h"
#include "form_file/form_reader_peer.h"
#include "platform/dos_file.h"
#include "support/peer.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace oriel::test {
namespace {

namespace fs = std::filesystem;

using form_test::PeerConversion;
using form_test::PeerDirection;

// Where Debian's lazarus-src packages put the sources, a folder for each version.
constexpr const char* CorpusRoot = "/usr/lib/lazarus";

struct CorpusForm {
    std::string relative; // below CorpusRoot
    std::string bytes;
};

std::string LowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string UpperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Every *.lfm and *.dfm file below CorpusRoot, in the order of their paths.
std::vector<CorpusForm> FindCorpus() {
    std::vector<CorpusForm> forms;
    std::error_code error;
    if (!fs::is_directory(CorpusRoot, error))
        return forms;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(CorpusRoot, error)) {
        const std::string extension = LowerCase(entry.path().extension().string());
        if ((extension == ".lfm" || extension == ".dfm") && entry.is_regular_file())
            forms.push_back({fs::relative(entry.path(), CorpusRoot).string(),
                             ReadWholeFile(entry.path().string())});
    }
    std::sort(forms.begin(), forms.end(),
              [](const CorpusForm& a, const CorpusForm& b) { return a.relative < b.relative; });
    return forms;
}

// The messages of a batch run's stderr by the file they name ("formconv: FILE: MESSAGE").
std::map<std::string, std::string> MessagesByFile(const std::string& err) {
    std::map<std::string, std::string> messages;
    std::istringstream lines(err);
    const std::string prefix = "formconv: ";
    for (std::string line; std::getline(lines, line);) {
        const std::size_t end = line.find(": ", prefix.size());
        if (line.rfind(prefix, 0) != 0 || end == std::string::npos)
            messages["(unparsed)"] += line + "\n";
        else
            messages[line.substr(prefix.size(), end - prefix.size())] +=
                line.substr(end + 2) + "\n";
    }
    return messages;
}

// The root class named on the first line of a form text ("object Form1: TForm1").
std::string RootClass(const std::string& text) {
    const std::string first = text.substr(0, text.find_first_of("\r\n"));
    std::size_t start = first.find(':');
    start = start == std::string::npos ? first.find(' ', first.find_first_not_of(" \xEF\xBB\xBF"))
                                       : start + 1;
    start = first.find_first_not_of(' ', start);
    return first.substr(start, first.find_first_of(" [", start) - start);
}

// The offset of the line's start (lines numbered from 1), or the text's size.
std::size_t LineStart(const std::string& text, long line) {
    std::size_t at = 0;
    for (long n = 1; n < line && at != std::string::npos; ++n)
        at = text.find('\n', at) == std::string::npos ? std::string::npos : text.find('\n', at) + 1;
    return std::min(at, text.size());
}

class FormconvCorpus : public form_test::FormReaderPeerTest {
protected:
    ProgramRun Formconv(const std::string& arguments) const {
        return RunShell(ShellQuoted(std::string(ORIEL_BIN) + "/formconv") + " " + arguments,
                        work_.Path());
    }
    std::string Path(const std::string& name) const { return work_.File(name); }
    // A copy for the run, not synced to the disk.
    void Write(const std::string& name, const std::string& bytes) const {
        fs::create_directories(fs::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::vector<std::string> Paths(const std::vector<std::string>& names) const {
        std::vector<std::string> paths;
        for (const std::string& name : names)
            paths.push_back(Path(name));
        return paths;
    }

    TempDirectory work_{"formconv-corpus"};
};

// Why a refusal of a form text that Free Pascal reads is right, or empty when it is not: a
// second root object at the line named, the text before it converting to Free Pascal's stream.
std::string SecondRootFault(const std::string& text, const std::string& message,
                            const std::string& theirs) {
    long line = 0, column = 0;
    if (std::sscanf(message.c_str(), "Line %ld, column %ld: ", &line, &column) != 2 ||
        message.find("after the last \"end\"") == std::string::npos)
        return "refused: " + message;
    const std::size_t start = LineStart(text, line);
    const std::string rest = text.substr(start, text.find_first_of("\r\n", start) - start);
    const std::string word = LowerCase(rest.substr(
        rest.find_first_not_of(" \t") == std::string::npos ? rest.size()
                                                           : rest.find_first_not_of(" \t")));
    if (word.rfind("object ", 0) != 0 && word.rfind("inherited ", 0) != 0 &&
        word.rfind("inline ", 0) != 0)
        return "refused at a line with no second root object: " + message;
    try {
        if (ConvertForm(text.substr(0, start), FormContainer::Stream) != theirs)
            return "the text before the second root object converts to another stream";
    } catch (const std::exception& e) {
        return std::string("the text before the second root object is refused: ") + e.what();
    }
    return std::string();
}

TEST_F(FormconvCorpus, EveryFormFreePascalReadsConvertsAndMatchesInEachLaterContainer) {
    ORIEL_REQUIRE_BUILT(std::string(ORIEL_BIN) + "/formconv");
    const std::vector<CorpusForm> forms = FindCorpus();
    ORIEL_REQUIRE_PRESENT(forms.empty() ? "no forms under /usr/lib/lazarus (Debian lazarus-src-2.2)"
                                        : "");

    // Each form text in a tree for each container, each binary form in the first.
    std::vector<std::string> texts, sources, binaries;
    for (const CorpusForm& form : forms) {
        if (FormFormatOf(form.bytes) == FormFormat::Binary) {
            binaries.push_back(form.relative + ".dfm");
            Write("stream/" + binaries.back(), form.bytes);
            continue;
        }
        texts.push_back(form.relative + ".txt");
        sources.push_back(form.bytes);
        Write("stream/" + texts.back(), form.bytes);
        Write("res32/" + texts.back(), form.bytes);
    }
    std::vector<std::string> streamTexts, res32Binaries, streamBinaries, corpusBinaries;
    for (const std::string& text : texts) {
        streamTexts.push_back("stream/" + text);
        res32Binaries.push_back("res32/" + ConvertedFormName(text, FormFormat::Binary));
        streamBinaries.push_back("stream/" + ConvertedFormName(text, FormFormat::Binary));
    }
    for (const std::string& binary : binaries)
        corpusBinaries.push_back("stream/" + binary);

    const std::vector<PeerConversion> theirs =
        ConvertWithPeer(Paths(streamTexts), PeerDirection::ToBinary);
    const ProgramRun wroteStreams = Formconv("-b -s -q --format stream stream");
    const ProgramRun wrote32 = Formconv("-b -s -q --format 32 res32");
    const std::map<std::string, std::string> streamRefusals = MessagesByFile(wroteStreams.err);
    const std::map<std::string, std::string> res32Refusals = MessagesByFile(wrote32.err);

    std::vector<std::string> faults;
    const auto fault = [&faults](const std::string& file, const std::string& what) {
        faults.push_back(file + ": " + what);
    };
    for (const auto& [file, message] : streamRefusals)
        if (std::find(streamTexts.begin(), streamTexts.end(), file) == streamTexts.end())
            fault(file, "a message for no form text: " + message);

    // Which forms convert, and what we wrote for them.
    std::vector<std::size_t> converted;
    std::vector<std::string> ourStreams, our32;
    int peerRefused = 0, secondRoots = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!theirs[i].error.empty()) {
            ++peerRefused;
            continue;
        }
        const auto refusal = streamRefusals.find(streamTexts[i]);
        if (refusal != streamRefusals.end()) {
            const std::string why = SecondRootFault(sources[i], refusal->second, theirs[i].output);
            if (!why.empty())
                fault(texts[i], why);
            else
                ++secondRoots;
            const auto refused32 = res32Refusals.find("res32/" + texts[i]);
            if (refused32 == res32Refusals.end() || refused32->second != refusal->second)
                fault(texts[i], "refused as a bare stream, not so as a 32-bit resource");
            continue;
        }
        if (res32Refusals.count("res32/" + texts[i]))
            fault(texts[i],
                  "refused as a 32-bit resource: " + res32Refusals.at("res32/" + texts[i]));
        if (!fs::exists(Path(streamBinaries[i])) || !fs::exists(Path(res32Binaries[i]))) {
            fault(texts[i], "not written");
            continue;
        }
        converted.push_back(i);
        ourStreams.push_back(ReadWholeFile(Path(streamBinaries[i])));
        our32.push_back(ReadWholeFile(Path(res32Binaries[i])));
        if (ourStreams.back() != theirs[i].output)
            fault(texts[i], "the bare stream is not Free Pascal's");
        if (FormContainerOf(our32.back()) != FormContainer::Resource32)
            fault(texts[i], "--format 32 wrote no 32-bit resource form file");
    }

    // Free Pascal's resource reader on our 32-bit resources; its reader on the corpus's binaries.
    std::vector<std::string> readAsStreams;
    for (const std::size_t i : converted)
        readAsStreams.push_back(res32Binaries[i]);
    readAsStreams.insert(readAsStreams.end(), corpusBinaries.begin(), corpusBinaries.end());
    const std::vector<PeerConversion> read =
        ConvertWithPeer(Paths(readAsStreams), PeerDirection::ToStream);
    const std::vector<PeerConversion> corpusRead =
        ConvertWithPeer(Paths(corpusBinaries), PeerDirection::ToText);
    for (std::size_t n = 0; n < converted.size(); ++n) {
        const std::size_t i = converted[n];
        if (!read[n].error.empty() || read[n].output != theirs[i].output)
            fault(texts[i], "Free Pascal's resource reader reads another stream " + read[n].error);
        if (read[n].resource != "10 " + UpperCase(RootClass(sources[i])) + " 4144 0\n")
            fault(texts[i], "the resource read is " + read[n].resource);
    }

    // Each binary printed as text in place.
    const ProgramRun printedStreams = Formconv("-t -i -s -q --format stream stream");
    const ProgramRun printed32 = Formconv("-t -i -s -q --format 32 res32");
    for (const auto& [file, message] : MessagesByFile(printedStreams.err + printed32.err)) {
        const auto corpus = std::find(corpusBinaries.begin(), corpusBinaries.end(), file);
        const bool allowed = corpus != corpusBinaries.end() &&
                             (!corpusRead[corpus - corpusBinaries.begin()].error.empty() ||
                              message.find(": warning: ") != std::string::npos ||
                              message.rfind("warning: ", 0) == 0);
        if (!allowed)
            fault(file, "printed with " + message);
    }
    std::vector<std::string> printed;
    for (std::size_t n = 0; n < converted.size(); ++n) {
        const std::size_t i = converted[n];
        printed.push_back(streamBinaries[i]);
        if (ReadWholeFile(Path(streamBinaries[i])) != ReadWholeFile(Path(res32Binaries[i])))
            fault(texts[i], "the texts of the two containers differ");
    }
    std::vector<std::size_t> corpusReadable;
    for (std::size_t b = 0; b < corpusBinaries.size(); ++b)
        if (corpusRead[b].error.empty()) {
            corpusReadable.push_back(b);
            printed.push_back(corpusBinaries[b]);
        }

    // Free Pascal's writer on each text printed.
    const std::vector<PeerConversion> back =
        ConvertWithPeer(Paths(printed), PeerDirection::ToBinary);
    for (std::size_t n = 0; n < converted.size(); ++n)
        if (!back[n].error.empty() || back[n].output != ourStreams[n])
            fault(texts[converted[n]], "its text reads back to another stream " + back[n].error);
    for (std::size_t k = 0; k < corpusReadable.size(); ++k) {
        const std::size_t b = corpusReadable[k];
        const PeerConversion& again = back[converted.size() + k];
        if (!again.error.empty() || again.output != read[converted.size() + b].output)
            fault(binaries[b], "its text reads back to another stream " + again.error);
    }

    std::string shown;
    for (std::size_t n = 0; n < faults.size() && n < 20; ++n)
        shown += faults[n] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:\n" << shown;
    RecordProperty("forms", static_cast<int>(forms.size()));
    RecordProperty("converted", static_cast<int>(converted.size()));
    RecordProperty("second_roots", secondRoots);
    RecordProperty("refused_by_free_pascal", peerRefused);
}

} // namespace
} // namespace oriel::test
