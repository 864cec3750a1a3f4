/*
 * Recognises a form's container from its first bytes and maps containers to format generations and
 * to the names used for them. The tests for the bare stream and the 16-bit header need only a
 * prefix; the 32-bit check is delegated.
 */
#include "form_file/form_container.h"

#include "form_file/form_resource32.h"
#include "platform/form_resource_header.h"

namespace oriel {

FormGeneration GenerationOf(FormContainer container) {
    return container == FormContainer::Resource16 ? FormGeneration::Original
                                                  : FormGeneration::Later;
}

std::optional<FormContainer> FormContainerOf(std::string_view bytes) {
    if (bytes.starts_with("TPF0"))
        return FormContainer::Stream;
    // The cast matches the marker to the view's char type, which may be signed.
    if (bytes.starts_with(static_cast<char>(ResourceOrdinalMarker)))
        return FormContainer::Resource16;
    if (StartsAsResourceFile32(bytes))
        return FormContainer::Resource32;
    return std::nullopt;
}

std::optional<FormContainer> FormContainerNamed(std::string_view name) {
    // Searching through FormatName() keeps both directions in agreement.
    for (const FormContainer container :
         {FormContainer::Resource16, FormContainer::Resource32, FormContainer::Stream})
        if (name == FormatName(container))
            return container;
    return std::nullopt;
}

const char* FormatName(FormContainer container) {
    switch (container) {
    case FormContainer::Resource16:
        return "16";
    case FormContainer::Resource32:
        return "32";
    case FormContainer::Stream:
        break;
    }
    return "stream";
}

} // namespace oriel
