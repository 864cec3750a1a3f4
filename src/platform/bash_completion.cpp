/*
 * Writes a bash function that completes a program's command line, as text. The function first
 * looks at the word before the cursor: if that is an option with a value, the row's kind of value
 * is offered and the function returns. Otherwise a chain of conditions offers option names for a
 * word starting with "-", those of a variant when its word is present, else those of the main
 * table, and operands for other words. One set of spellings is shared by all tables, so the main
 * table, handled first, decides how a common option's value is completed.
 */
#include "platform/bash_completion.h"

#include <set>
#include <vector>

namespace oriel {

namespace {

// Used both for names and for value cases, so a hidden option is neither offered nor has its value
// completed. A row that ends the options passes and its "--" is offered.
bool Offered(const OptionRow& row) {
    return !row.hidden && row.kind != OptionRow::Kind::Operand;
}

// The command that fills COMPREPLY; empty when nothing is offered.
std::string Reply(const Completion& completion) {
    switch (completion.kind) {
    case Completion::Kind::Nothing:
        return {};
    case Completion::Kind::Files:
        if (completion.pattern.empty())
            return "COMPREPLY=($(compgen -f -- \"$cur\"))";
        // compgen -X removes the names that match its filter and "!" turns that round, so "*.txt"
        // keeps only the names ending in .txt. Directories would be removed as well, so they are
        // added by a second compgen to let the user descend into them.
        return "COMPREPLY=($(compgen -f -X '!" + std::string(completion.pattern) +
               "' -- \"$cur\") $(compgen -d -- \"$cur\"))";
    case Completion::Kind::Directories:
        return "COMPREPLY=($(compgen -d -- \"$cur\"))";
    case Completion::Kind::Words:
        // The words are separated by blanks and stand between single quotes in the script, so the
        // pattern must not contain a single quote itself.
        return "COMPREPLY=($(compgen -W '" + std::string(completion.pattern) + "' -- \"$cur\"))";
    }
    return {};
}

// The names offered for the table's options: a row's long names, else its letters.
std::string Words(const OptionTable& table) {
    std::string words;
    for (const OptionRow& row : table.rows) {
        if (!Offered(row))
            continue;
        const std::vector<std::string_view> names = RowNames(row);
        // Found in a pass of its own because a row may list its letter before its long name. "-h"
        // and "--help" in one row offer only "--help"; a row with "-s" alone offers "-s".
        bool hasLong = false;
        for (const std::string_view name : names)
            hasLong = hasLong || name.starts_with("--");
        for (const std::string_view name : names)
            if (!hasLong || name.starts_with("--"))
                words.append(words.empty() ? "" : " ").append(name);
    }
    return words;
}

// One case line per option that takes a value, each spelling once over all tables.
void AppendValueCases(const OptionTable& table, std::set<std::string_view>& done,
                      std::string& script) {
    for (const OptionRow& row : table.rows) {
        if (!Offered(row) || row.argument.empty())
            continue;
        std::string patterns;
        // bash runs the first case that matches, so a spelling repeated in a later table could
        // never be reached. Only the spellings new to the set go into the pattern.
        for (const std::string_view name : RowNames(row))
            if (done.insert(name).second)
                patterns.append(patterns.empty() ? "" : " | ").append(name);
        // Every spelling has a line already; a case line without a pattern would be a syntax error
        // in the script.
        if (patterns.empty())
            continue;
        const std::string reply = Reply(row.value);
        // A row with "-o" and "--output" gives "-o | --output) COMPREPLY=(...); return ;;". With
        // nothing to offer only the return is left, which still keeps option names and operands
        // from being offered where a value belongs.
        script +=
            "        " + patterns + ") " + (reply.empty() ? "" : reply + "; ") + "return ;;\n";
    }
}

std::string WordsReply(const OptionTable& table) {
    return "COMPREPLY=($(compgen -W '" + Words(table) + "' -- \"$cur\"))";
}

} // namespace

std::string BashCompletion(const OptionTable& table, std::span<const CompletionVariant> variants) {
    const std::string program(table.program);
    const std::string function = "_oriel_" + program;
    // The cases test prev, so they complete a value given as a word of its own; one attached to
    // its letter, as in "-Iinc", is part of cur.
    std::string script = "# bash completion for " + program +
                         ", written by the build from the program's option table\n" + function +
                         "() {\n"
                         "    local cur=${COMP_WORDS[COMP_CWORD]} "
                         "prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                         "    case $prev in\n";
    // Holds views of the names, not copies, so the tables' text must last until the script is
    // complete.
    std::set<std::string_view> done;
    AppendValueCases(table, done, script);
    for (const CompletionVariant& variant : variants)
        AppendValueCases(variant.table, done, script);
    script += "    esac\n";
    // The first condition written must be "if" and the later ones "elif". Without variants the
    // main table's condition is the first.
    const char* keyword = "if";
    for (const CompletionVariant& variant : variants) {
        // The command line is joined with blanks and given one at each end, so the variant's word
        // matches only as a whole: "--modern" is not found in "--modernize". When several
        // variants' words are present, the first in the list wins.
        script += "    " + std::string(keyword) +
                  " [[ $cur == -* && \" ${COMP_WORDS[*]} \" == *\" " + std::string(variant.word) +
                  " \"* ]]; then\n        " + WordsReply(variant.table) + "\n";
        keyword = "elif";
    }
    // Comes after the variants because it holds for any word starting with "-" and would hide
    // them.
    script += "    " + std::string(keyword) + " [[ $cur == -* ]]; then\n        " +
              WordsReply(table) + "\n";
    // An "else" with no command after it is a syntax error in bash, so the branch is left out when
    // there are no operands to offer.
    if (const std::string operands = Reply(table.operands); !operands.empty())
        script += "    else\n        " + operands + "\n";
    // "-o filenames" makes bash treat the results as file names: it adds a slash to directories
    // and quotes special characters.
    script += "    fi\n}\ncomplete -o filenames -F " + function + " " + program + "\n";
    return script;
}

} // namespace oriel
