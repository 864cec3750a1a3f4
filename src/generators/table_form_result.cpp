/*
 * Collects the result form's table, labels and controls, then turns them into a form description.
 * The calls have an order: SetTable names the table, OpenTable reads its fields, AddControl looks
 * each field up among them, and FitClientHeight sets the final size once the controls' total
 * height is known. Description changes nothing in the object: it fills a new copy of the template
 * from the collected state. Sizes come from the system metrics of the running display, so the
 * result depends on where it is built.
 */
#include "generators/table_form_result.h"

#include "platform/exceptions.h"
#include "platform/system_metrics.h"

namespace oriel {

namespace {

constexpr int TemplateWidth = 415;
constexpr int TemplateHeight = 416;
constexpr int LabelLeft = 10;
// A label ends at 10 + 130 = 140, which leaves 10 pixels before the controls at 150.
constexpr int LabelWidth = 130;
constexpr int ControlLeft = 150;

FormValue Int(int value) {
    return FormValue::Integer(value);
}

FormValue Ident(const char* text) {
    return FormValue::Identifier(text);
}

// An edit's height follows its font: a quarter of the smaller of the system font's and its
// own character height, its own character height and four border lines. The result form's
// font is the System font, so both heights are that font's.
int EditHeight() {
    // With a font height of 16 and a border of 1 the result is 16 / 4 + 16 + 4 = 24; the division
    // drops any remainder.
    const int font = SystemFontHeight();
    return font / 4 + font + 4 * GetSystemMetrics(SM_CYBORDER);
}

// The height the component library gives a new control of the class; an image doubles its
// own 105 once it is connected to its field.
int ControlHeight(const ShortString& controlClass) {
    // Each control class that ControlClassFor can return needs a branch here, or AddControl raises
    // for its fields.
    if (controlClass == "TDBEdit")
        return EditHeight();
    if (controlClass == "TDBCheckBox")
        return 17;
    if (controlClass == "TDBMemo")
        return 89;
    if (controlClass == "TDBImage")
        return 2 * 105;
    throw Exception("No data-aware control " + controlClass.Str());
}

// Searches direct children only, so DBNavigator1, which lies inside Panel1, is not found from the
// root. Description uses the result without a null check, so the names it asks for must match
// those in ResultFormTemplate.
FormComponent* Child(FormComponent& parent, const char* name) {
    for (FormComponent& child : parent.children)
        if (child.name == name)
            return &child;
    return nullptr;
}

} // namespace

// The components refer to each other by name: the navigator to DataSource1, and that to Table1.
// Renaming one means changing these references, the lookups in Description and the list in
// CheckNameIsFree.
FormComponent ResultFormTemplate() {
    FormComponent root("TResultForm", "ResultForm");
    root.Add("Left", Int(223))
        .Add("Top", Int(104))
        .Add("Width", Int(TemplateWidth))
        .Add("Height", Int(TemplateHeight))
        .Add("Caption", FormValue::String("Result Form"))
        .Add("Font.Color", Ident("clWindowText"))
        .Add("Font.Height", Int(-13))
        .Add("Font.Name", FormValue::String("System"))
        .Add("Font.Style", FormValue::Set({}))
        .Add("PixelsPerInch", Int(96))
        .Add("OnClose", Ident("FormClose"))
        .Add("TextHeight", Int(16));
    FormComponent& panel = root.AddChild({"TPanel", "Panel1"});
    panel.Add("Left", Int(0))
        .Add("Top", Int(0))
        .Add("Width", Int(TResultForm::ScrollBoxWidth))
        .Add("Height", Int(TResultForm::PanelHeight))
        .Add("Align", Ident("alTop"))
        .Add("TabOrder", Int(0));
    panel.AddChild({"TDBNavigator", "DBNavigator1"})
        .Add("Left", Int(8))
        .Add("Top", Int(8))
        .Add("Width", Int(241))
        .Add("Height", Int(25))
        .Add("DataSource", Ident("DataSource1"))
        .Add("TabOrder", Int(0));
    root.AddChild({"TScrollBox", "ScrollBox1"})
        .Add("Left", Int(0))
        .Add("Top", Int(TResultForm::PanelHeight))
        .Add("Width", Int(TResultForm::ScrollBoxWidth))
        .Add("Height", Int(348))
        .Add("Align", Ident("alClient"))
        .Add("BorderStyle", Ident("bsNone"))
        .Add("TabOrder", Int(1));
    root.AddChild({"TDataSource", "DataSource1"})
        .Add("DataSet", Ident("Table1"))
        .Add("Left", Int(312))
        .Add("Top", Int(8));
    root.AddChild({"TTable", "Table1"}).Add("Left", Int(352)).Add("Top", Int(8));
    return root;
}

int FormNonClientWidth() {
    return 2 * GetSystemMetrics(SM_CXFRAME);
}

// The caption's lower border line is also the client area's frame.
int FormNonClientHeight() {
    // With a caption of 19, a frame of 4 and a border of 1, this is 19 + 8 - 1 = 26.
    return GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME) -
           GetSystemMetrics(SM_CYBORDER);
}

