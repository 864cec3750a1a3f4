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

namespace {

bool IsDottedIdentifier(std::string_view name) {
    while (true) {
        const std::size_t dot = name.find('.');
        if (!IsFormIdentifier(name.substr(0, dot)))
            return false;
        if (dot == std::string_view::npos)
            return true;
        name.remove_prefix(dot + 1);
    }
}

} // namespace

bool IsFormPropertyName(std::string_view name) {
    const std::string_view first = name.substr(0, name.find('.'));
    for (const char* keyword : {"object", "inherited", "inline", "end"})
        if (SameText(ShortString(first), keyword))
            return false;
    return IsDottedIdentifier(name);
}

bool IsFormIdentifierValue(std::string_view name, FormGeneration generation) {
    if (!IsDottedIdentifier(name))
        return false;
    if (generation == FormGeneration::Original)
        return name != "True" && name != "False";
    for (const char* word : {"True", "False", "nil"})
        if (SameText(ShortString(name), word))
            return false;
    return true;
}

} // namespace oriel
