// Free Pascal judges the later IDEs' forms: the object stream we write for each fixture, in a
// 32-bit resource form file and bare, is the one its ObjectTextToBinary writes; its reader
// reads both containers; the text we print for each reads back, by its writer, to the same
// stream. The peer runs once over all fixtures for each step.
#include "form_file/form_container.h"
#include "form_file/form_conversion.h"
#include "form_file/form_resource32.h"
#include "form_reader_peer.h"
#include "form_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace oriel {
namespace {

using form_test::PeerConversion;
using form_test::PeerDirection;

// A fixture per value type and record header of the later IDEs, and forms of the original
// format's values.
const char* const Fixtures[] = {
    "later/booleans.txt",
    "later/child_position.txt",
    "later/collection.txt",
    "later/dotted_identifier.txt",
    "later/high_bytes.txt",
    "later/inherited.txt",
    "later/inline.txt",
    "later/integers64.txt",
    "later/long_string.txt",
    "later/nil.txt",
    "later/suffixed_numbers.txt",
    "later/wide_string.txt",
    "canonical.txt",
    "splash.txt",
};

// The object stream of a binary form in either later container.
std::string StreamOf(const std::string& binary) {
    if (FormContainerOf(binary) != FormContainer::Resource32)
        return binary;
    const FormResource32Stream stream = FindFormResource32(binary);
    return binary.substr(stream.offset, stream.length);
}

std::string FileName(const std::string& fixture) {
    return fixture.substr(fixture.rfind('/') + 1);
}

class LaterFormPeer : public form_test::FormReaderPeerTest {
protected:
    // Writes each of the contents to a file of the suite named after it plus the suffix.
    static std::vector<std::string> WriteAll(const std::vector<std::string>& names,
                                             const std::vector<std::string>& contents,
                                             const std::string& suffix) {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < names.size(); ++i) {
            paths.push_back(PeerFile(names[i] + suffix));
            ReplaceFileAtomically(paths.back(), contents[i]);
        }
        return paths;
    }
};

TEST_F(LaterFormPeer, EveryFixtureIsWrittenReadAndPrintedAsFreePascalDoes) {
    std::vector<std::string> names, texts;
    for (const char* fixture : Fixtures) {
        names.push_back(FileName(fixture));
        texts.push_back(form_test::ReadFixture(fixture));
    }
    const std::vector<PeerConversion> theirs =
        ConvertWithPeer(WriteAll(names, texts, ""), PeerDirection::ToBinary);

    for (const FormContainer container : {FormContainer::Resource32, FormContainer::Stream}) {
        SCOPED_TRACE(FormatName(container));
        std::vector<std::string> binaries;
        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            ASSERT_EQ(theirs[i].error, "");
            binaries.push_back(ConvertForm(texts[i], container));
            EXPECT_EQ(FormContainerOf(binaries.back()), container);
            EXPECT_EQ(StreamOf(binaries.back()), theirs[i].output);
        }
        const std::string suffix = std::string(".") + FormatName(container);
        const std::vector<PeerConversion> read =
            ConvertWithPeer(WriteAll(names, binaries, suffix), PeerDirection::ToText);
        std::vector<std::string> printed;
        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            EXPECT_EQ(read[i].error, "");
            EXPECT_NE(read[i].output, "");
            if (container == FormContainer::Resource32) {
                const std::string className = texts[i].substr(
                    texts[i].find(':') + 2, texts[i].find('\r') - texts[i].find(':') - 2);
                std::string upper = className;
                for (char& c : upper)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                EXPECT_EQ(read[i].resource, "10 " + upper + " 4144 0\n");
            }
            printed.push_back(ConvertForm(binaries[i]));
            EXPECT_TRUE(ConvertsBackTo(printed.back(), binaries[i], container)) << printed.back();
        }
        const std::vector<PeerConversion> back =
            ConvertWithPeer(WriteAll(names, printed, suffix + ".txt"), PeerDirection::ToBinary);
        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            EXPECT_EQ(back[i].error, "");
            EXPECT_EQ(back[i].output, StreamOf(binaries[i]));
        }
    }
}

// A stream of one record TA "A" whose one property P has the value bytes given.
std::string StreamWithValue(const std::string& valueBytes) {
    return "TPF0\x02TA\x01"
           "A\x01P" +
           valueBytes + form_test::Bytes({0, 0});
}

template <typename T> std::string LittleBytes(T value) {
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// Single, currency and date numbers have no text that Free Pascal writes back with their
// tags; the text we print gives back their values, as extended numbers.
TEST_F(LaterFormPeer, NumbersWithoutTheirOwnTextKeepTheirValues) {
    const struct {
        const char* name;
        std::string value;
        long double expected;
    } cases[] = {
        {"single", "\x0F" + LittleBytes(0.1f), 0.1f},
        {"single", "\x0F" + LittleBytes(-3.0e38f), -3.0e38f},
        {"currency", "\x10" + LittleBytes(std::int64_t{22501}), 2.2501L},
        {"currency", "\x10" + LittleBytes(std::int64_t{-1}), -0.0001L},
        {"date", "\x11" + LittleBytes(45000.75), 45000.75},
        {"date", "\x11" + LittleBytes(1.0 / 3), 1.0 / 3},
    };
    std::vector<std::string> names, printed;
    for (const auto& c : cases) {
        names.push_back(std::string(c.name) + std::to_string(names.size()) + ".txt");
        printed.push_back(ConvertForm(StreamWithValue(c.value)));
    }
    const std::vector<PeerConversion> back =
        ConvertWithPeer(WriteAll(names, printed, ""), PeerDirection::ToBinary);
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(printed[i]);
        ASSERT_EQ(back[i].error, "");
        const std::string stream = back[i].output;
        const std::size_t at = stream.find("\x01P") + 2;
        ASSERT_EQ(stream[at], '\x05'); // an extended number
        long double value = 0;
        std::memcpy(&value, stream.data() + at + 1, 10);
        EXPECT_EQ(value, cases[i].expected);
    }
}

} // namespace
} // namespace oriel
