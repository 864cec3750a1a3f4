// The 32-bit resource form file of the later IDEs: a 32-bit resource file (its empty 32-byte
// entry first) holding one RCDATA resource named after the root record's class, whose data is
// the form stream.
#pragma once

#include "form_file/form_output.h"
#include "form_file/form_records.h"
#include "form_file/form_stream.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace oriel {

// True when the bytes start as a 32-bit resource file does: the data size 0 and header size
// 32 of its empty entry, with the ordinal type and name 0.
bool StartsAsResourceFile32(std::string_view bytes);

struct FormResource32Stream {
    std::size_t offset = 0; // where the form stream begins
    std::size_t length = 0;
};

// Where the form stream of a 32-bit resource form file lies. Raises EFormFileError at the
// first fault of the resource file: another empty entry, a type other than RCDATA, a header
// size that is not the header's, a resource cut short, data after the one resource.
FormResource32Stream FindFormResource32(std::string_view bytes);

// Writes the records as a 32-bit resource form file. The entry's data size is filled in and
// the data padded to 4 bytes when the root record ends; raises EInOutError then for a stream
// too large for a resource.
class FormResource32Writer : public FormRecordSink {
public:
    explicit FormResource32Writer(FormOutput& output) : output_(output) {}

    void BeginRecord(const ShortString& className, const ShortString& name,
                     const FormRecordFlags& flags) override;
    void Property(const FormProperty& property) override { stream_->Property(property); }
    void EndProperties() override { stream_->EndProperties(); }
    void EndRecord() override;

private:
    FormOutput& output_;
    std::unique_ptr<FormStreamWriter> stream_; // from the root record's header on
    std::uint64_t entryStart_ = 0;
    std::uint64_t streamStart_ = 0;
    int depth_ = 0;
};

} // namespace oriel
