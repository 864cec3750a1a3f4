/*
 * Turns a header and what it includes into one list of tokens with the macros expanded. Run hands
 * the header to ProcessFile, which tokenises it whole and walks it: directive lines go to
 * Directive, other tokens pass through MacroToExpand and ExpandMacro into output_. An include
 * calls ProcessFile again on the same macro table and the same output, so its tokens land where
 * the directive stood. What a macro produces goes back to the front of its Source and is scanned
 * again. A token's file number indexes files_, so the entry has to be there before the file is
 * tokenised.
 */
#include "c_import/c_preprocessor.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace oriel::c_import {
namespace {

constexpr int MaximumIncludeDepth = 200;
constexpr const char* BuiltinDirectory = "<built-in>";

// The tokens of `line` from `start` to its end.
std::vector<Token> Rest(const std::vector<Token>& line, std::size_t start) {
    // Callers pass 1 even when the directive has nothing after its name; the result is then empty
    // and the caller decides whether that is a fault.
    if (start >= line.size())
        return {};
    return std::vector<Token>(line.begin() + static_cast<long>(start), line.end());
}

std::string Spelling(const std::vector<Token>& tokens) {
    std::string text;
    for (const Token& token : tokens) {
        // Any run of blanks in the source becomes one space, and the first token's leading space
        // is dropped.
        if (!text.empty() && token.spaceBefore)
            text += ' ';
        text += token.text;
    }
    return text;
}

Token NumberToken(const Token& where, bool truth) {
    // Copying `where` keeps the file and position, so an error in the expression can still be
    // placed.
    Token token = where;
    token.kind = TokenKind::Number;
    token.text = truth ? "1" : "0";
    return token;
}

// The string literal of an argument's spelling, for the # operator.
Token Stringized(const std::vector<Token>& argument, const Token& where) {
    std::string text = "\"";
    bool first = true;
    for (const Token& token : argument) {
        if (token.kind == TokenKind::Placemarker)
            continue;
        // Space before the argument's first token is not part of the string: with # applied to "(
        // a  b )" the result is "a b", with one space between.
        if (!first && token.spaceBefore)
            text += ' ';
        first = false;
        if (token.kind == TokenKind::String || token.kind == TokenKind::Character) {
            // Quotes and backslashes inside a literal are escaped so that the result is again one
            // valid literal: the argument "a\n", quotes included, becomes "\"a\\n\"". Outside
            // literals the text is copied as it is.
            for (char c : token.text) {
                if (c == '"' || c == '\\')
                    text += '\\';
                text += c;
            }
        } else {
            text += token.text;
        }
    }
    text += '"';
    Token token = where;
    token.kind = TokenKind::String;
    token.text = text;
    token.pasteOperator = false;
    return token;
}

// Makes paths comparable by their components. The normalising is done on the text alone, so
// "a/../b" becomes "b" but symbolic links are not followed. If the absolute path cannot be found,
// the given path is normalised instead.
std::filesystem::path AbsolutePath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal();
}

// The path of `path` below `directory`, or empty when it is not below it.
std::filesystem::path PathBelow(const std::filesystem::path& path,
                                const std::filesystem::path& directory) {
    // Comparing by components rather than by characters keeps /usr/include2 from counting as below
    // /usr/include: its relative path is "../include2". A path equal to the directory gives ".",
    // which is not empty and so counts as below.
    const std::filesystem::path relative = path.lexically_relative(directory);
    if (relative.empty() || *relative.begin() == "..")
        return {};
    return relative;
}

bool IsFunctionMacroQuery(const std::string& name) {
    static const char* const names[] = {
        "__has_attribute",     "__has_builtin",     "__has_feature", "__has_extension",
        "__has_cpp_attribute", "__has_c_attribute", "__has_warning", "__has_declspec_attribute"};
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* query) { return name == query; });
}

} // namespace

// Where the next tokens come from: those of macro expansions first, then a file's (up to its
// next directive line).
struct Preprocessor::Source {
    std::deque<Token> pending;
    const std::vector<Token>* tokens = nullptr;
    std::size_t position = 0;

