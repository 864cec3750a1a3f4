#include "form_file/form_records.h"

namespace oriel {

void FormTreeBuilder::BeginRecord(const ShortString& className, const ShortString& name,
                                  const FormRecordFlags& flags) {
    FormComponent* record =
        open_.empty() ? &root_ : &open_.back()->AddChild(FormComponent(className, name));
    if (open_.empty())
        root_ = FormComponent(className, name);
    record->flags = flags;
    open_.push_back(record);
}

void FormTreeBuilder::Property(const FormProperty& property) {
    open_.back()->properties.push_back(property);
}

void FormTreeBuilder::EndRecord() {
    open_.pop_back();
}

void SendFormRecords(const FormComponent& root, FormRecordSink& sink) {
    sink.BeginRecord(root.className, root.name, root.flags);
    for (const FormProperty& property : root.properties)
        sink.Property(property);
    sink.EndProperties();
    for (const FormComponent& child : root.children)
        SendFormRecords(child, sink);
    sink.EndRecord();
}

} // namespace oriel
