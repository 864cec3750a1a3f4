// Shared by the table form tests: the two databases the tests make (an SQLite file and a
// directory of dBASE tables), the alias file naming them, and the table of the generated
// forms with their expected unit and form text.
#pragma once

#include "platform/database_test_files.h"
#include "platform/dos_file.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace oriel::table_form_test {

inline std::string FixturePath(const std::string& name) {
    return std::string(ORIEL_FIXTURES) + "/generators/table_form/" + name;
}

// SHOP, an SQLite database: PEOPLE with a field of every kind the forms show, WIDE with more
// fields than a screen holds, CLASH with two fields that give one control name.
inline void MakeShop(const std::string& file) {
    std::string wide = "CREATE TABLE WIDE (";
    for (int i = 1; i <= 30; ++i)
        wide += (i > 1 ? ", F" : "F") + std::to_string(i) + " INTEGER";
    wide += ");";
    test::RunSql(file, "CREATE TABLE PEOPLE (NAME VARCHAR(20), AGE INTEGER, CITY VARCHAR(30), "
                       "PAID BOOLEAN, NOTES MEMO, \"Last Name\" VARCHAR(40), \"e-mail\" TEXT, "
                       "LastSeen DATETIME, PRICE NUMERIC);"
                       "INSERT INTO PEOPLE VALUES ('Ann', 40, 'Leeds', 1, 'x', 'Smith', "
                       "'ann@example.org', '1995-07-14 10:00', 3.5);" +
                           wide + "CREATE TABLE CLASH (\"a b\" INTEGER, \"a-b\" INTEGER);");
}

// DBF, a directory of dBASE tables: PICTURES with a graphic field and a fixed-bytes one.
inline void MakeDbf(const std::string& directory) {
    test::WriteFile(
        directory + "/PICTURES.DBF",
        test::MakeDbf(
            {{"TITLE", 'C', 30}, {"PHOTO", 'G', 10}, {"STAMP", 'T', 8}, {"CAPTION", 'C', 10}},
            {"Sunset"}));
}

// IDAPI.INI naming both.
inline std::string AliasFile(const std::string& shop, const std::string& dbf) {
    return "[Databases]\r\nSHOP=" + shop + "\r\nDBF=" + dbf + "\r\n";
}

// One chosen field: its position in the field list and the text its label gets.
struct Choice {
    int position;
    const char* label;
};

// One generated form: the fixture's base name (its unit is fixture + ".PAS", its form text
// fixture + ".txt"), the table and the chosen fields.
struct FormCase {
    const char* fixture;
    const char* database;
    const char* table;
    std::vector<Choice> choices;
};

// Every field of WIDE, each labelled with its name.
inline std::vector<Choice> EveryWideField() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (int i = 1; i <= 30; ++i)
            result.push_back("F" + std::to_string(i));
        return result;
    }();
    std::vector<Choice> choices;
    for (int i = 0; i < 30; ++i)
        choices.push_back({i, names[static_cast<std::size_t>(i)].c_str()});
    return choices;
}

inline const std::vector<FormCase>& FormCases() {
    static const std::vector<FormCase> cases = {
        {"name_string", "SHOP", "PEOPLE", {{0, "NAME"}}},
        {"positions_1_and_3", "SHOP", "PEOPLE", {{1, "AGE"}, {3, "PAID"}}},
        {"paid_boolean", "SHOP", "PEOPLE", {{3, "PAID"}}},
        {"odd_names", "SHOP", "PEOPLE", {{5, "Last Name"}, {6, "e-mail"}, {7, "LastSeen"}}},
        {"edited_labels", "SHOP", "PEOPLE", {{0, ""}, {2, "Town & country"}, {4, "NOTES"}}},
        {"graphic", "DBF", "PICTURES.DBF", {{0, "TITLE"}, {1, "PHOTO"}, {3, "CAPTION"}}},
        {"tall", "SHOP", "WIDE", EveryWideField()},
        {"no_fields", "SHOP", "PEOPLE", {}},
    };
    return cases;
}

inline const FormCase& CaseNamed(std::string_view fixture) {
    for (const FormCase& c : FormCases())
        if (fixture == c.fixture)
            return c;
    throw std::out_of_range("no form case " + std::string(fixture));
}

} // namespace oriel::table_form_test