    // Only a # that begins a line in the file starts a directive. Tokens in `pending` are not
    // looked at, so a # that comes from a macro never does.
    bool FileAtDirective() const {
        return tokens && position < tokens->size() && (*tokens)[position].lineStart &&
               (*tokens)[position].Is("#");
    }
    // Returns null at the end of the file and also at a directive. A macro call that is still open
    // there ends in an error instead of swallowing the directive's tokens as arguments.
    const Token* Peek() const {
        if (!pending.empty())
            return &pending.front();
        if (!tokens || position >= tokens->size() || FileAtDirective())
            return nullptr;
        return &(*tokens)[position];
    }
    // Does not check for the end: the caller must know that a token is left, from Peek or from its
    // own test of `pending` and `position`.
    Token Take() {
        if (!pending.empty()) {
            Token token = std::move(pending.front());
            pending.pop_front();
            return token;
        }
        return (*tokens)[position++];
    }
};

Preprocessor::Preprocessor(PreprocessorOptions options) : options_(std::move(options)) {
    // The order is the search order: the include directories, then the system's, then the built-in
    // headers, which are found only when no directory has a file of that name.
    searchPath_ = options_.includeDirectories;
    searchPath_.insert(searchPath_.end(), options_.systemDirectories.begin(),
                       options_.systemDirectories.end());
    searchPath_.push_back(BuiltinDirectory);
    // Entry 0 stands for the command line. Define tokenises with file number 0, so this entry must
    // come before the first Define for Place to work, and FindInclude treats 0 as having no folder
    // of its own.
    files_.push_back({"<command line>", false, -1});
    std::istringstream predefined(PredefinedMacros());
    for (std::string line; std::getline(predefined, line);)
        if (!line.empty())
            Define(line);
    // These come after the predefined macros, so a definition given here replaces a predefined one
    // of the same name.
    for (const std::string& define : options_.defines) {
        std::string definition = define;
        // Rewrites the option as the text of a #define: "A" becomes "A 1", "A=2" becomes "A 2" and
        // "A=" gives an empty body. Only the first '=' is replaced, so "A=b=c" has the body "b=c".
        const std::size_t equals = definition.find('=');
        if (equals == std::string::npos)
            definition += " 1";
        else
            definition[equals] = ' ';
        Define(definition);
    }
}

void Preprocessor::Define(const std::string& definition) {
    std::vector<Token> line = Tokenize(definition, 0, "<command line>");
    // Checked here because line[0] is passed on below, which needs at least one token.
    if (line.empty() || line[0].kind != TokenKind::Identifier)
        throw SourceError("<command line>", "macro name missing in -D " + definition);
    DefineMacro(line, line[0]);
}

std::string Preprocessor::Place(const Token& token) const {
    return files_[static_cast<std::size_t>(token.file)].path + ":" + std::to_string(token.line) +
           ":" + std::to_string(token.column);
}

// Works out which directories hold the library that `header` belongs to; InLibraryDirectory then
// tests each newly included file against them. The given include directories always count.
void Preprocessor::FindLibraryDirectories(const std::string& header) {
    libraryDirectories_.clear();
    for (const std::string& directory : options_.includeDirectories)
        libraryDirectories_.push_back(AbsolutePath(directory).string());
    const std::filesystem::path folder = AbsolutePath(header).parent_path();
    // The folder's path below the innermost system directory it is in.
    std::filesystem::path below;
    bool inSystem = false;
    for (const std::string& system : options_.systemDirectories) {
        const std::filesystem::path systemPath = AbsolutePath(system);
        // A header directly in a system directory has no folder of its own. Adding this one would
        // make everything in the system directory count as the library's.
        if (folder == systemPath)
            return;
        const std::filesystem::path relative = PathBelow(folder, systemPath);
        // The shortest relative path belongs to the innermost directory. With system directories
        // /usr/include and /usr/include/arch, the folder /usr/include/arch/foo gives "arch/foo"
        // and "foo", and "foo" is kept.
        if (!relative.empty() && (!inSystem || std::distance(relative.begin(), relative.end()) <
                                                   std::distance(below.begin(), below.end()))) {
            below = relative;
            inSystem = true;
        }
    }
    if (!inSystem) {
        libraryDirectories_.push_back(folder.string());
        return;
    }
    // A library may spread its headers over several system directories, so the same subfolder
    // counts below each of them: "foo" gives /usr/include/foo and /usr/include/arch/foo.
    for (const std::string& system : options_.systemDirectories)
        libraryDirectories_.push_back((AbsolutePath(system) / below).string());
}

