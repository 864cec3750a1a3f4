// Our preprocessor judged by gcc's on the library headers tessel --modern is tested on. gcc is
// given what ours assumes: no predefined macros of its own (-undef), our predefined macros,
// the same search path and our built-in headers last. Both must then give the same tokens and
// end with the same macro definitions.
#include "c_import/c_preprocessor.h"
#include "library_headers.h"
#include "platform/dos_file.h"
#include "support/peer.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace oriel::c_import {
namespace {

const char* const BuiltinHeaders[] = {"stddef.h", "stdarg.h",   "stdbool.h",
                                      "float.h",  "stdalign.h", "stdnoreturn.h"};

// gcc keeps these under -undef, and defines them as ours does: they are not passed again.
const char* const StandardPredefined[] = {"__STDC__", "__STDC_VERSION__", "__STDC_HOSTED__"};

// gcc's options for reading as ours does, the built-in headers written to `builtins`.
std::vector<std::string> GccOptions(const std::string& builtins) {
    std::vector<std::string> options = {"-std=c11", "-E", "-undef", "-nostdinc"};
    // Ours has none of these: they are optional in C11 (the UTF macros), or GCC's own
    // queries, which ours answers as an unknown identifier, 0, and so a compiler without
    // attributes or builtins. gcc warns that it undefines them.
    for (const char* name : {"__STDC_UTF_16__", "__STDC_UTF_32__", "__has_attribute",
                             "__has_cpp_attribute", "__has_builtin"})
        options.push_back(std::string("-U") + name);
    std::istringstream predefined(PredefinedMacros());
    for (std::string line; std::getline(predefined, line);) {
        const std::string name = line.substr(0, line.find(' '));
        if (std::find(std::begin(StandardPredefined), std::end(StandardPredefined), name) ==
            std::end(StandardPredefined))
            options.push_back("-D" + name + "=" + line.substr(name.size() + 1));
    }
    for (const std::string& directory : PreprocessorOptions().systemDirectories)
        options.insert(options.end(), {"-isystem", directory});
    options.insert(options.end(), {"-isystem", builtins});
    return options;
}

// The spelling of each token, the lines of directives gcc passes on (#pragma) left out: ours
// drops them, as nothing in them declares anything.
std::vector<std::string> Spellings(const std::vector<Token>& tokens) {
    std::vector<std::string> spellings;
    bool inDirective = false;
    for (const Token& token : tokens) {
        if (token.lineStart)
            inDirective = token.Is("#");
        if (!inDirective)
            spellings.push_back(token.text);
    }
    return spellings;
}

// One macro as "NAME(PARAMETERS) BODY", the body's tokens one space apart.
std::string Described(const std::string& name, const std::string& parameters,
                      const std::vector<Token>& body) {
    std::string text = name + parameters;
    for (const Token& token : body)
        text += " " + token.text;
    return text;
}

std::map<std::string, std::string> OurMacros(const Preprocessor& preprocessor) {
    std::map<std::string, std::string> macros;
    for (const Macro* macro : preprocessor.MacrosInOrder()) {
        std::string parameters;
        if (macro->functionLike) {
            parameters = "(";
            for (std::size_t i = 0; i < macro->parameters.size(); ++i) {
                const std::string& parameter = macro->parameters[i];
                parameters += i == 0 ? "" : ",";
                if (macro->variadic && i + 1 == macro->parameters.size())
                    parameters += parameter == "__VA_ARGS__" ? "..." : parameter + "...";
                else
                    parameters += parameter;
            }
            parameters += ")";
        }
        macros[macro->name] = Described(macro->name, parameters, macro->body);
    }
    return macros;
}

// gcc -dM's "#define NAME(PARAMETERS) BODY" lines.
std::map<std::string, std::string> GccMacros(const std::string& definitions) {
    std::map<std::string, std::string> macros;
    std::istringstream lines(definitions);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<Token> tokens = Tokenize(line, 0, "gcc -dM");
        if (tokens.size() < 3 || !tokens[0].Is("#") || !tokens[1].IsIdentifier("define")) {
            ADD_FAILURE() << "not a definition: " << line;
            continue;
        }
        std::size_t body = 3;
        std::string parameters;
        if (body < tokens.size() && tokens[body].Is("(") && !tokens[body].spaceBefore) {
            while (body < tokens.size() && !tokens[body].Is(")"))
                parameters += tokens[body++].text;
            parameters += ")";
            ++body;
        }
        macros[tokens[2].text] = Described(
            tokens[2].text, parameters,
            std::vector<Token>(tokens.begin() + static_cast<long>(std::min(body, tokens.size())),
                               tokens.end()));
    }
    return macros;
}

