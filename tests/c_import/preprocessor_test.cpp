// The preprocessor: macro expansion as the C standard has it, conditionals, includes.
#include "c_import/c_preprocessor.h"
#include "platform/dos_file.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <string>

namespace oriel::c_import {
namespace {

// The spelling of the tokens the header gives, one space between them.
std::string Preprocessed(const std::string& text, PreprocessorOptions options = {}) {
    // Each call gets its own directory, and the name test.h is what the expected fault messages
    // begin with. A SourceError from the run passes through to the caller.
    test::TempDirectory dir("c-import-pp");
    const std::string header = dir.File("test.h");
    ReplaceFileAtomically(header, text);
    Preprocessor preprocessor(options);
    std::string spelled;
    for (const Token& token : preprocessor.Run(header))
        spelled += (spelled.empty() ? "" : " ") + token.text;
    return spelled;
}

// For the tests of output, expected is the full spelling of the tokens; for the faults it is just
// a part of the message.
struct ExpansionCase {
    const char* what;
    const char* source;
    const char* expected;
};

TEST(PreprocessorTest, ExpandsMacrosAsTheStandardSays) {
    // Some results hang on order. An operand of ## is pasted as written, so P(N) gives N1 though N
    // is 3, while ID(N) expands its argument first. A macro is not replaced again inside its own
    // expansion, so a becomes b, then a, and stops. G becomes F, which then takes the (7) that
    // follows it in the source.
    const ExpansionCase cases[] = {
        {"object-like", "#define N 10\nint a[N];", "int a [ 10 ] ;"},
        {"function-like", "#define F(x, y) ((x) + (y))\nF(1, 2)", "( ( 1 ) + ( 2 ) )"},
        {"name without arguments stays", "#define F(x) x\nint F;", "int F ;"},
        {"stringize", "#define S(x) #x\nS(a  \"b\"  c)", "\"a \\\"b\\\" c\""},
        {"paste", "#define CAT(a, b) a##b\nCAT(png_, get)", "png_get"},
        {"paste an empty argument", "#define CAT(a, b) a##b\nCAT(, x) CAT(y, )", "x y"},
        {"argument expanded before substitution", "#define N 3\n#define ID(x) x\nID(N)", "3"},
        {"pasted argument is not expanded", "#define N 3\n#define P(x) x##1\nP(N)", "N1"},
        {"self reference stops", "#define foo foo + 1\nfoo", "foo + 1"},
        {"mutual reference stops", "#define a b\n#define b a\na", "a"},
        {"variadic", "#define V(f, ...) f(__VA_ARGS__)\nV(g, 1, 2)", "g ( 1 , 2 )"},
        {"GNU comma swallowed", "#define E(f, ...) f(0, ##__VA_ARGS__)\nE(g) E(h, 1)",
         "g ( 0 ) h ( 0 , 1 )"},
        {"rescan with what follows", "#define F(x) x\n#define G F\nG(7)", "7"},
        {"call over lines", "#define F(x, y) x y\nF(1,\n2)", "1 2"},
        {"png-style export",
         "#define EXP(type, name, args) extern type (name) args;\n"
         "EXP(int, png_f, (void))",
         "extern int ( png_f ) ( void ) ;"},
    };
    for (const ExpansionCase& c : cases)
        EXPECT_EQ(Preprocessed(c.source), c.expected) << c.what;
}

TEST(PreprocessorTest, TakesTheBranchesTheConditionsChoose) {
    // Mostly, the wrong branch holds a word of its own, so a bad choice shows in the output. In
    // the nested case the inner #if must be counted though it is skipped, or its #endif would
    // close the outer one. -1 > 0u holds because -1 is converted to the largest unsigned value.
    // With N as 0, 64 / N stands behind a false && and must not be evaluated.
    const ExpansionCase cases[] = {
        {"ifdef", "#define A\n#ifdef A\nyes\n#else\nno\n#endif", "yes"},
        {"ifndef", "#ifndef A\nyes\n#endif", "yes"},
        {"elif chain", "#define V 2\n#if V == 1\none\n#elif V == 2\ntwo\n#else\nother\n#endif",
         "two"},
        {"defined with parentheses", "#if defined(X) || !defined Y\nyes\n#endif", "yes"},
        {"unknown identifiers are 0", "#if UNKNOWN\nno\n#else\nyes\n#endif", "yes"},
        {"nested, outer false", "#if 0\n#if 1\nno\n#endif\n#else\nyes\n#endif", "yes"},
        {"arithmetic", "#if (1 << 4) == 16 && -1 < 0 && 0xffffffffu > 0 && 7 / 2 == 3\nyes\n#endif",
         "yes"},
        {"unsigned comparison", "#if -1 > 0u\nyes\n#endif", "yes"},
        {"character constants", "#if 'A' == 65 && '\\n' == 10\nyes\n#endif", "yes"},
        {"the machine", "#if __SIZEOF_LONG__ == 8 && defined __x86_64__\nyes\n#endif", "yes"},
        {"feature queries answer no", "#if __has_attribute(visibility)\nno\n#else\nyes\n#endif",
         "yes"},
        {"undef", "#define A\n#undef A\n#ifdef A\nno\n#endif\nyes", "yes"},
        {"division by zero where it is not evaluated",
         "#define N 0\n#if N != 0 && 64 / N > 2\nno\n#elif 1 || 1 % N\nyes\n#endif\n"
         "#if N ? 1 / N : 2\nz\n#endif",
         "yes z"},
        {"the include queries are defined",
         "#ifdef __has_include\na\n#endif\n#if defined(__has_include_next) && "
         "__has_include(<stddef.h>)\nb\n#endif",
         "a b"},
    };
    for (const ExpansionCase& c : cases)
        EXPECT_EQ(Preprocessed(c.source), c.expected) << c.what;
}

TEST(PreprocessorTest, DefinesFromTheCommandLine) {
    PreprocessorOptions options;
    // A name without a value counts as 1, as with cc's -D; were it empty, the #if would have no
    // left operand. LEVEL is also replaced in the text, hence "yes 3".
    options.defines = {"FLAG", "LEVEL=3"};
    EXPECT_EQ(Preprocessed("#if FLAG && LEVEL == 3\nyes LEVEL\n#endif", options), "yes 3");
}

// A library's headers are those it includes by quotes and those in its folders: its -I
// directories, and the header's own folder where that is not a system directory itself.
TEST(PreprocessorTest, TheLibrarysHeadersAreThoseOfItsFoldersAndItsQuotes) {
    test::TempDirectory dir("c-import-include");
    const std::filesystem::path root = dir.Path();
    // The word in each file marks where its tokens came from. A file's word stands after its
    // includes, so the words of included files come first.
    const std::pair<const char*, const char*> files[] = {
        {"sys/flat.h", "#include \"flatconf.h\"\n#include <fake/types.h>\nflat"},
        {"sys/flatconf.h", "flatconf"},
        {"sys/fake/api.h", "#include <fake/types.h>\n#include <fake/sub/deep.h>\n"
                           "#include <fake/conf.h>\n#include <other.h>\n#include <extra/x.h>\napi"},
        {"sys/fake/types.h", "#pragma once\ntypes"},
        {"sys/fake/sub/deep.h", "deep"},
        {"sys/arch/fake/conf.h", "conf"},
        {"sys/other.h", "other"},
        {"sys/other2.h", "other2"},
        {"inc/extra/x.h", "#include <other2.h>\nextra"},
        {"proj/main.h", "#include \"part.h\"\n#include <other.h>\n#include <stddef.h>\nmain"},
        {"proj/part.h", "part"},
    };
    for (const auto& [name, text] : files) {
        // Several files share a folder, and create_directories accepts one that already exists.
        std::filesystem::create_directories((root / name).parent_path());
        ReplaceFileAtomically((root / name).string(), text);
    }
    struct OwnCase {
        const char* header;
        const char* own;    // the library's tokens
        const char* system; // the system's
    };
    // For api.h, fake/conf.h counts as the library's although it lies under sys/arch, because its
    // folder is fake there too; extra/x.h counts through the -I directory, but the other2.h it
    // includes does not. flat.h lies directly in the system directory sys, so only its quoted
    // include is its own.
    const OwnCase cases[] = {
        {"sys/fake/api.h", "types deep conf extra api ", "other other2 "},
        {"sys/flat.h", "flatconf flat ", "types "},
        {"proj/main.h", "part main ", "other "},
    };
    for (const OwnCase& test : cases) {
        SCOPED_TRACE(test.header);
        PreprocessorOptions options;
        options.includeDirectories = {(root / "inc").string()};
        options.systemDirectories = {(root / "sys" / "arch").string(), (root / "sys").string()};
        Preprocessor preprocessor(options);
        std::string own;
        std::string system;
        for (const Token& token : preprocessor.Run((root / test.header).string())) {
            const SourceFile& file = preprocessor.Files()[static_cast<std::size_t>(token.file)];
            // Built-in files belong to no library; their tokens are checked for that and kept out
            // of both lists.
            if (file.path.rfind("<built-in>", 0) == 0) {
                EXPECT_FALSE(file.own) << file.path;
                continue;
            }
            (file.own ? own : system) += token.text + " ";
        }
        // Each token adds a space after itself, so the expected strings end with one. The lists
        // are compared apart, so the order between them is not checked.
        EXPECT_EQ(own, test.own);
        EXPECT_EQ(system, test.system);
    }
}

TEST(PreprocessorTest, FaultsNameTheirPlace) {
    // Directive faults point at the word after the #, hence column 2, but a missing include points
    // at its quote: two spaces, "#include" and a space put it at column 12. The #if left open
    // around three includes must still be reported for test.h and not for a header read later. In
    // 0 || 1 / 0 the right side has to be evaluated, so the division is a fault.
    const ExpansionCase cases[] = {
        {"missing include", "\n  #include \"nowhere.h\"",
         "test.h:2:12: 'nowhere.h' file not found"},
        {"error directive", "#error stop here", "test.h:1:2: #error stop here"},
        {"unterminated if", "#if 1\n", "unterminated conditional directive"},
        {"unterminated if around includes",
         "#if 1\n#include <stddef.h>\n#include <stdarg.h>\n#include <stdbool.h>\n",
         "test.h: unterminated conditional directive"},
        {"else without if", "#else", "test.h:1:2: #else without #if"},
        {"unterminated comment", "int /* a", "test.h:1:5: unterminated comment"},
        {"bad if", "#if 1 +\n#endif", "test.h:1:2: invalid #if expression"},
        {"division by zero", "#if 0 || 1 / 0\n#endif", "test.h:1:2: invalid #if expression"},
        {"too few arguments", "#define F(a, b) a\nF(1)", "test.h:2:1: macro F takes 2"},
    };
    for (const ExpansionCase& c : cases) {
        try {
            Preprocessed(c.source);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SourceError& error) {
            // Searching for a part leaves room for the temporary directory's path before test.h.
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

} // namespace
} // namespace oriel::c_import