bool Preprocessor::InLibraryDirectory(const std::string& path) const {
    if (path.rfind(BuiltinDirectory, 0) == 0)
        return false;
    const std::filesystem::path absolute = AbsolutePath(path);
    return std::any_of(
        libraryDirectories_.begin(), libraryDirectories_.end(),
        [&](const std::string& directory) { return !PathBelow(absolute, directory).empty(); });
}

// The library directories are set before any file is processed, since Include asks for them. The
// header itself is the library's own and has search index -1, as it was not found through
// searchPath_. Macros and files_ are not reset, so definitions made earlier stay in force.
std::vector<Token> Preprocessor::Run(const std::string& header) {
    output_.clear();
    FindLibraryDirectories(header);
    files_.push_back({header, true, -1});
    ProcessFile(static_cast<int>(files_.size()) - 1);
    return std::move(output_);
}

// Sorts by the number DefineMacro gave, so a macro that was defined again stands at its latest
// definition. The pointers lead into macros_ and must not be kept across a change that removes the
// macro.
std::vector<const Macro*> Preprocessor::MacrosInOrder() const {
    std::vector<const Macro*> macros;
    for (const auto& [name, macro] : macros_)
        macros.push_back(&macro);
    std::sort(macros.begin(), macros.end(),
              [&](const Macro* a, const Macro* b) { return a->order < b->order; });
    return macros;
}

void Preprocessor::ProcessFile(int file) {
    // A copy: the includes below add to files_, which moves its elements.
    const SourceFile sourceFile = files_[static_cast<std::size_t>(file)];
    std::string text;
    // The index is tested first because -1, the value of the header given to Run, must not be used
    // to index searchPath_.
    if (sourceFile.searchIndex >= 0 &&
        searchPath_[static_cast<std::size_t>(sourceFile.searchIndex)] == BuiltinDirectory) {
        text = BuiltinHeader(std::filesystem::path(sourceFile.path).filename().string());
    } else {
        std::ifstream in(sourceFile.path, std::ios::binary);
        if (!in)
            throw SourceError(sourceFile.path, std::strerror(errno));
        std::ostringstream content;
        content << in.rdbuf();
        text = content.str();
    }
    const std::vector<Token> tokens = Tokenize(text, file, sourceFile.path);
    Source source;
    source.tokens = &tokens;
    // The stack belongs to this one file, so a conditional has to be closed in the file that
    // opened it; an include cannot close one of its includer's.
    std::vector<Conditional> conditionals;
    for (;;) {
        // Directives and skipped text are looked at only when `pending` is empty. What an earlier
        // expansion left there comes before the next file token and has to be output or expanded
        // first, under the macros defined at that point.
        if (source.pending.empty()) {
            if (source.position >= tokens.size())
                break;
            if (source.FileAtDirective()) {
                Directive(source, conditionals);
                continue;
            }
            // Skips one token at a time, so the loop still stops at each directive and Directive
            // can follow nested conditionals inside the skipped text.
            if (!conditionals.empty() && !conditionals.back().active) {
                ++source.position;
                continue;
            }
        }
        Token token = source.Take();
        // When ExpandMacro returns true its result is already in `pending`, and the loop scans it
        // for more macros. When it returns false the name is output as an ordinary token.
        if (const Macro* macro = MacroToExpand(token); macro && ExpandMacro(*macro, token, source))
            continue;
        if (token.kind != TokenKind::Placemarker)
            output_.push_back(std::move(token));
    }
    if (!conditionals.empty())
        throw SourceError(sourceFile.path, "unterminated conditional directive");
}

