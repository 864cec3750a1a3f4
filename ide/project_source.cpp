#include "ide/project_source.h"

#include "platform/ascii_characters.h"
#include "platform/dos_path.h"

namespace oriel::ide {

namespace {

// Pascal's words are equal but for case, as DOS names are.
bool SameWord(std::string_view a, std::string_view b) {
    return SameNameIgnoringCase(a, b);
}

// Reads Pascal tokens one at a time; blanks and comments lie between them.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // Skips blanks and comments; the text of the first brace comment passed (not a compiler
    // directive) goes to comment when it is given.
    void SkipGaps(std::string* comment = nullptr) {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (IsAsciiSpace(c)) {
                ++at_;
            } else if (c == '{') {
                const std::size_t close = text_.find('}', at_ + 1);
                const std::size_t end = close == std::string_view::npos ? text_.size() : close;
                const std::string_view body = text_.substr(at_ + 1, end - at_ - 1);
                if (comment && comment->empty() && !body.starts_with('$'))
                    *comment = Trimmed(body);
                at_ = close == std::string_view::npos ? text_.size() : close + 1;
            } else if (text_.substr(at_).starts_with("(*")) {
                const std::size_t close = text_.find("*)", at_ + 2);
                at_ = close == std::string_view::npos ? text_.size() : close + 2;
            } else if (text_.substr(at_).starts_with("//")) {
                const std::size_t lineEnd = text_.find_first_of("\r\n", at_);
                at_ = lineEnd == std::string_view::npos ? text_.size() : lineEnd;
            } else {
                return;
            }
        }
    }

    bool AtEnd() const { return at_ >= text_.size(); }
    std::size_t Offset() const { return at_; }
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

    // An identifier at the cursor; empty when there is none.
    std::string_view Identifier() {
        if (AtEnd() || !IsIdentifierStart(text_[at_]))
            return {};
        const std::size_t start = at_;
        while (at_ < text_.size() && IsIdentifierChar(text_[at_]))
            ++at_;
        return text_.substr(start, at_ - start);
    }

    // A quoted string at the cursor ('' stands for one quote); false when there is none.
    bool String(std::string& value) {
        if (Peek() != '\'')
            return false;
        value.clear();
        ++at_;
        while (at_ < text_.size()) {
            if (text_[at_] == '\'') {
                // A doubled quote adds one quote and the string goes on: 'it''s' gives it's.
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') {
                    value += '\'';
                    at_ += 2;
                    continue;
                }
                ++at_;
                return true;
            }
            value += text_[at_++];
        }
        // An unclosed string takes the rest of the text and still counts as a string.
        // ReadUsesClause then finds neither comma nor semicolon and leaves the clause Unreadable.
        return true;
    }

    // Any other single token (a symbol, a number, a string); moves past it.
    void SkipToken() {
        std::string ignored;
        if (String(ignored) || !Identifier().empty())
            return;
        // Even an unknown character moves the cursor, so the loops that call this make progress.
        // It does not test for the end of the text; callers do that first, with AtEnd or Peek.
        ++at_;
    }