// The width is kept as the whole window's and the height as the client area's. ClientWidth
// therefore subtracts the frame, while Description adds the non-client height back.
TResultForm::TResultForm()
    : width_(TemplateWidth), clientHeight_(TemplateHeight - FormNonClientHeight()) {}

int TResultForm::ClientWidth() const {
    return width_ - FormNonClientWidth();
}

void TResultForm::SetTable(const ShortString& database, const ShortString& table) {
    database_ = database;
    table_ = table;
}

// The form counts as active only after the session has returned the fields; if opening raises,
// active_ keeps its value.
void TResultForm::OpenTable(const TSession& session) {
    fields_ = session.OpenTable(database_, table_);
    active_ = true;
}

// Names are compared without regard to case, as component names are, so "label0" clashes with
// "Label0". The template's own components count as taken too.
void TResultForm::CheckNameIsFree(const ShortString& name) const {
    static const char* const templateNames[] = {"ResultForm", "Panel1",      "DBNavigator1",
                                                "ScrollBox1", "DataSource1", "Table1"};
    bool taken = false;
    for (const char* templateName : templateNames)
        taken = taken || SameText(name, templateName);
    for (const Label& label : labels_)
        taken = taken || SameText(name, label.name);
    for (const Control& control : controls_)
        taken = taken || SameText(name, control.name);
    if (taken)
        throw Exception("A component named " + name.Str() + " already exists");
}

// The reference points into fields_, so it holds only until the next OpenTable.
const TFieldDef& TResultForm::FieldNamed(const ShortString& fieldName) const {
    for (const TFieldDef& field : fields_)
        if (SameText(field.Name, fieldName))
            return field;
    throw EDatabaseError("Table1: Field '" + fieldName.Str() + "' not found");
}

void TResultForm::AddLabel(const ShortString& name, const ShortString& caption, int top) {
    CheckNameIsFree(name);
    labels_.push_back({name, caption, top});
}

int TResultForm::AddControl(const ShortString& controlClass, const ShortString& name,
                            const ShortString& fieldName, int top) {
    // The name, the field and the class are all checked before the control is stored, so a call
    // that raises adds nothing. The height returned lets the caller place the next row: an edit of
    // 24 at top 10, with a gap of 10, puts the next at 44.
    CheckNameIsFree(name);
    const TFieldDef& field = FieldNamed(fieldName);
    // Only string fields limit the typed length; 0 means no limit for an edit.
    const int maxLength = field.DataType == TFieldType::ftString ? field.Size : 0;
    controls_.push_back(
        {controlClass, name, fieldName, top, ControlHeight(controlClass), maxLength});
    return controls_.back().height;
}

