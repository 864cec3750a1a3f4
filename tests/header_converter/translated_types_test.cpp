// A type remembered gives what translating it afresh gives, also once the memory has started
// afresh after Capacity texts.
#include "header_converter/translated_types.h"
#include "header_converter/type_map.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

// The translation a memory that has seen nothing else gives.
std::string Afresh(const ShortString& type) {
    return std::string(TranslatedTypes().Parameter(type));
}

TEST(TranslatedTypes, ParametersAsTranslatedAfresh) {
    TypeMap().Reset();
    const char* const types[] = {
        "int",  "unsigned  int", "LPSTR",         "char far *", "const char *",
        "HWND", "void FAR*",     "struct tagX *", "",           "unsigned long"};
    TranslatedTypes remembered;
    for (int round = 0; round < 2; ++round)
        for (const char* type : types)
            EXPECT_EQ(remembered.Parameter(type), Afresh(type)) << type;

    // More distinct texts than are kept, then the first ones again.
    for (std::size_t n = 0; n <= TranslatedTypes::Capacity; ++n) {
        const ShortString type = "LPT" + IntToStr(static_cast<long long>(n));
        ASSERT_EQ(remembered.Parameter(type), Afresh(type)) << type;
    }
    for (const char* type : types)
        EXPECT_EQ(remembered.Parameter(type), Afresh(type)) << type;
}

// The C text as a parameter has it: any case, blanks and modifier words as written.
TEST(TranslatedTypes, ParameterTypes) {
    TypeMap().Reset();
    struct Case {
        const char* type;
        const char* pascal;
    };
    const Case cases[] = {
        {"int", "Integer"},      {"unsigned  int", "Word"},    {"LPSTR", "PChar"},
        {"char far *", "PChar"}, {"void FAR*", "Pointer"},     {"", "Integer"},
        {"HWND", "HWND"},        {"unsigned long", "LongInt"},
    };
    TranslatedTypes remembered;
    for (const Case& c : cases)
        EXPECT_EQ(remembered.Parameter(c.type), c.pascal) << c.type;
}

TEST(TranslatedTypes, FunctionResults) {
    TypeMap().Reset();
    struct Case {
        const char* returnText;
        bool removedCallingConvention;
        const char* text;
    };
    const Case cases[] = {
        {"INT FAR PASCAL", true, ": Integer"}, {"VOID FAR PASCAL", true, ""},
        {"LPSTR", false, ": PChar"},           {"UNSIGNED LONG WINAPI", true, ": LongInt"},
        {"INT", false, ": Integer"},
    };
    TranslatedTypes remembered;
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            const TranslatedTypes::Result& result = remembered.FunctionResult(c.returnText);
            EXPECT_EQ(result.removedCallingConvention, c.removedCallingConvention) << c.returnText;
            EXPECT_EQ(result.text, c.text) << c.returnText;
        }
    }
}

} // namespace
} // namespace oriel