void Preprocessor::Directive(Source& source, std::vector<Conditional>& conditionals) {
    const std::vector<Token>& tokens = *source.tokens;
    const Token& hash = tokens[source.position++];
    // The whole line is consumed whatever the directive is, even in skipped text, so that the
    // position is at the next line when this returns.
    std::vector<Token> line;
    while (source.position < tokens.size() && !tokens[source.position].lineStart)
        line.push_back(tokens[source.position++]);
    if (line.empty())
        return; // the null directive
    const std::string name = line[0].text;
    const bool active = conditionals.empty() || conditionals.back().active;
    const Token& where = line[0];
    if (name == "if" || name == "ifdef" || name == "ifndef") {
        bool truth = false;
        if (active) {
            if (name == "if") {
                truth = Condition(Rest(line, 1), where);
            } else {
                if (line.size() < 2 || line[1].kind != TokenKind::Identifier)
                    throw SourceError(Place(where), "macro name missing after #" + name);
                // Comparing the two truths serves both directives: for ifndef the right side is
                // false, so an undefined name gives true.
                truth = IsDefined(line[1].text) == (name == "ifdef");
            }
        }
        // Inside skipped text the condition is not evaluated, and the entry is pushed only to
        // match its #endif. It is marked as taken so that no later branch can become active.
        conditionals.push_back({active && truth, !active || truth, active, false});
        return;
    }
    if (name == "elif" || name == "else" || name == "endif") {
        if (conditionals.empty())
            throw SourceError(Place(where), "#" + name + " without #if");
        Conditional& top = conditionals.back();
        if (name == "endif") {
            conditionals.pop_back();
        } else if (top.elseSeen) {
            throw SourceError(Place(where), "#" + name + " after #else");
        } else if (name == "else") {
            // The branch is read only if no earlier one was. For "#if 0", "#elif 1", "#else" the
            // #elif sets `taken`, so the #else stays inactive.
            top.active = top.parentActive && !top.taken;
            top.taken = true;
            // Any #elif or #else that follows for the same #if is an error from here on.
            top.elseSeen = true;
        } else if (top.parentActive && !top.taken) {
            // Evaluated only while no branch has been taken. An #elif after a taken branch may
            // hold an expression that would not evaluate, and it is not looked at.
            top.active = Condition(Rest(line, 1), where);
            top.taken = top.active;
        } else {
            top.active = false;
        }
        return;
    }
    // Conditionals are handled above because they count in skipped text too. Everything below acts
    // only in active text, so an #error or an unknown directive in a skipped branch does nothing.
    if (!active)
        return;
    if (name == "define") {
        DefineMacro(Rest(line, 1), where);
    } else if (name == "undef") {
        if (line.size() < 2 || line[1].kind != TokenKind::Identifier)
            throw SourceError(Place(where), "macro name missing after #undef");
        macros_.erase(line[1].text);
    } else if (name == "include" || name == "include_next") {
        Include(Rest(line, 1), where, name == "include_next");
    } else if (name == "error") {
        throw SourceError(Place(where), "#error " + Spelling(Rest(line, 1)));
    } else if (name == "pragma" || name == "warning" || name == "line" || name == "ident" ||
               name == "sccs" || name == "assert" || name == "unassert") {
        // Nothing here changes the declarations.
    } else if (line[0].kind == TokenKind::Number) {
        // A line marker.
    } else {
        throw SourceError(Place(where), "invalid preprocessing directive #" + name);
    }
    (void)hash;
}

// `line` starts at the macro's name. A second definition of the same name replaces the first
// without comparing them.
void Preprocessor::DefineMacro(const std::vector<Token>& line, const Token& where) {
    if (line.empty() || line[0].kind != TokenKind::Identifier)
        throw SourceError(Place(where), "macro name missing after #define");
    Macro macro;
    macro.name = line[0].text;
    macro.file = line[0].file;
    macro.line = line[0].line;
    std::size_t bodyStart = 1;
    // The missing space decides: "F(x) x" is a function-like macro, while "F (x)" is an
    // object-like one whose body is "(x)".
    if (line.size() > 1 && line[1].Is("(") && !line[1].spaceBefore) {
        macro.functionLike = true;
        std::size_t i = 2;
        for (;; ++i) {
            if (i >= line.size())
                throw SourceError(Place(where), "missing ')' in macro parameter list");
            const Token& token = line[i];
            if (token.Is(")"))
                break;
            if (token.Is(","))
                continue;
            // The variable arguments are simply the last parameter. A bare "..." names it
            // __VA_ARGS__, while "args..." keeps the name args, so Substitute needs no separate
            // case to find them.
            if (token.Is("...")) {
                macro.variadic = true;
                macro.parameters.push_back("__VA_ARGS__");
            } else if (token.kind == TokenKind::Identifier) {
                if (i + 1 < line.size() && line[i + 1].Is("...")) {
                    macro.variadic = true;
                    ++i;
                }
                macro.parameters.push_back(token.text);
            } else {
                throw SourceError(Place(token), "invalid token in macro parameter list");
            }
        }
        bodyStart = i + 1;
    }
    macro.body = Rest(line, bodyStart);
    for (Token& token : macro.body) {
        token.lineStart = false;
        // Marks the operators by a flag, set only on a ## written in a macro body. A ## that
        // arrives through an argument has the same text but must not join anything.
        token.pasteOperator = token.Is("##");
    }
    // The first token of an expansion takes its spacing from the call, not from the gap between
    // the name and the body.
    if (!macro.body.empty())
        macro.body.front().spaceBefore = false;
    macro.order = ++definitions_;
    std::string name = macro.name;
    macros_.insert_or_assign(std::move(name), std::move(macro));
}

