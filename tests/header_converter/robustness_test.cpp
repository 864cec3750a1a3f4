// Any input, binary included, ends with a whole unit and no temporary file.
#include "conversion_fixture.h"
#include "header_converter/convert_header.h"

#include <gtest/gtest.h>

#include <random>

namespace oriel {
namespace {

// Feeds ConvertHeader pseudo-random text, with the same bytes standing in as the definition file,
// and checks each outcome before the next round overwrites the input. RandomHeader draws from the
// one generator that the test seeds with a constant, so the rounds depend on each other's draws:
// an added or removed draw changes the headers after it. Even rounds ask for an implicit unit, odd
// ones for an explicit unit.
class RobustnessTest : public test::ConversionTest {};

std::string RandomHeader(std::mt19937& random) {
    static const char* const pieces[] = {
        "typedef ",  "struct ", "union ",  "enum ",  "{",      "}",      ";",          ",",
        "(",         ")",       ");",      "*",      "&",      "[",      "]",          "=",
        "#define ",  "#if ",    "#ifdef ", "#else",  "#elif ", "#endif", "#include ",  "defined(",
        "!defined(", "0x",      "/*",      "*/",     "//",     "\"",     "'",          " ",
        "  ",        "\t",      "\r\n",    "\n",     "\r",     "int ",   "char FAR *", "void ",
        "PASCAL ",   "FAR ",    "const ",  "LPSTR ", "x",      "Name",   "12",         "L",
        "f",         "$",       "{}",      "{$",     "}}",     "_",
    };
    std::string header;
    // From 0 to 399 steps, so an empty header can occur.
    const int count = static_cast<int>(random() % 400);
    for (int i = 0; i < count; ++i) {
        if (random() % 8 == 0) {
            header += static_cast<char>(random() % 256); // any byte at all
        } else {
            header += pieces[random() % std::size(pieces)];
        }
    }
    // About one header in ten ends in 300 to 599 copies of one letter, a word longer than the 255
    // characters a Pascal short string holds.
    if (random() % 10 == 0)
        header += std::string(300 + random() % 300, static_cast<char>('a' + random() % 26));
    return header;
}

TEST_F(RobustnessTest, AnyHeaderGivesAWholeUnit) {
    std::mt19937 random(19960214);
    for (int round = 0; round < 150; ++round) {
        const std::string header = RandomHeader(random);
        Write("fuzz.h", header);
        Write("FUZZ.DEF", header);
        const bool explicitUnit = round % 2 == 1;
        ui->messageAnswers.push_back(mrYes);
        ASSERT_EQ(ConvertHeader("c:\\src\\fuzz.h", "fuzz.pas", "FUZZ", explicitUnit).code, crDone)
            << header;
        const std::string unit = Read(Src("FUZZ.PAS"));
        // Stops here on a shorter unit, since size() - 6 would wrap around and substr would throw.
        ASSERT_GE(unit.size(), 6u);
        EXPECT_EQ(unit.substr(unit.size() - 6), "end.\r\n") << header;
        ExpectNoTemporaryFiles();
    }
}

} // namespace
} // namespace oriel
