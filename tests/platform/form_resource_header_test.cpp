// The resource header in front of a form stream: the place where the stream begins for every
// shape of name, and the offset and text of the first fault of a header that is not sound.
#include "platform/form_resource_header.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace oriel {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

const std::string Stream = "TPF0" + Bytes({2, 'T', 'A', 0, 0, 0});

// A header of the raw-data type with the name field given, then the stream.
std::string FileWithName(const std::string& nameField, std::uint32_t length = Stream.size()) {
    std::string file = Bytes({0xFF, 0x0A, 0x00}) + nameField + Bytes({0x30, 0x10});
    for (int i = 0; i < 4; ++i)
        file += static_cast<char>(length >> (8 * i));
    return file + Stream;
}

TEST(FormResourceHeader, TheStreamBeginsRightAfterTheHeader) {
    const struct {
        const char* name;
        std::string file;
        std::size_t offset;
    } cases[] = {
        {"a bare stream", Stream, 0},
        {"a string name", FileWithName("TA" + Bytes({0})), 12},
        {"an empty string name", FileWithName(Bytes({0})), 10},
        {"an ordinal name", FileWithName(Bytes({0xFF, 0x01, 0x00})), 12},
        // The ordinal's zero low byte does not end the name as a string's zero would.
        {"an ordinal name of 256", FileWithName(Bytes({0xFF, 0x00, 0x01})), 12},
        {"an ordinal name of 0xFFFF", FileWithName(Bytes({0xFF, 0xFF, 0xFF})), 12},
    };
    for (const auto& c : cases) {
        const FormStreamStart start = FindFormStream(c.file);
        EXPECT_TRUE(start.Found()) << c.name << ": " << start.problem;
        EXPECT_EQ(start.offset, c.offset) << c.name;
    }
}

TEST(FormResourceHeader, AFaultyHeaderNamesItsFirstFault) {
    std::string bitmapType = FileWithName("TA" + Bytes({0}));
    bitmapType[1] = 2;
    std::string highType = FileWithName("TA" + Bytes({0}));
    highType[2] = 1;
    const std::string named = Bytes({0xFF, 0x0A, 0x00}) + "TA";
    const struct {
        std::string file;
        std::size_t faultAt;
        std::string problem;
    } cases[] = {
        {"", 0, "the file ends inside the resource header"},
        {"MZ", 0, "not a form file: it starts neither with a resource header nor with \"TPF0\""},
        {Bytes({0xFF, 0x0A}), 1, "the file ends inside the resource header"},
        {bitmapType, 1, "the resource type is 2, not 10 (raw data)"},
        {highType, 1, "the resource type is 266, not 10 (raw data)"},
        {Bytes({0xFF, 0x0A, 0x00}), 3, "the file ends inside the resource name"},
        {named, 5, "the file ends inside the resource name"},
        {Bytes({0xFF, 0x0A, 0x00, 0xFF, 0x01}), 4, "the file ends inside the resource name"},
        {named + Bytes({0, 0x30}), 6, "the file ends inside the resource header"},
        {named + Bytes({0, 0x30, 0x10, 9, 0}), 8, "the file ends inside the resource header"},
        {FileWithName("TA" + Bytes({0}), 100), 8,
         "the header gives a stream of 100 bytes, but only 10 follow"},
        {FileWithName("TA" + Bytes({0}), 7), 19, "3 bytes follow the form stream"},
    };
    for (const auto& c : cases) {
        const FormStreamStart start = FindFormStream(c.file);
        EXPECT_FALSE(start.Found()) << c.problem;
        EXPECT_EQ(start.faultAt, c.faultAt) << c.problem;
        EXPECT_EQ(start.problem, c.problem);
    }
}

} // namespace
} // namespace oriel
