// The component records of a form one at a time, as a reader finds them and a writer writes
// them: a record's header, its properties, the end of its properties, its children (each a
// whole record), its end. Conversions pass records straight from reader to writer, so the
// whole description is never held.
#pragma once

#include "form_file/form_description.h"

#include <vector>

namespace oriel {

class FormRecordSink {
public:
    virtual ~FormRecordSink() = default;
    virtual void BeginRecord(const ShortString& className, const ShortString& name,
                             const FormRecordFlags& flags) = 0;
    virtual void Property(const FormProperty& property) = 0;
    virtual void EndProperties() = 0;
    virtual void EndRecord() = 0;
};

// Builds the description from the records.
class FormTreeBuilder : public FormRecordSink {
public:
    void BeginRecord(const ShortString& className, const ShortString& name,
                     const FormRecordFlags& flags) override;
    void Property(const FormProperty& property) override;
    void EndProperties() override {}
    void EndRecord() override;

    // The root record, once it has ended.
    FormComponent& Root() { return root_; }

private:
    FormComponent root_;
    std::vector<FormComponent*> open_; // the records begun and not ended, innermost last
};

// Passes the description's records to the sink in their order.
void SendFormRecords(const FormComponent& root, FormRecordSink& sink);

} // namespace oriel
