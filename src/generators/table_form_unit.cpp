/*
 * Collects the Pascal source of the generated unit line by line. The constructor writes the head,
 * which stops inside the class declaration; each AddField puts two field declarations there, and
 * Text closes the class and adds the rest.
 */
#include "generators/table_form_unit.h"

namespace oriel {

namespace {

// The fields repeat the names and classes of ResultFormTemplate and must stay in step with it,
// since form loading matches components to fields by name.
constexpr const char* HeadAfterUnitLine[] = {
    "interface",
    "uses",
    "  SysUtils, WinTypes, WinProcs, Messages, Classes, Graphics, Controls,",
    "  Forms, Dialogs, DB, DBTables, DBCtrls, ExtCtrls;",
    "",
    "Type",
    "  TResultForm = class(TForm)",
    "    Panel1: TPanel;",
    "    DBNavigator1: TDBNavigator;",
    "    ScrollBox1: TScrollBox;",
    "    DataSource1: TDataSource;",
    "    Table1: TTable;",
};

// Starts with a method. Pascal wants the fields of a section ahead of its methods, so AddField's
// lines have to come before this.
constexpr const char* Tail[] = {
    "    procedure FormClose(Sender: TObject; var Action: TCloseAction);",
    "  private",
    "    { Private declarations }",
    "  public",
    "    { Public declarations }",
    "  end;",
    "",
    "var",
    "  ResultForm: TResultForm;",
    "",
    "implementation",
    "",
    "{$R *.DFM}",
    "",
    "procedure TResultForm.FormClose(Sender: TObject; var Action: TCloseAction);",
    "begin",
    "  Action := caFree;",
    "end;",
    "",
    "end.",
};

} // namespace

TableFormUnit::TableFormUnit(const ShortString& unitName) {
    Line(("unit " + unitName + ";").View());
    for (const char* line : HeadAfterUnitLine)
        Line(line);
}

void TableFormUnit::AddField(const ShortString& labelName, const ShortString& controlName,
                             const ShortString& controlClass) {
    Line("    " + labelName.Str() + ": TLabel;");
    Line("    " + controlName.Str() + ": " + controlClass.Str() + ";");
}

std::string TableFormUnit::Text() const {
    // The tail goes onto a copy, so fields can still be added after a call.
    std::string text = text_;
    for (const char* line : Tail)
        text.append(line).append("\r\n");
    return text;
}

void TableFormUnit::Line(std::string_view text) {
    text_.append(text).append("\r\n");
}

} // namespace oriel
