/*
 * Splits a command line into options and operands by looking each argument up in the option table.
 * Next takes one argument and settles what it is; ReadLetter serves the letters of a group over
 * several calls, and WithValue gives an option its value, taking a further argument if it must.
 * Two positions are kept between calls: the index of the next argument and the unread rest of a
 * group, which comes first. What is returned points into the table and the arguments, so both must
 * outlive the reader and its results.
 */
#include "platform/argument_reader.h"

namespace oriel {

namespace {

bool IsLetterOption(std::string_view word) {
    // A lone letter such as "-s" is too short to count: Next has already tried it as a whole name.
    // The second test keeps "--name" from being read as letters.
    return word.size() > 2 && word[0] == '-' && word[1] != '-';
}

// The row with the single-letter name "-LETTER", and that name.
std::optional<Argument> FindLetter(const OptionTable& table, char letter) {
    for (const OptionRow& row : table.rows) {
        // Without this test a "--" row that ends the options would match the letter "-", as in
        // "-s-".
        if (row.kind != OptionRow::Kind::Option)
            continue;
        // The spelling comes from the table because the argument may not contain it: nowhere in
        // "-si" do the characters "-i" stand together.
        for (const std::string_view name : RowNames(row))
            if (name.size() == 2 && name[0] == '-' && name[1] == letter)
                return Argument{.option = &row, .spelling = name};
    }
    return std::nullopt;
}

} // namespace

// With argc 0 the size argc - 1 would wrap round to a huge number, so the span is left empty
// unless there is an argument after the program's name.
ArgumentReader::ArgumentReader(const OptionTable& table, int argc, char** argv)
    : table_(table),
      arguments_(argc > 1 ? std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1))
                          : std::span<char* const>()) {}

std::string ArgumentReader::Unknown(std::string_view word) {
    return "unknown option " + std::string(word);
}

std::optional<Argument> ArgumentReader::Fail(std::string reason) {
    // Nothing clears the reason afterwards; it stays until another failure replaces it.
    error_ = std::move(reason);
    return std::nullopt;
}

std::optional<Argument> ArgumentReader::Next() {
    // Comes before the test for the end: when "-si" is the last argument, next_ already equals the
    // size while "i" is still to be read.
    if (!group_.empty())
        return ReadLetter();
    if (next_ == arguments_.size())
        return std::nullopt;
    const std::string_view word = arguments_[next_++];
    // The empty argument is an operand, and must be tested before word[0] is looked at. A "-"
    // alone that the table does not accept as an operand goes on to be looked up as an option.
    if (optionsEnded_ || word.empty() || word[0] != '-' || (word == "-" && table_.dashIsOperand))
        return Argument{.spelling = word, .word = word};
    if (FindOption(table_, word, OptionRow::Kind::EndOfOptions)) {
        optionsEnded_ = true;
        // Recurses once at most, since with optionsEnded_ set the next argument is returned as an
        // operand or the command line is at its end.
        return Next();
    }
    // The whole argument is tried before its letters, so a row named "-ab" wins over the group -a
    // -b. Nothing is attached in this form, so a value comes from the next argument.
    if (const OptionRow* row = FindOption(table_, word))
        return WithValue({.option = row, .spelling = word, .word = word}, {});
    if (IsLetterOption(word) && table_.groupsLetters) {
        // The word has more than two characters, so at least two letters remain after the dash and
        // ReadLetter may look at the first.
        group_ = word.substr(1);
        groupWord_ = word;
        return ReadLetter();
    }
    // Without grouping, only a letter that takes a value may have text after it: "-Iinc" gives -I
    // the value "inc", but "-sx" is unknown when -s takes none.
    if (IsLetterOption(word))
        if (std::optional<Argument> letter = FindLetter(table_, word[1]);
            letter && !letter->option->argument.empty()) {
            letter->word = word;
            return WithValue(*letter, word.substr(2));
        }
    return Fail(Unknown(word));
}

// Expects group_ not to be empty; both calls in Next see to that.
std::optional<Argument> ArgumentReader::ReadLetter() {
    std::optional<Argument> letter = FindLetter(table_, group_[0]);
    group_.remove_prefix(1);
    if (!letter) {
        // The rest of the group is dropped, so a further call of Next would go on with the next
        // argument. The message names the whole argument: for "-sx" with no -x, -s is returned
        // first and then "unknown option -sx" is reported.
        group_ = {};
        return Fail(Unknown(groupWord_));
    }
    letter->word = groupWord_;
    if (letter->option->argument.empty())
        return letter;
    // The letters left are the value: "-sIinc" gives -s, then -I with "inc". The group is emptied
    // so that they are not read as options too. For a letter at the end of the group nothing is
    // attached, and WithValue turns to the next argument.
    const std::string_view attached = group_;
    group_ = {};
    return WithValue(*letter, attached);
}

std::optional<Argument> ArgumentReader::WithValue(Argument argument, std::string_view attached) {
    const OptionRow& row = *argument.option;
    if (row.argument.empty())
        return argument;
    // Empty attached text means that no value was attached. An empty value can still be given as
    // an argument of its own, which is taken below.
    if (!attached.empty()) {
        argument.value = attached;
        return argument;
    }
    if (next_ == arguments_.size()) {
        // Set only here, so a caller can tell a missing value from an unknown option without
        // comparing messages.
        lackingValue_ = &row;
        return Fail(row.missingValue.empty()
                        ? "option " + std::string(argument.spelling) + " needs a value"
                        : std::string(row.missingValue));
    }
    argument.value = arguments_[next_++];
    return argument;
}

} // namespace oriel
