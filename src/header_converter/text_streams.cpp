#include "header_converter/text_streams.h"

namespace oriel {

void TextSink::WriteBlanks(int count) {
    static constexpr std::string_view Blanks = "                                                  ";
    while (count > 0) {
        const int n =
            count < static_cast<int>(Blanks.size()) ? count : static_cast<int>(Blanks.size());
        Write(Blanks.substr(0, static_cast<std::size_t>(n)));
        count -= n;
    }
}

} // namespace oriel
