// The C preprocessor: includes, macros (object- and function-like, # and ##, variadic) and
// conditionals, for the compiler and machine the headers are read for (LP64 Linux).
#pragma once

#include "c_import/c_constant_expression.h"
#include "c_import/c_token.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace oriel::c_import {

struct SourceFile {
    std::string path;
    // Part of the library being converted: the header given, what the library's headers include
    // by quotes, and every header in a library folder (see FindLibraryDirectories).
    bool own = false;
    int searchIndex = -1; // the include directory it was found in, for #include_next
};

struct Macro {
    std::string name;
    bool functionLike = false;
    std::vector<std::string> parameters;
    bool variadic = false;
    std::vector<Token> body;
    int file = 0;
    int line = 0;
    long order = 0; // when it was (last) defined
};

struct PreprocessorOptions {
    std::vector<std::string> includeDirectories; // searched before the system's
    std::vector<std::string> defines;            // NAME or NAME=VALUE
    std::vector<std::string> systemDirectories = {"/usr/local/include",
                                                  "/usr/include/x86_64-linux-gnu", "/usr/include"};
};

class Preprocessor {
public:
    explicit Preprocessor(PreprocessorOptions options);

    // The tokens of the header and all it includes, macros expanded. Throws SourceError.
    std::vector<Token> Run(const std::string& header);

    const std::vector<SourceFile>& Files() const { return files_; }
    // The macros defined when the header ends, in the order they were (last) defined.
    std::vector<const Macro*> MacrosInOrder() const;
    // The tokens with every macro expanded, as in the text after the header.
    std::vector<Token> Expand(const std::vector<Token>& tokens) const;
    std::string Place(const Token& token) const;

private:
    struct Source;
    struct Conditional {
        bool active; // this branch's lines are read
        bool taken;  // a branch of this #if has been taken
        bool parentActive;
        bool elseSeen;
    };

    void Define(const std::string& definition);
    // The folders whose headers are the library's, whichever way they are included: each -I
    // directory, and the header's own folder when it is not a system directory itself (for
    // /usr/include/openssl/ssl.h, openssl/ under every system directory).
    void FindLibraryDirectories(const std::string& header);
    bool InLibraryDirectory(const std::string& path) const;
    void ProcessFile(int file);
    void Directive(Source& source, std::vector<Conditional>& conditionals);
    void Include(const std::vector<Token>& line, const Token& where, bool next);
    void DefineMacro(const std::vector<Token>& line, const Token& where);
    // #ifdef's and defined's answer.
    bool IsDefined(const std::string& name) const;
    bool Condition(std::vector<Token> line, const Token& where);
    int FindInclude(const std::string& name, bool quoted, bool next, int from, std::string& path,
                    int& searchIndex);
    // Expands the macro named by `token` with what follows in `source`; false when the token
    // stays as it is (a function-like macro's name without arguments).
    bool ExpandMacro(const Macro& macro, const Token& token, Source& source) const;
    // The macro that the token names and that is not hidden in it, or null.
    const Macro* MacroToExpand(const Token& token) const;
    std::vector<Token> Substitute(const Macro& macro,
                                  const std::vector<std::vector<Token>>& arguments,
                                  const Token& call) const;

    PreprocessorOptions options_;
    std::vector<std::string> searchPath_;
    std::vector<std::string> libraryDirectories_;
    std::vector<SourceFile> files_;
    std::unordered_map<std::string, Macro> macros_;
    long definitions_ = 0;
    std::vector<Token> output_;
    int depth_ = 0;
};

// The header texts the compiler itself would provide (stddef.h, stdarg.h and the like).
const char* BuiltinHeader(const std::string& name);
// The macros the compiler predefines, one "NAME VALUE" a line.
const char* PredefinedMacros();

} // namespace oriel::c_import