// Sets the client height to the contents plus the panel, but keeps the whole window at least 40
// pixels shorter than the screen. On a screen 480 high with 26 of non-client height, the limit is
// 414. Beyond it the contents scroll, and the form widens by a scroll bar so that the bar takes no
// room from the controls. Call it once: each call over the limit widens the form again.
void TResultForm::FitClientHeight(int contentsHeight) {
    int height = contentsHeight + PanelHeight;
    const int limit = GetSystemMetrics(SM_CYSCREEN) - 40 - FormNonClientHeight();
    if (height > limit) {
        height = limit;
        width_ += GetSystemMetrics(SM_CXVSCROLL);
    }
    clientHeight_ = height;
}

FormComponent TResultForm::Description() const {
    FormComponent root = ResultFormTemplate();
    root.Set("Width", Int(width_))
        .Set("Height", Int(clientHeight_ + FormNonClientHeight()))
        .Set("PixelsPerInch", Int(ScreenPixelsPerInch()))
        .Set("TextHeight", Int(SystemFontHeight()));
    // The width and height set here are what the alignments would give: the panel spans the client
    // area and the scroll box fills the rest below it.
    Child(root, "Panel1")->Set("Width", Int(ClientWidth()));

    FormComponent& scrollBox = *Child(root, "ScrollBox1");
    scrollBox.Set("Width", Int(ClientWidth())).Set("Height", Int(clientHeight_ - PanelHeight));
    // Controls without a window of their own come first.
    for (const Label& label : labels_) {
        FormComponent& record = scrollBox.AddChild({"TLabel", label.name});
        record.Add("Left", Int(LabelLeft))
            .Add("Top", Int(label.top))
            .Add("Width", Int(LabelWidth))
            .Add("Height", Int(SystemFontHeight()));
        if (!label.caption.Empty())
            record.Add("Caption", FormValue::String(label.caption));
    }
    // Controls start at 150, so this leaves 10 pixels free at the right of the box. It uses the
    // template's width, not ClientWidth, so controls keep their size when FitClientHeight widens
    // the form.
    const int controlWidth = ScrollBoxWidth - 160;
    for (std::size_t k = 0; k < controls_.size(); ++k) {
        const Control& control = controls_[k];
        FormComponent& record = scrollBox.AddChild({control.className, control.name});
        record.Add("Left", Int(ControlLeft))
            .Add("Top", Int(control.top))
            .Add("Width", Int(controlWidth))
            .Add("Height", Int(control.height));
        // A check box named while its caption is empty takes its name as caption.
        if (control.className == "TDBCheckBox")
            record.Add("Caption", FormValue::String(control.name));
        record.Add("DataField", FormValue::String(control.fieldName))
            .Add("DataSource", Ident("DataSource1"));
        if (control.className == "TDBEdit")
            record.Add("MaxLength", Int(control.maxLength));
        // Tab order follows the order of the AddControl calls, from 0 within the scroll box;
        // labels take no number.
        record.Add("TabOrder", Int(static_cast<int>(k)));
        if (control.className == "TDBCheckBox")
            record.Add("ValueChecked", FormValue::String("True"))
                .Add("ValueUnchecked", FormValue::String("False"));
    }

    FormComponent& table = *Child(root, "Table1");
    // The table's properties go into a new list so that these come before the template's Left and
    // Top; adding them to the existing list would put them last. An empty database or table name
    // is left out.
    std::vector<FormProperty> properties;
    if (active_)
        properties.push_back({"Active", FormValue::Boolean(true)});
    if (!database_.Empty())
        properties.push_back({"DatabaseName", FormValue::String(database_)});
    if (!table_.Empty())
        properties.push_back({"TableName", FormValue::String(table_)});
    properties.insert(properties.end(), table.properties.begin(), table.properties.end());
    table.properties = std::move(properties);
    return root;
}

} // namespace oriel
