// The Pascal text of a parameter's or a function result's C type, worked out once for each
// distinct C text in a conversion: the same few types recur in routine after routine. The
// translation depends on the text and the type table alone, which stays as it is while a
// conversion runs. At most Capacity texts are remembered; then memory starts afresh.
#pragma once

#include "header_converter/text_map.h"
#include "platform/short_string.h"

#include <string>
#include <string_view>

namespace oriel {

class TranslatedTypes {
public:
    static constexpr std::size_t Capacity = 4096;

    // A parameter's or a field's type as it follows the ": " after the name.
    std::string_view Parameter(const ShortString& type);

    struct Result {
        // A calling-convention word was removed from the text.
        bool removedCallingConvention = false;
        // ": " and the Pascal type; empty for a void result.
        std::string text;
    };
    // A function's result text (upper case, cleaned) as it follows the parameter list.
    const Result& FunctionResult(const ShortString& returnText);

private:
    template <typename Value> static void MakeRoom(TextMap<Value>& map) {
        if (map.size() >= Capacity)
            map.clear();
    }

    TextMap<std::string> parameters_;
    TextMap<Result> results_;
};

} // namespace oriel
