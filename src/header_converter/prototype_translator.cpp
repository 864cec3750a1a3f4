#include "header_converter/prototype_translator.h"

#include "header_converter/export_table.h"
#include "header_converter/implementation_texts.h"
#include "header_converter/pascal_type_writer.h"
#include "header_converter/type_text.h"
#include "platform/byte_scan.h"

namespace oriel {

namespace {

// Where a piece splits: its first ",", unless there is none or a brace comment ends at or
// after it (the "}" stands at or before the comma, or a "{" before it opens the comment the
// comma stands in); then its first "}". So a comma inside a brace comment does not split.
// Whichever of the three comes first decides.
int SplitPosition(const ShortString& piece) {
    const std::string_view text = piece.View();
    const std::size_t first = FindFirstAmong<',', '{', '}'>(text);
    if (first == std::string_view::npos)
        return 0;
    if (text[first] != '{')
        return static_cast<int>(first) + 1;
    // A comment opens before any comma: its end, else a comma after it, else nothing.
    std::size_t at = FindFirstAmong<'}'>(text, first);
    if (at == std::string_view::npos)
        at = FindFirstAmong<','>(text, first);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// The end of the parameter list: ");", else ")".
int ClosingPosition(const ShortString& piece) {
    const int closing = Pos(");", piece);
    return closing ? closing : Pos(")", piece);
}

// Moves back from the end to the last blank or star, stopping at position 1.
int NameStop(const ShortString& piece) {
    int stop = piece.Length();
    while (stop > 1 && piece[stop] != ' ' && piece[stop] != '*')
        --stop;
    return stop;
}

} // namespace

void PrototypeTranslator::Translate(const ShortString& line, LineSource& intermediate,
                                    UnitPass pass) {
    const int firstLine = intermediate.LinesRead();
    TextSink& unit = target_.unit;
    if (!target_.kept) {
        WriteRoutine(line, intermediate, unit);
        WriteEnd(pass, unit);
        return;
    }

    // The implementation pass takes the routine kept for this prototype, gives it its
    // external clause and passes over the lines its translation read.
    if (pass == UnitPass::Implementation) {
        int linesRead = 0;
        if (target_.kept->Take(firstLine, linesRead, name_, keptText_)) {
            unit.Write(keptText_);
            for (ShortString skipped; linesRead > 0 && intermediate.ReadLine(skipped);)
                --linesRead;
        } else {
            WriteRoutine(line, intermediate, unit);
        }
        WriteEnd(pass, unit);
        return;
    }

    // The interface pass translates the routine once for both sections and keeps it, with
    // its name, for the implementation pass.
    routine_.Clear();
    WriteRoutine(line, intermediate, routine_);
    unit.Write(routine_.Text());
    WriteEnd(UnitPass::Interface, unit);
    target_.kept->Add(firstLine, intermediate.LinesRead() - firstLine, name_, routine_.Text());
}

void PrototypeTranslator::WriteRoutine(const ShortString& line, LineSource& intermediate,
                                       TextSink& out) {
    CutIntoPieces(line, intermediate);

    ShortString pendingComment;
    for (int x = 1; x <= count_; ++x) {
        // A comment cut off the previous piece.
        if (!pendingComment.Empty()) {
            pendingComment.SetLength(pendingComment.Length() - 1);
            NormalizeText(pendingComment);
            out.Write(pendingComment);
            out.Write(" }");
        }
        // A brace comment in this piece waits for the next one.
        ShortString& piece = pieces_[x];
        NormalizeText(piece);
        const int open = Pos("{", piece);
        if (open > 0 && Pos("}", piece) > 0) {
            pendingComment = Copy(piece, open, ShortString::MaxLength);
            piece.SetLength(open - 1);
            NormalizeText(piece);
        } else {
            pendingComment.SetLength(0);
        }
        // The first piece is the routine's heading, every later one a parameter.
        if (x == 1)
            WriteHeading(piece, out);
        else
            WriteParameter(piece, x, out);
    }
    WriteResult(out);
}

void PrototypeTranslator::CutIntoPieces(const ShortString& line, LineSource& intermediate) {
    // Before and after the "(".
    const int open = Pos("(", line);
    pieces_[1] = Copy(line, 1, open - 1);
    pieces_[2] = Copy(line, open + 1, ShortString::MaxLength);
    count_ = 2;

    for (;;) {
        // One piece per parameter; the 64th keeps the rest.
        for (int c = SplitPosition(pieces_[count_]); c > 0 && count_ < MaxPieces;
             c = SplitPosition(pieces_[count_])) {
            ShortString& piece = pieces_[count_];
            pieces_[count_ + 1] = Copy(piece, c + 1, ShortString::MaxLength);
            piece.SetLength(piece[c] == '}' ? c : c - 1);
            ++count_;
        }

        // The list closes in this piece.
        int c = ClosingPosition(pieces_[count_]);
        if (c > 0) {
            pieces_[count_].SetLength(c - 1);
            return;
        }

        // The list goes on in the next line; never beyond the 64th piece.
        if (!pieces_[count_].Empty()) {
            if (count_ == MaxPieces)
                return;
            ++count_;
        }
        ShortString next;
        const bool read = !intermediate.Eof() && intermediate.ReadLine(next);
        NormalizeText(next);
        pieces_[count_] = next;
        c = ClosingPosition(next);
        if (c > 1)
            c = 0;
        if (c == 1) {
            --count_;
            return;
        }

        // The line just read is cut like the first one, also when it was the last line;
        // the end of the file stops the cutting when the next line is due.
        if (!(c == 0 && next.Length() >= 2 && count_ < MaxPieces && read))
            return;
    }
}

void PrototypeTranslator::WriteHeading(const ShortString& piece, TextSink& unit) {
    // The name follows the last blank or star; without one the result is int.
    const int stop = NameStop(piece);
    if (stop == 1 && piece[1] != ' ' && piece[1] != '*') {
        name_ = piece;
        returnText_ = "int";
    } else {
        name_ = Copy(piece, stop + 1, ShortString::MaxLength);
        returnText_ = Copy(piece, 1, stop);
    }
    NormalizeText(returnText_);
    UpperCaseText(returnText_);

    const bool isProcedure = Copy(piece, 1, 5) == "void ";
    unit.EndLine();
    if (!target_.explicitUnit) {
        unit.Write(isProcedure ? "procedure " : "function ");
        column_ = isProcedure ? 10 : 9;
        unit.Write(name_);
        column_ += name_.Length();
        return;
    }
    unit.Write("var ");
    column_ = 4;
    unit.Write(name_);
    if (target_.nameList)
        target_.nameList->WriteLine(name_);
    column_ += name_.Length();
    unit.Write(isProcedure ? ": procedure" : ": function");
    column_ += 10;
}

void PrototypeTranslator::WriteParameter(ShortString& piece, int x, TextSink& unit) {
    // "(void)" and "()": no parameter list at all.
    if (x == 2 && count_ == 2 && (piece == "void" || piece.Empty()))
        return;
    // The first parameter opens the list, every later one starts a line under it.
    if (x == 2) {
        ++column_;
        unit.Write("(");
    } else {
        unit.EndLine();
        unit.WriteBlanks(column_);
    }
    // "Const " for a const parameter, "var " for a reference.
    WriteParamPrefix(piece, unit);
    // A piece that held only a comment.
    if (piece.Empty() || piece[1] == '{')
        return;
    // The name follows the last blank or star; without one it is "_" and the number.
    const int stop = NameStop(piece);
    ShortString type;
    if (stop == 1) {
        unit.Write("_");
        unit.Write(IntToStr(x - 1));
        type = piece;
    } else {
        unit.Write(Copy(piece, stop + 1, ShortString::MaxLength));
        type = Copy(piece, 1, stop);
        NormalizeText(type);
    }
    // The parameter's type.
    unit.Write(": ");
    unit.Write(types_.Parameter(type));
    // Between parameters a ";", after the last the closing parenthesis.
    unit.Write(x < count_ ? "; " : ")");
}

void PrototypeTranslator::WriteResult(TextSink& unit) {
    const TranslatedTypes::Result& result = types_.FunctionResult(returnText_);
    useCdecl_ = !result.removedCallingConvention;
    unit.Write(result.text);
}

void PrototypeTranslator::WriteEnd(UnitPass pass, TextSink& unit) {
    if (pass == UnitPass::Interface) {
        if (useCdecl_)
            unit.Write(" cdecl");
        unit.Write("; ");
        unit.EndLine();
        return;
    }
    unit.Write("; external '");
    unit.Write(target_.dllBase);
    unit.Write("'");
    if (state_.DefAvailable && target_.exports) {
        const ShortString upperName = UpperCase(name_);
        if (const auto ordinal = target_.exports->Ordinal(upperName)) {
            unit.Write(" index ");
            unit.Write(*ordinal);
        } else if (target_.boundByName && target_.exports->ListsInOtherCase(upperName)) {
            target_.boundByName->push_back(name_);
        }
    }
    unit.Write(";");
    unit.EndLine();
}

} // namespace oriel
