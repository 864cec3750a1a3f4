#include "form_file/form_names.h"

#include "platform/ascii_characters.h"
#include "platform/short_string.h"

namespace oriel {

bool IsFormIdentifier(std::string_view name) {
    if (name.empty() || !IsIdentifierStart(name.front()))
        return false;
    for (const char c : name)
        if (!IsIdentifierChar(c))
            return false;
    return true;
}

bool IsFormPropertyName(std::string_view name) {
    const std::string_view first = name.substr(0, name.find('.'));
    for (const char* keyword : {"object", "inherited", "inline", "end"})
        if (SameText(ShortString(first), keyword))
            return false;
    while (true) {
        const std::size_t dot = name.find('.');
        if (!IsFormIdentifier(name.substr(0, dot)))
            return false;
        if (dot == std::string_view::npos)
            return true;
        name.remove_prefix(dot + 1);
    }
}

bool IsFormIdentifierValue(std::string_view name) {
    return IsFormIdentifier(name) && name != "True" && name != "False";
}

} // namespace oriel
