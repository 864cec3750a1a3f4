/*
 * Turns a field's number, name and class into the wizard's list line, its control class and the
 * control's name. The functions share only a constant table; ControlName takes the class that
 * ControlClassFor found and uses IsValidIdent to decide whether the joined name can stand.
 */
#include "generators/table_form_fields.h"

#include "platform/ascii_characters.h"
#include "platform/codeset.h"
#include "platform/exceptions.h"

namespace oriel {

namespace {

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

// ShortString characters count from 1, so the empty check must come before name[1] is read.
bool IsValidIdent(const ShortString& name) {
    if (name.Empty() || !IsIdentifierStart(name[1]))
        return false;
    for (int i = 2; i <= name.Length(); ++i)
        if (!IsIdentifierChar(name[i]))
            return false;
    return true;
}

ShortString ControlName(const ShortString& controlClass, const ShortString& fieldName) {
    // Joined as std::string so that the length check sees the full name before anything is cut.
    // "TDBEdit" and "Last Name" give "DBEditLast Name", which the space sends on to the
    // replacement below: "DBEditLast_Name".
    const std::string name = Copy(controlClass, 2, controlClass.Length()).Str() + fieldName.Str();
    if (name.size() <= ShortString::MaxLength && IsValidIdent(ShortString(name)))
        return ShortString(name);
    // Different fields can end up with one name: "A B" and "A-B" both give "A_B".
    // TResultForm::AddControl then raises for the second.
    std::string replaced;
    for (const std::string_view character : Characters(name))
        replaced +=
            character.size() == 1 && IsAsciiLetterOrDigit(character[0]) ? character[0] : '_';
    return ShortString(replaced);
}

} // namespace oriel