private:
    static std::string Trimmed(std::string_view text) {
        while (!text.empty() && IsAsciiSpace(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && IsAsciiSpace(text.back()))
            text.remove_suffix(1);
        return std::string(text);
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Moves the scanner past the word "uses"; false when the source has none.
bool FindUses(Scanner& scanner) {
    // Comments and quoted strings are passed whole, so a "uses" inside one does not match.
    for (scanner.SkipGaps(); !scanner.AtEnd(); scanner.SkipGaps()) {
        const std::string_view word = scanner.Identifier();
        if (word.empty())
            scanner.SkipToken();
        else if (SameWord(word, "uses"))
            return true;
    }
    return false;
}

// Offset just past the ";" of the program heading; 0 when there is none.
std::size_t EndOfHeading(std::string_view source) {
    Scanner scanner(source);
    scanner.SkipGaps();
    if (!SameWord(scanner.Identifier(), "program") && !SameWord(scanner.Identifier(), "library"))
        return 0;
    for (scanner.SkipGaps(); !scanner.AtEnd(); scanner.SkipGaps()) {
        // A heading that is found ends at offset 1 or later, which leaves 0 free to mean none.
        // "program Demo;" gives 13.
        if (scanner.Peek() == ';')
            return scanner.Offset() + 1;
        scanner.SkipToken();
    }
    return 0;
}

std::string_view TrimmedLine(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

bool StartsWithWord(std::string_view line, std::string_view word) {
    // Only the prefix is compared, not what follows it, so "application.createform(TMain, Main);"
    // matches "Application.CreateForm".
    return line.size() >= word.size() && SameWord(line.substr(0, word.size()), word);
}

} // namespace

UsesClause ReadUsesClause(std::string_view source) {
    UsesClause clause;
    Scanner scanner(source);
    if (!FindUses(scanner))
        return clause;
    // Stands until a semicolon is reached, so each early return below reports a broken clause
    // together with the entries read before the fault.
    clause.state = UsesClause::State::Unreadable;
    for (;;) {
        scanner.SkipGaps();
        UsesEntry entry;
        entry.name = std::string(scanner.Identifier());
        if (entry.name.empty())
            return clause;
        scanner.SkipGaps(&entry.formName);
        // A word after the unit's name must be "in" with a quoted file after it; otherwise reading
        // stops before this entry is added.
        if (const std::string_view word = scanner.Identifier(); !word.empty()) {
            scanner.SkipGaps();
            if (!SameWord(word, "in") || !scanner.String(entry.file))
                return clause;
            // In "Main in 'MAIN.PAS' {MainForm}" the form name is picked up here, after the file.
            scanner.SkipGaps(&entry.formName);
        }
        clause.entries.push_back(entry);
        // At the end of the text Peek gives a null character, so a clause that is cut off there is
        // neither ended nor continued and stays Unreadable.
        if (scanner.Peek() == ';') {
            clause.state = UsesClause::State::Present;
            clause.end = scanner.Offset();
            return clause;
        }
        if (scanner.Peek() != ',')
            return clause;
        scanner.SkipToken();
    }
}

std::string UnitNameOf(std::string_view source) {
    Scanner scanner(source);
    scanner.SkipGaps();
    // The word must be the first token after blanks and comments, so a program's source gives an
    // empty name.
    if (!SameWord(scanner.Identifier(), "unit"))
        return {};
    scanner.SkipGaps();
    return std::string(scanner.Identifier());
}

std::string_view LineEndOf(std::string_view source) {
    const std::size_t lf = source.find('\n');
    // The test for lf == 0 comes first so that source[lf - 1] is not read before the start of the
    // text. Text with no line end at all gets CR LF.
    return lf != std::string_view::npos && (lf == 0 || source[lf - 1] != '\r') ? "\n" : "\r\n";
}

std::string AddToUsesClause(std::string_view source, std::string_view entry) {
    const std::string eol(LineEndOf(source));
    std::string result(source);
    const UsesClause clause = ReadUsesClause(source);
    if (clause.state == UsesClause::State::Present) {
        // Inserting before the semicolon makes the new unit the last one: "uses A;" has its end at
        // 6 and becomes "uses A,", with "  B;" on the next line.
        result.insert(clause.end, "," + eol + "  " + std::string(entry));
        return result;
    }
    const std::size_t heading = EndOfHeading(source);
    const std::string text = "uses" + eol + "  " + std::string(entry) + ";";
    // Without a heading the clause goes to the top with a blank line below it; otherwise the blank
    // line stands between heading and clause.
    result.insert(heading, heading == 0 ? text + eol + eol : eol + eol + text);
    return result;
}

std::string AddToMainBlock(std::string_view source, std::string_view statement) {
    const std::string eol(LineEndOf(source));
    std::size_t afterLastCreate = std::string_view::npos, beforeRun = std::string_view::npos,
                beforeFinalEnd = std::string_view::npos;
    for (std::size_t start = 0; start < source.size();) {
        const std::size_t lf = source.find('\n', start);
        const std::size_t next = lf == std::string_view::npos ? source.size() : lf + 1;
        const std::string_view line = TrimmedLine(source.substr(start, next - start));
        // Form creations and "end." keep their last match, Application.Run its first. After a
        // creation the place is the start of the next line; for the other two it is the start of
        // the matching line.
        if (StartsWithWord(line, "Application.CreateForm"))
            afterLastCreate = next;
        else if (StartsWithWord(line, "Application.Run") && beforeRun == std::string_view::npos)
            beforeRun = start;
        else if (StartsWithWord(line, "end."))
            beforeFinalEnd = start;
        start = next;
    }
    std::size_t at = afterLastCreate != std::string_view::npos  ? afterLastCreate
                     : beforeRun != std::string_view::npos      ? beforeRun
                     : beforeFinalEnd != std::string_view::npos ? beforeFinalEnd
                                                                : source.size();
    std::string line = "  " + std::string(statement) + eol;
    // When the place chosen is the end of a text whose last line has no line end, one is added
    // first, so that the statement does not join that line.
    if (at > 0 && source[at - 1] != '\n')
        line = eol + line;
    std::string result(source);
    result.insert(at, line);
    return result;
}

} // namespace oriel::ide
