/*
 * Composes the Pascal source of a DLL from a set of choices, as lines and then as one text. The
 * exit procedure has two forms: chained by hand through SaveExit, or registered with AddExitProc.
 * The tests on e and b that select one of them are spread over the uses clause, the declarations
 * and the main block, and must agree. Without an exit procedure, bpwCompatible has no effect.
 */
#include "generators/dll_source_text.h"

#include "platform/dos_path.h"

namespace oriel {

namespace {

// "exports max index 1;", "exports swap index 2;", or both names on two lines with the
// second one indented by seven spaces.
std::vector<ShortString> ExportsClause(bool function, bool procedure) {
    std::vector<ShortString> lines;
    ShortString line = "exports ";
    if (function)
        line += "max index 1";
    if (procedure) {
        // With both names, the first line ends in a comma and the statement goes on in the next,
        // since one exports clause holds both.
        if (function) {
            lines.push_back(line + ",");
            line = "       ";
        }
        line += "swap index 2";
    }
    lines.push_back(line + ";");
    return lines;
}

} // namespace

ShortString DLLSourceName(const ShortString& typed) {
    return ExtractFileName(typed);
}

std::vector<ShortString> DLLSourceLines(const DLLSourceChoices& c) {
    const ShortString& n = c.name;
    const bool e = c.exitProc;
    const bool b = c.bpwCompatible;
    const bool f = c.function;
    const bool p = c.procedure;
    std::vector<ShortString> lines;
    const auto add = [&lines](const ShortString& line) { lines.push_back(line); };

    add("library " + n + ";");
    // SysUtils is listed only for AddExitProc, which it declares; the form chained by hand does
    // without it.
    add(e && !b ? "uses WinTypes, WinProcs, SysUtils;" : "uses WinTypes, WinProcs;");
    add("");
    if (c.resource) {
        add("{$R " + n + ".RES}");
        add("");
    }
    if (f) {
        add("  function Max(X,Y: Integer): Integer; export;");
        add("  begin");
        add("    if X > Y then Max := X");
        add("             else Max := Y");
        add("  end {Max};");
        add("");
    }
    if (p) {
        add("  procedure Swap(var X,Y: Integer); export;");
        add("  var Z: Integer;");
        add("  begin");
        add("    Z := X;");
        add("    X := Y;");
        add("    Y := Z");
        add("  end {Swap};");
        add("");
    }
    // With neither routine the clause would be "exports ;", which is not valid Pascal.
    if (f || p) {
        for (const ShortString& line : ExportsClause(f, p))
            add(line);
        add("");
    }
    // The variable is declared ahead of the exit procedure, because Pascal needs a name declared
    // before its use.
    if (e && b) {
        add("var SaveExit: pointer;");
        add("");
    }
    if (e) {
        add("  procedure " + n + "ExitProc; far;");
        add("  begin");
        // Putting the saved pointer back lets the next exit procedure in the chain run after this
        // one.
        if (b)
            add("    ExitProc := SaveExit;");
        add("    { WEP & cleanup }");
        add("  end;");
        add("");
    }
    add("begin");
    if (e && b) {
        // The old pointer must be saved before ExitProc is overwritten, or the rest of the chain
        // would be lost.
        add("  SaveExit := ExitProc;");
        add("  ExitProc := @" + n + "ExitProc;");
    }
    if (e && !b)
        add("  AddExitProc(" + n + "ExitProc);");
    add("end.");
    return lines;
}

std::string DLLSourceText(const DLLSourceChoices& choices) {
    std::string text;
    for (const ShortString& line : DLLSourceLines(choices)) {
        text += line.View();
        // The line end follows each line, so the file also ends with one after "end.".
        text += "\r\n";
    }
    return text;
}

} // namespace oriel