bool Preprocessor::IsDefined(const std::string& name) const {
    // The include queries count as defined, so that a header can ask whether they are there.
    return macros_.count(name) != 0 || name == "__has_include" || name == "__has_include_next";
}

// Evaluates the expression of #if or #elif: the queries are answered, macros expanded, leftover
// identifiers turned into 0, and the rest given to EvaluateConstant. Throws when no value comes
// out, as for an empty line.
bool Preprocessor::Condition(std::vector<Token> line, const Token& where) {
    std::string path;
    int searchIndex = 0;
    // defined and __has_include are answered before the macros are expanded, and again for
    // those that a macro expanded to.
    auto answerQueries = [&](const std::vector<Token>& tokens) {
        std::vector<Token> answered;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            // Answered before expansion because otherwise the name asked about would be replaced
            // by its body: with X defined as 1, "defined(X)" would become "defined(1)".
            if (token.IsIdentifier("defined")) {
                const bool parenthesised = i + 1 < tokens.size() && tokens[i + 1].Is("(");
                const std::size_t nameAt = i + (parenthesised ? 2 : 1);
                if (nameAt >= tokens.size() || tokens[nameAt].kind != TokenKind::Identifier)
                    throw SourceError(Place(where), "macro name missing after defined");
                answered.push_back(NumberToken(token, IsDefined(tokens[nameAt].text)));
                i = nameAt;
                if (parenthesised) {
                    if (i + 1 >= tokens.size() || !tokens[i + 1].Is(")"))
                        throw SourceError(Place(where), "missing ')' after defined");
                    ++i;
                }
            } else if (token.IsIdentifier("__has_include") ||
                       token.IsIdentifier("__has_include_next")) {
                std::size_t close = i + 1;
                while (close < tokens.size() && !tokens[close].Is(")"))
                    ++close;
                if (i + 1 >= tokens.size() || !tokens[i + 1].Is("(") || close >= tokens.size())
                    throw SourceError(Place(where), "malformed __has_include");
                std::string name;
                bool quoted = false;
                if (tokens[i + 2].kind == TokenKind::String) {
                    name = tokens[i + 2].text.substr(1, tokens[i + 2].text.size() - 2);
                    quoted = true;
                } else {
                    // Token i + 1 is the opening parenthesis, i + 2 the '<' and close - 1 the '>',
                    // so the name is what lies between i + 3 and close - 2.
                    for (std::size_t j = i + 3; j + 1 < close; ++j)
                        name += tokens[j].text;
                }
                // The plain __has_include has 13 characters, so a longer text is the _next form.
                // Any result from 0 up means found, and the path and index are discarded because
                // nothing is included here.
                const bool found = FindInclude(name, quoted, token.text.size() > 13, where.file,
                                               path, searchIndex) >= 0;
                answered.push_back(NumberToken(token, found));
                i = close;
            } else {
                answered.push_back(token);
            }
        }
        return answered;
    };
    std::vector<Token> expanded = answerQueries(Expand(answerQueries(line)));
    std::vector<Token> final;
    for (std::size_t i = 0; i < expanded.size(); ++i) {
        const Token& token = expanded[i];
        if (token.kind != TokenKind::Identifier) {
            final.push_back(token);
            continue;
        }
        // Every identifier left is 0; a feature query with its arguments too.
        if (IsFunctionMacroQuery(token.text) && i + 1 < expanded.size() &&
            expanded[i + 1].Is("(")) {
            int depth = 0;
            // Starts on the opening parenthesis and stops on its match, so __has_attribute(x) as a
            // whole becomes a single 0. Without this the expression would read "0(0)", which is
            // not valid.
            for (++i; i < expanded.size(); ++i) {
                if (expanded[i].Is("("))
                    ++depth;
                else if (expanded[i].Is(")") && --depth == 0)
                    break;
            }
        }
        final.push_back(NumberToken(token, false));
    }
    const std::optional<ConstantValue> value = EvaluateConstant(final, {});
    if (!value)
        throw SourceError(Place(where), "invalid #if expression: " + Spelling(line));
    return value->IsTrue();
}