// Where the spellings first part, with some tokens before and after it on both sides.
std::string FirstDifference(const std::vector<std::string>& ours,
                            const std::vector<std::string>& gcc) {
    std::size_t at = 0;
    while (at < ours.size() && at < gcc.size() && ours[at] == gcc[at])
        ++at;
    auto around = [at](const std::vector<std::string>& tokens) {
        std::string text;
        for (std::size_t i = at < 12 ? 0 : at - 12; i < std::min(tokens.size(), at + 12); ++i)
            text += (i == at ? " >>" : " ") + tokens[i];
        return text;
    };
    return "token " + std::to_string(at) + " of " + std::to_string(ours.size()) + " and " +
           std::to_string(gcc.size()) + "\n  ours:" + around(ours) + "\n  gcc: " + around(gcc);
}

class GccComparison : public ::testing::Test {
protected:
    void SetUp() override {
        ORIEL_REQUIRE_PEER("gcc", "gcc");
        std::filesystem::create_directories(dir_.Path() / "builtin");
        for (const char* name : BuiltinHeaders)
            ReplaceFileAtomically((dir_.Path() / "builtin" / name).string(), BuiltinHeader(name));
    }

    test::ProgramRun Gcc(const std::string& header, bool definitions,
                         const std::vector<std::string>& options) const {
        std::vector<std::string> arguments = options;
        for (const std::string& option : GccOptions((dir_.Path() / "builtin").string()))
            arguments.push_back(option);
        arguments.push_back(definitions ? "-dM" : "-P");
        arguments.push_back(header);
        return test::RunProgram("gcc", arguments, dir_.Path().string());
    }

    // Both preprocessors on the header: the same tokens, and the same macros at its end.
    void ExpectGccsResult(const std::string& header,
                          const std::vector<std::string>& options = {}) const {
        PreprocessorOptions preprocessing;
        for (std::size_t i = 0; i + 1 < options.size(); i += 2)
            (options[i] == "-I" ? preprocessing.includeDirectories : preprocessing.defines)
                .push_back(options[i + 1]);
        Preprocessor preprocessor(preprocessing);
        const std::vector<std::string> ours = Spellings(preprocessor.Run(header));
        const test::ProgramRun tokens = Gcc(header, false, options);
        ASSERT_EQ(tokens.status, 0) << tokens.err;
        const std::vector<std::string> gcc = Spellings(Tokenize(tokens.out, 0, "gcc -E"));
        EXPECT_GT(ours.size(), 50u);
        EXPECT_TRUE(ours == gcc) << FirstDifference(ours, gcc);

        const test::ProgramRun definitions = Gcc(header, true, options);
        ASSERT_EQ(definitions.status, 0) << definitions.err;
        const std::map<std::string, std::string> ourMacros = OurMacros(preprocessor);
        const std::map<std::string, std::string> gccMacros = GccMacros(definitions.out);
        for (const auto& [name, macro] : gccMacros) {
            const auto found = ourMacros.find(name);
            EXPECT_EQ(found == ourMacros.end() ? "(not defined)" : found->second, macro);
        }
        for (const auto& [name, macro] : ourMacros)
            EXPECT_TRUE(gccMacros.count(name)) << "gcc has not defined " << macro;
    }

    test::TempDirectory dir_{"c-import-gcc"};
};

class GccPreprocessorPeerTest : public GccComparison,
                                public ::testing::WithParamInterface<test::Library> {};

TEST_P(GccPreprocessorPeerTest, GivesGccsTokensAndMacros) {
    const test::Library& library = GetParam();
    const std::string header = std::string("/usr/include/") + library.header;
    ASSERT_TRUE(std::filesystem::exists(header))
        << header << " is missing: scripts/setup installs " << library.package;
    ExpectGccsResult(header, test::OptionWords(library));
}

// Stringizing, pasting, variadic calls, rescans and the include queries, each as gcc has them.
TEST_F(GccComparison, GivesGccsTokensAndMacrosForTheTrickyCases) {
    ExpectGccsResult(std::string(ORIEL_FIXTURES) + "/c_import/preprocessing.h");
}

INSTANTIATE_TEST_SUITE_P(Headers, GccPreprocessorPeerTest, ::testing::ValuesIn(test::Libraries),
                         [](const ::testing::TestParamInfo<test::Library>& info) {
                             return std::string(info.param.unit);
                         });

} // namespace
} // namespace oriel::c_import
