/*
 * Checks the two steps that turn raw table names into a list for the user: MatchesTableMask picks
 * names by a wildcard mask, and SortIgnoringCase puts them in order. Both disregard letter case,
 * and both are tested on plain strings without a database.
 */
#include "platform/database_names.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

struct MaskCase {
    const char* name;
    const char* mask;
    bool matches;
};

// A mask has to take the whole name, so "NOTES.*" refuses "NOTESX", while an empty mask takes any
// name. For "abcb" against "a*b" the star cannot stop at the first "b", as "cb" would be left
// over; it has to grow to "bc".
TEST(DatabaseNames, MatchesTheFileFilterMasks) {
    const MaskCase cases[] = {
        // the wizard's three filters
        {"CUSTOMER.DBF", "*.dbf", true},
        {"customer.dbf", "*.DBF", true},
        {"ORDERS.DB", "*.dbf", false},
        {"ORDERS.DB", "*.db", true},
        {"CUSTOMER.DBF", "*.db", false},
        {"CUSTOMER.DBF", "*.*", true},
        {"customer", "*.*", true},
        {"my table", "*.*", true},
        {"a.b.c", "*.*", true},
        {"customer", "*.db", false},
        // ".*" also takes the name without an extension
        {"NOTES", "NOTES.*", true},
        {"NOTES.TXT", "notes.*", true},
        {"NOTE", "NOTES.*", false},
        {"NOTESX", "NOTES.*", false},
        // "?" is exactly one character
        {"A1.DBF", "A?.DBF", true},
        {"A.DBF", "A?.DBF", false},
        {"A12.DBF", "A?.DBF", false},
        // "*" backs off to find a later match
        {"aXbXc", "a*b*c", true},
        {"abcb", "a*b", true},
        {"abcd", "a*c", false},
        {"abc", "***c", true},
        {"", "*", true},
        {"x", "", true},
        {"x", "y", false},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(MatchesTableMask(c.name, c.mask), c.matches) << c.name << " against " << c.mask;
}

// Names that differ only in case follow byte order, so the result does not depend on the input
// order: "ALPHA", "Alpha", "alpha". "_" lies between "Z" and "a" in ASCII, so "_first" leads only
// when letters are compared as lower case.
TEST(DatabaseNames, SortsAlphabeticallyIgnoringCase) {
    std::vector<ShortString> names{"beta",   "alpha", "Gamma", "ALPHA",
                                   "_first", "Al",    "Alpha", "al"};
    SortIgnoringCase(names);
    const std::vector<ShortString> expected{"_first", "Al",    "al",   "ALPHA",
                                            "Alpha",  "alpha", "beta", "Gamma"};
    EXPECT_EQ(names, expected);
}

} // namespace
} // namespace oriel