// Returns the file's number in files_, or -1 when it is not found. For a file not seen before the
// result equals files_.size() and `path` and `searchIndex` are filled in; adding the entry is left
// to the caller. For a known file those two are left unchanged.
int Preprocessor::FindInclude(const std::string& name, bool quoted, bool next, int from,
                              std::string& path, int& searchIndex) {
    namespace fs = std::filesystem;
    const SourceFile& including = files_[static_cast<std::size_t>(from)];
    auto known = [&](const std::string& candidate, int index) {
        for (std::size_t i = 0; i < files_.size(); ++i)
            if (files_[i].path == candidate)
                return static_cast<int>(i);
        path = candidate;
        searchIndex = index;
        return static_cast<int>(files_.size());
    };
    std::error_code error;
    if (quoted && !next && from != 0) {
        const fs::path beside = fs::path(including.path).parent_path() / name;
        // A file found beside its includer takes over the includer's search index, so an
        // #include_next in it goes on from the same directory.
        if (fs::is_regular_file(beside, error))
            return known(beside.lexically_normal().string(), including.searchIndex);
    }
    std::size_t start = 0;
    // Continues after the directory the including file came from: a file found through entry 1
    // searches from entry 2. With index -1 there is no such place and the search starts at the
    // beginning.
    if (next && including.searchIndex >= 0)
        start = static_cast<std::size_t>(including.searchIndex) + 1;
    for (std::size_t i = start; i < searchPath_.size(); ++i) {
        if (searchPath_[i] == BuiltinDirectory) {
            if (BuiltinHeader(name))
                return known(std::string(BuiltinDirectory) + "/" + name, static_cast<int>(i));
            continue;
        }
        const fs::path candidate = fs::path(searchPath_[i]) / name;
        if (fs::is_regular_file(candidate, error))
            return known(candidate.lexically_normal().string(), static_cast<int>(i));
    }
    return -1;
}

void Preprocessor::Include(const std::vector<Token>& line, const Token& where, bool next) {
    std::vector<Token> operand = line;
    // Expanded only when the operand begins with a name, as in "#include HEADER". In <linux/a.h> a
    // macro called linux would otherwise change the path.
    if (!operand.empty() && operand[0].kind == TokenKind::Identifier)
        operand = Expand(operand);
    std::string name;
    bool quoted = false;
    if (!operand.empty() && operand[0].kind == TokenKind::String) {
        name = operand[0].text.substr(1, operand[0].text.size() - 2);
        quoted = true;
    } else if (!operand.empty() && operand[0].Is("<")) {
        std::size_t i = 1;
        for (; i < operand.size() && !operand[i].Is(">"); ++i)
            name += operand[i].text;
        if (i >= operand.size())
            throw SourceError(Place(where), "expected '>' after the header name");
    } else {
        throw SourceError(Place(where), "expected \"FILENAME\" or <FILENAME>");
    }
    if (depth_ >= MaximumIncludeDepth)
        throw SourceError(Place(where), "#include nested too deeply");
    std::string path;
    int searchIndex = -1;
    const int file = FindInclude(name, quoted, next, where.file, path, searchIndex);
    if (file < 0)
        throw SourceError(Place(line.empty() ? where : line[0]), "'" + name + "' file not found");
    // A result equal to the size means a new file, and the entry added here gets exactly that
    // number. A file included again keeps its first entry.
    if (file == static_cast<int>(files_.size()))
        files_.push_back({path, InLibraryDirectory(path), searchIndex});
    // What the library's own headers include by quotes is the library's too.
    if (quoted && files_[static_cast<std::size_t>(where.file)].own)
        files_[static_cast<std::size_t>(file)].own = true;
    // The entry and its `own` mark are complete before this point, because the nested includes
    // read the mark of the file they stand in. The depth limit ends a header that keeps including
    // itself.
    ++depth_;
    ProcessFile(file);
    --depth_;
}

// A token whose hidden set has its own name came out of that macro's expansion and is left alone.
// This is what ends the recursion of "#define f f + 1".
const Macro* Preprocessor::MacroToExpand(const Token& token) const {
    if (token.kind != TokenKind::Identifier)
        return nullptr;
    const auto found = macros_.find(token.text);
    if (found == macros_.end() || token.Hides(token.text))
        return nullptr;
    return &found->second;
}

