/*
 * Maps database fields to the controls of a generated form. A field class is looked up in a fixed
 * table to get a control class, and that class and the field's name together give the control's
 * name. Nothing is kept between calls.
 */
#include "generators/table_form_fields.h"

#include "platform/exceptions.h"

namespace oriel {

namespace {

// One row pairs a field class with the data-aware control that shows it.
struct FieldAssociation {
    const char* fieldClass;
    const char* controlClass;
};

// Searched in this order.
constexpr FieldAssociation FieldAssociations[] = {
    {"TStringField", "TDBEdit"}, {"TIntegerField", "TDBEdit"},     {"TSmallintField", "TDBEdit"},
    {"TWordField", "TDBEdit"},   {"TFloatField", "TDBEdit"},       {"TCurrencyField", "TDBEdit"},
    {"TBCDField", "TDBEdit"},    {"TBooleanField", "TDBCheckBox"}, {"TDateTimeField", "TDBEdit"},
    {"TDateField", "TDBEdit"},   {"TTimeField", "TDBEdit"},        {"TMemoField", "TDBMemo"},
    {"TBlobField", "TDBImage"},  {"TGraphicField", "TDBImage"},
};

// Compares character ranges directly, so the result does not depend on the locale and accented
// letters do not count.
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

ShortString FieldLine(int fieldNo, const ShortString& fieldName, const ShortString& className) {
    return IntToStr(fieldNo) + ") " + fieldName + " [" + className + "]";
}

ShortString ControlClassFor(const ShortString& fieldClass) {
    for (const FieldAssociation& association : FieldAssociations)
        if (fieldClass == association.fieldClass)
            return association.controlClass;
    throw Exception("Match not found");
}

// ShortString characters are numbered from 1, so the first is name[1] and the last name[Length()].
// An empty name is refused before name[1] is read.
bool IsValidIdent(const ShortString& name) {
    if (name.Empty() || !(IsAsciiLetter(name[1]) || name[1] == '_'))
        return false;
    for (int i = 2; i <= name.Length(); ++i)
        if (!(IsAsciiLetter(name[i]) || IsAsciiDigit(name[i]) || name[i] == '_'))
            return false;
    return true;
}

ShortString ControlName(const ShortString& controlClass, const ShortString& fieldName) {
    // Copying from position 2 drops the leading "T": "TDBEdit" and "City" give "DBEditCity".
    ShortString name = Copy(controlClass, 2, controlClass.Length()) + fieldName;
    if (IsValidIdent(name))
        return name;
    // Replaces characters in place, so the length stays the same: "DBEditShip Date" becomes
    // "DBEditShip_Date".
    for (int i = 1; i <= name.Length(); ++i)
        if (!IsAsciiLetter(name[i]) && !IsAsciiDigit(name[i]))
            name[i] = '_';
    return name;
}

} // namespace oriel
