/*
 * Writes a form as a resource header followed by its record stream. The header goes out when the
 * outermost record begins, with a length of zero; nested records pass straight to the stream
 * writer, and the end of the outermost one fills in the length. Calls to BeginRecord and EndRecord
 * must therefore pair up.
 */
#include "form_file/form_file_writer.h"

#include "form_file/form_resource32.h"
#include "form_file/form_stream.h"
#include "platform/dos_file.h"
#include "platform/exceptions.h"
#include "platform/form_resource_header.h"
#include "platform/pending_file.h"

#include <cstdint>
#include <limits>

namespace oriel {

namespace {

constexpr int MaxResourceNameLength = 63;
constexpr std::uint16_t MemoryFlags = 0x1030;
constexpr std::size_t LengthFieldSize = 4;

// Low byte first: 0x1030 in width 2 gives 0x30, 0x10. The width may be at most 4, since a shift by
// 32 is undefined.
void AppendLittle(std::string& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes += static_cast<char>(value >> (8 * i));
}

// The stream length as the header's 32-bit field.
std::string LengthField(std::size_t streamLength) {
    // The cast below would otherwise drop the high bits: 2^32 + 5 bytes would be recorded as 5.
    if (streamLength > std::numeric_limits<std::uint32_t>::max())
        throw EInOutError("A form stream of " + std::to_string(streamLength) +
                          " bytes does not fit in a form file");
    std::string field;
    AppendLittle(field, static_cast<std::uint32_t>(streamLength), LengthFieldSize);
    return field;
}

} // namespace

ShortString FormResourceName(const ShortString& className) {
    return UpperCase(Copy(className, 1, MaxResourceNameLength));
}

std::string FormFileHeader(const ShortString& className) {
    std::string header;
    header += static_cast<char>(ResourceOrdinalMarker);
    AppendLittle(header, RawDataResource, 2);
    header += FormResourceName(className).View();
    header += '\0';
    AppendLittle(header, MemoryFlags, 2);
    // Must stay the last field, because EndRecord finds it by stepping back from the start of the
    // stream. For "TForm1" the header has 1 + 2 + 6 + 1 + 2 + 4 = 16 bytes, with the length at 12.
    AppendLittle(header, 0, LengthFieldSize);
    return header;
}

void FormFileWriter::BeginRecord(const ShortString& className, const ShortString& name,
                                 const FormRecordFlags& flags) {
    // Only the outermost record finds depth 0; another root after it gets its own header and
    // stream writer.
    if (depth_++ == 0) {
        output_.Append(FormFileHeader(className));
        streamStart_ = output_.Size();
        stream_ = std::make_unique<FormStreamWriter>(output_);
    }
    stream_->BeginRecord(className, name, flags);
}

void FormFileWriter::EndRecord() {
    stream_->EndRecord();
    if (--depth_ == 0)
        output_.Overwrite(streamStart_ - LengthFieldSize,
                          LengthField(output_.Size() - streamStart_));
}

std::string FormFileImage(const FormComponent& root) {
    FormOutput output;
    FormFileWriter writer(output);
    SendFormRecords(root, writer);
    return std::move(output.Bytes());
}

std::unique_ptr<FormRecordSink> FormBinaryWriter(FormOutput& output, FormContainer container) {
    switch (container) {
    case FormContainer::Resource16:
        return std::make_unique<FormFileWriter>(output);
    case FormContainer::Resource32:
        return std::make_unique<FormResource32Writer>(output);
    case FormContainer::Stream:
        break;
    }
    return std::make_unique<FormStreamWriter>(output, FormGeneration::Later);
}

void WriteFormFile(std::string_view path, const FormComponent& root) {
    PendingFile file(path);
    FormOutput output(file);
    FormFileWriter writer(output);
    SendFormRecords(root, writer);
    // Must precede Commit, so that bytes still held in output reach the file. An exception before
    // that leaves Commit uncalled.
    output.Flush();
    file.Commit();
}

} // namespace oriel