// Expands one call whose name, `token`, has already been taken from `source`, and puts the result
// in front of what is left there. Returns false, with nothing taken, when a function-like macro's
// name is not followed by "(".
bool Preprocessor::ExpandMacro(const Macro& macro, const Token& token, Source& source) const {
    std::vector<std::vector<Token>> arguments;
    if (macro.functionLike) {
        const Token* next = source.Peek();
        if (!next || !next->Is("("))
            return false;
        source.Take();
        arguments.emplace_back();
        int depth = 0;
        for (;;) {
            if (!source.Peek())
                throw SourceError(Place(token), "unterminated call of macro " + macro.name);
            Token argumentToken = source.Take();
            if (argumentToken.Is("(")) {
                ++depth;
            } else if (argumentToken.Is(")")) {
                if (depth == 0)
                    break;
                --depth;
            } else if (argumentToken.Is(",") && depth == 0 &&
                       !(macro.variadic && arguments.size() == macro.parameters.size())) {
                arguments.emplace_back();
                continue;
            }
            argumentToken.lineStart = false;
            arguments.back().push_back(std::move(argumentToken));
        }
        // The empty parentheses of a call always start one empty argument, which a macro without
        // parameters does not take. With one parameter it stays, as an empty argument.
        if (macro.parameters.empty() && arguments.size() == 1 && arguments[0].empty())
            arguments.clear();
        // The variable arguments may be left out together with their comma: for (f, ...) the call
        // (a) gets an empty second argument.
        if (macro.variadic && arguments.size() + 1 == macro.parameters.size())
            arguments.emplace_back();
        if (arguments.size() != macro.parameters.size())
            throw SourceError(Place(token), "macro " + macro.name + " takes " +
                                                std::to_string(macro.parameters.size()) +
                                                " arguments, not " +
                                                std::to_string(arguments.size()));
    }
    std::vector<Token> result = Substitute(macro, arguments, token);
    // The result hides this macro and all that the name token already hid, so macros that expand
    // to each other stop as well.
    auto hidden = std::make_shared<std::set<std::string>>();
    if (token.hidden)
        *hidden = *token.hidden;
    hidden->insert(macro.name);
    std::shared_ptr<const std::set<std::string>> shared = hidden;
    // The tokens of one argument mostly share their hidden set: each is merged once.
    std::vector<
        std::pair<const std::set<std::string>*, std::shared_ptr<const std::set<std::string>>>>
        merges;
    for (Token& produced : result) {
        if (produced.hidden && produced.hidden != shared) {
            const auto known = std::find_if(merges.begin(), merges.end(), [&](const auto& merge) {
                return merge.first == produced.hidden.get();
            });
            if (known != merges.end()) {
                produced.hidden = known->second;
            } else {
                // Tokens from an argument may already hide names of their own, which must be kept.
                // The merge makes a new set because the old one may be shared with other tokens.
                auto merged = std::make_shared<std::set<std::string>>(*produced.hidden);
                merged->insert(hidden->begin(), hidden->end());
                merges.emplace_back(produced.hidden.get(), merged);
                produced.hidden = std::move(merged);
            }
        } else {
            produced.hidden = shared;
        }
        // The result takes the place of the call. Since the results of nested calls are placed in
        // the same way, errors point to the outermost call in the file.
        produced.file = token.file;
        produced.line = token.line;
        produced.column = token.column;
        produced.lineStart = false;
    }
    if (!result.empty())
        result.front().spaceBefore = token.spaceBefore;
    // Placed before the remaining tokens, so a result that ends in the name of a function-like
    // macro can take its "(" from the text that follows.
    source.pending.insert(source.pending.begin(), std::make_move_iterator(result.begin()),
                          std::make_move_iterator(result.end()));
    return true;
}

