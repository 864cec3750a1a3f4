/*
 * Maps each field kind to the name of its field class through one switch.
 */
#include "platform/database.h"

namespace oriel {

ShortString FieldClassName(TFieldType type) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a kind is added to TFieldType.
    switch (type) {
    case TFieldType::ftString:
        return "TStringField";
    case TFieldType::ftSmallint:
        return "TSmallintField";
    case TFieldType::ftInteger:
        return "TIntegerField";
    case TFieldType::ftWord:
        return "TWordField";
    case TFieldType::ftBoolean:
        return "TBooleanField";
    case TFieldType::ftFloat:
        return "TFloatField";
    case TFieldType::ftCurrency:
        return "TCurrencyField";
    case TFieldType::ftBCD:
        return "TBCDField";
    case TFieldType::ftDate:
        return "TDateField";
    case TFieldType::ftTime:
        return "TTimeField";
    case TFieldType::ftDateTime:
        return "TDateTimeField";
    case TFieldType::ftBytes:
        return "TBytesField";
    case TFieldType::ftVarBytes:
        return "TVarBytesField";
    case TFieldType::ftBlob:
        return "TBlobField";
    case TFieldType::ftMemo:
        return "TMemoField";
    case TFieldType::ftGraphic:
        return "TGraphicField";
    }
    // Reached only by a value that is none of the enumerators, for instance one cast from an
    // integer; the result is then a default ShortString.
    return {};
}

} // namespace oriel
