// The manual pages of docs/man stay in step with the programs' --help: the same options, no
// more and no fewer, and pages that groff formats without a warning.
#include "support/peer.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace oriel::test {
namespace {

const char* const Programs[] = {"tessel", "resconv", "formconv", "install", "ide"};

std::string ManPage(const std::string& program) {
    std::ifstream file(std::string(ORIEL_SOURCE) + "/docs/man/" + program + ".1");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The page as a reader sees its words: \- is a hyphen, font changes vanish.
std::string PlainText(std::string roff) {
    roff = std::regex_replace(roff, std::regex(R"(\\f[BIRP])"), "");
    return std::regex_replace(roff, std::regex(R"(\\-)"), "-");
}

// Every word that starts with - or -- and a letter, where a word begins (after a space, a
// bracket, a bar, a comma or at a line's start).
std::set<std::string> Options(const std::string& text) {
    std::set<std::string> options;
    const std::regex option(R"((?:^|[\s\[|,(])(--?[a-z][a-z-]*))");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        options.insert((*it)[1]);
    return options;
}

std::string Listed(const std::set<std::string>& options) {
    std::string list;
    for (const std::string& option : options)
        list += " " + option;
    return list;
}

TEST(ManPages, SameOptionsAsTheHelp) {
    for (const char* program : Programs) {
        SCOPED_TRACE(program);
        const std::string page = ManPage(program);
        ASSERT_FALSE(page.empty()) << "docs/man/" << program << ".1";
        const ProgramRun help = RunProgram(std::string(ORIEL_BIN) + "/" + program, {"--help"});
        ASSERT_EQ(help.status, 0) << help.err;
        EXPECT_EQ(Listed(Options(PlainText(page))), Listed(Options(help.out)));
        EXPECT_NE(page.find(".SH EXIT STATUS"), std::string::npos);
    }
}

TEST(ManPages, GroffFormatsThemWithoutWarnings) {
    ORIEL_REQUIRE_PEER("groff", "groff-base");
    for (const char* program : Programs) {
        SCOPED_TRACE(program);
        const ProgramRun groff =
            RunProgram("groff", {"-man", "-z", "-ww",
                                 std::string(ORIEL_SOURCE) + "/docs/man/" + program + ".1"});
        EXPECT_EQ(groff.status, 0);
        EXPECT_EQ(groff.err, "");
    }
}

} // namespace
} // namespace oriel::test
