// The containers a binary form comes in, told by their content: the 16-bit form file (one
// entry of a 16-bit resource file), the 32-bit resource file of the later IDEs (one RCDATA
// resource named after the form's class) and the bare object stream ("TPF0" and the root
// record). The 16-bit form file holds the original format's values and record headers only;
// the others hold those of every later IDE as well.
#pragma once

#include <optional>
#include <string_view>

namespace oriel {

enum class FormContainer { Resource16, Resource32, Stream };

enum class FormGeneration { Original, Later };

FormGeneration GenerationOf(FormContainer container);

// The container the bytes start as; nothing for form text.
std::optional<FormContainer> FormContainerOf(std::string_view bytes);

// The container of a --format value ("16", "32", "stream"); nothing for any other.
std::optional<FormContainer> FormContainerNamed(std::string_view name);
// The --format value of the container.
const char* FormatName(FormContainer container);

} // namespace oriel
