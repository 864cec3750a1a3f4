// The generated form TResultForm: the template (a panel with a record navigator above a scroll
// box, a data source and a table), and the labels and data-aware controls that the Generate
// step places in the scroll box. Sizes come from the display metrics.
#pragma once

#include "form_file/form_description.h"
#include "platform/database.h"
#include "platform/short_string.h"

#include <vector>

namespace oriel {

// The template as it is stored with the library.
FormComponent ResultFormTemplate();

class TResultForm {
public:
    // Template values the Generate step builds on.
    static constexpr int ScrollBoxWidth = 407;
    static constexpr int PanelHeight = 41;

    TResultForm();

    // Table1's database and table.
    void SetTable(const ShortString& database, const ShortString& table);
    // Makes Table1 active: the table is read through the session (never written), and its
    // fields give the controls added later their fields. Raises EDatabaseError.
    void OpenTable(const TSession& session);

    // A label in ScrollBox1, sized to its text and then given the width 130.
    void AddLabel(const ShortString& name, const ShortString& caption, int top);
    // A data-aware control of the class (TDBEdit, TDBCheckBox, TDBMemo, TDBImage) in
    // ScrollBox1, connected to DataSource1 and to the field of the open table; returns its
    // height. Raises Exception "A component named NAME already exists" when the form has a
    // component of that name (letter case aside), EDatabaseError when the table has no such
    // field.
    int AddControl(const ShortString& controlClass, const ShortString& name,
                   const ShortString& fieldName, int top);

    // Sets the client height to the contents' height, limited to what fits on the screen; a
    // limited form grows wider by a vertical scroll bar.
    void FitClientHeight(int contentsHeight);

    int Width() const { return width_; }
    int ClientWidth() const;
    int ClientHeight() const { return clientHeight_; }

    // The form as its form file records it.
    FormComponent Description() const;

private:
    struct Label {
        ShortString name;
        ShortString caption;
        int top;
    };
    struct Control {
        ShortString className;
        ShortString name;
        ShortString fieldName;
        int top;
        int height;
        int maxLength;
    };

    void CheckNameIsFree(const ShortString& name) const;
    const TFieldDef& FieldNamed(const ShortString& fieldName) const;

    ShortString database_;
    ShortString table_;
    bool active_ = false;
    std::vector<TFieldDef> fields_;
    std::vector<Label> labels_;
    std::vector<Control> controls_;
    int width_;
    int clientHeight_;
};

// The window frame around a form's client area on this display.
int FormNonClientWidth();
int FormNonClientHeight();

} // namespace oriel