// Builds the body with its arguments in two passes: the first puts the arguments in, the second
// carries out the ## operators. `arguments` must have one entry for each parameter, as ExpandMacro
// has checked.
std::vector<Token> Preprocessor::Substitute(const Macro& macro,
                                            const std::vector<std::vector<Token>>& arguments,
                                            const Token& call) const {
    auto parameterIndex = [&](const Token& token) {
        if (!macro.functionLike || token.kind != TokenKind::Identifier)
            return -1;
        for (std::size_t i = 0; i < macro.parameters.size(); ++i)
            if (macro.parameters[i] == token.text)
                return static_cast<int>(i);
        return -1;
    };
    const std::vector<Token>& body = macro.body;
    std::vector<Token> out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const Token& token = body[i];
        if (macro.functionLike && token.Is("#") && i + 1 < body.size() &&
            parameterIndex(body[i + 1]) >= 0) {
            // The # operator takes the argument as written, before any macro in it is expanded.
            out.push_back(Stringized(
                arguments[static_cast<std::size_t>(parameterIndex(body[i + 1]))], token));
            ++i;
            continue;
        }
        const int parameter = parameterIndex(token);
        if (parameter < 0) {
            out.push_back(token);
            continue;
        }
        const std::vector<Token>& argument = arguments[static_cast<std::size_t>(parameter)];
        const bool afterPaste = i > 0 && body[i - 1].pasteOperator;
        const bool beforePaste = i + 1 < body.size() && body[i + 1].pasteOperator;
        const bool variadicArgument =
            macro.variadic && parameter + 1 == static_cast<int>(macro.parameters.size());
        // ", ## __VA_ARGS__" drops the comma when there are no variable arguments.
        if (afterPaste && variadicArgument && i >= 2 && body[i - 2].Is(",")) {
            // The last token of `out` is the ## and the one before it the comma. The ## is removed
            // in both cases, so the comma is never joined to the first argument; with no arguments
            // the comma goes too.
            out.pop_back();
            if (argument.empty())
                out.pop_back();
            else
                out.insert(out.end(), argument.begin(), argument.end());
            continue;
        }
        // Next to ## an argument is used unexpanded. An empty one leaves a placemarker, so that
        // the operator has an operand and does not join an unrelated neighbour.
        if (afterPaste || beforePaste) {
            if (argument.empty()) {
                Token placemarker = call;
                placemarker.kind = TokenKind::Placemarker;
                placemarker.text.clear();
                out.push_back(placemarker);
            } else {
                for (Token copy : argument) {
                    copy.pasteOperator = false;
                    out.push_back(std::move(copy));
                }
            }
            continue;
        }
        // Elsewhere the argument is fully expanded by itself first, so a call inside it cannot
        // take tokens from the body around it.
        std::vector<Token> expanded = Expand(argument);
        if (!expanded.empty())
            expanded.front().spaceBefore = token.spaceBefore;
        for (Token& copy : expanded)
            copy.pasteOperator = false;
        out.insert(out.end(), expanded.begin(), expanded.end());
    }
    // The ## operators join their neighbours into one token.
    std::vector<Token> pasted;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // A ## without a neighbour on one side is dropped.
        if (!out[i].pasteOperator || pasted.empty() || i + 1 >= out.size()) {
            if (!out[i].pasteOperator)
                pasted.push_back(std::move(out[i]));
            continue;
        }
        // Joins from left to right, with the last result as the left side: a ## b ## c makes ab
        // and then abc. Of an argument with several tokens only the one next to the operator is
        // joined, so "x y" ## z gives "x yz".
        Token left = pasted.back();
        const Token& right = out[++i];
        if (left.kind == TokenKind::Placemarker) {
            pasted.back() = right;
            continue;
        }
        if (right.kind == TokenKind::Placemarker)
            continue;
        std::vector<Token> joined = Tokenize(left.text + right.text, call.file, Place(call));
        // The joined text must read as exactly one token: + and = give +=, while text that splits
        // into several is an error.
        if (joined.size() != 1)
            throw SourceError(Place(call), "pasting \"" + left.text + "\" and \"" + right.text +
                                               "\" does not give a valid token");
        joined[0].spaceBefore = left.spaceBefore;
        joined[0].hidden = left.hidden;
        pasted.back() = joined[0];
    }
    std::vector<Token> result;
    for (Token& token : pasted)
        if (token.kind != TokenKind::Placemarker)
            result.push_back(std::move(token));
    return result;
}

// Expands a list on its own, for arguments, conditions and include operands. The source has no
// file behind it, so a function-like macro's name at the end of the list stays as it is, and a
// call not closed within the list throws.
std::vector<Token> Preprocessor::Expand(const std::vector<Token>& tokens) const {
    Source source;
    source.pending.assign(tokens.begin(), tokens.end());
    std::vector<Token> out;
    while (!source.pending.empty()) {
        Token token = source.Take();
        if (const Macro* macro = MacroToExpand(token); macro && ExpandMacro(*macro, token, source))
            continue;
        if (token.kind != TokenKind::Placemarker)
            out.push_back(std::move(token));
    }
    return out;
}

} // namespace oriel::c_import
