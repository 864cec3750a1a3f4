// The table form expert's field rules: the field lines of the wizard's lists, the field
// association table that gives a field class its data-aware control class, and the names the
// generated controls get.
#pragma once

#include "platform/short_string.h"

namespace oriel {

// "%d) %s [%s]": the field's number, its name and a class name (the field class on the Fields
// page, the control class on the Viewers page).
ShortString FieldLine(int fieldNo, const ShortString& fieldName, const ShortString& className);

// The control class for a field class, by exact class name; raises Exception
// "Match not found" for a field class without one (TBytesField, TVarBytesField).
ShortString ControlClassFor(const ShortString& fieldClass);

// The control's class name without its first letter, then the field name; when that is not
// an identifier, every character but an ASCII letter or digit becomes one "_" (the name's
// characters are UTF-8 when it is valid UTF-8, else one a byte), and the result is cut at 255.
ShortString ControlName(const ShortString& controlClass, const ShortString& fieldName);

// A letter or "_" first, then only letters, digits and "_".
bool IsValidIdent(const ShortString& name);

} // namespace oriel
