// The names the table form expert gives its data-aware controls.
#include "generators/table_form_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace oriel {
namespace {

// Each character that is no ASCII letter or digit becomes one "_": a field name's characters
// are UTF-8 when it is valid UTF-8 (as the database layer gives SQLite's), else one a byte (a
// dBASE table's code page).
TEST(ControlNameTest, EveryCharacterButALetterOrDigitBecomesOneUnderscore) {
    const struct {
        const char* controlClass;
        std::string field;
        std::string name;
    } cases[] = {
        {"TDBEdit", "NAME", "DBEditNAME"},
        {"TDBEdit", "Last_Name", "DBEditLast_Name"},
        {"TDBEdit", "Last Name", "DBEditLast_Name"},
        {"TDBCheckBox", "e-mail", "DBCheckBoxe_mail"},
        {"TDBEdit",
         "Gr\xC3\xB6\xC3\x9F"
         "e",
         "DBEditGr__e"},
        {"TDBEdit", "\xE5\x90\x8D\xE5\x89\x8D", "DBEdit__"},
        {"TDBMemo", "note\xF0\x9F\x93\x9D", "DBMemonote_"},
        {"TDBEdit",
         "Gr\xF6\xDF"
         "e",
         "DBEditGr__e"},
        {"TDBEdit",
         "Gr\xC3\xB6\xDF"
         "e",
         "DBEditGr___e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(ControlName(c.controlClass, c.field), c.name);
    }
}

// A name beyond 255 bytes is cut after the replacements, so each character still counts once.
TEST(ControlNameTest, ALongNameIsCutAfterItsCharactersAreReplaced) {
    std::string field;
    for (int i = 0; i < 120; ++i)
        field += "\xC3\xB6";
    EXPECT_EQ(ControlName("TDBEdit", field), "DBEdit" + std::string(120, '_'));
    EXPECT_EQ(ControlName("TDBEdit", std::string(255, 'A')), "DBEdit" + std::string(249, 'A'));
}

} // namespace
} // namespace oriel
