// The source of the generated table form unit: its head, two lines per chosen field (the
// label and the control, alternating), and its tail. Lines end with CR LF, the last included.
#pragma once

#include "platform/short_string.h"

#include <string>

namespace oriel {

class TableFormUnit {
public:
    // The head of the unit of that name, up to the template's Table1.
    explicit TableFormUnit(const ShortString& unitName);

    // "    Label<i>: TLabel;" and "    <control>: <class>;".
    void AddField(const ShortString& labelName, const ShortString& controlName,
                  const ShortString& controlClass);

    // The whole unit, its tail included.
    std::string Text() const;

private:
    void Line(std::string_view text);

    std::string text_;
};

} // namespace oriel
