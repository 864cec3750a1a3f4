// The table of C type names and their Pascal equivalents that every type text is looked up
// in. It lives as long as the library is loaded and starts from the defaults at each load.
#pragma once

#include "header_converter/text_map.h"
#include "platform/short_string.h"

namespace oriel {

inline constexpr int TypeMapRowCount = 128;
inline constexpr int TypeNameMaxLength = 31;

struct TypeMapRow {
    ShortString CName; // upper case; empty when the row is free
    ShortString PascalName;
};

class TTypeMap {
public:
    TTypeMap() { Reset(); }

    // Back to the default rows.
    void Reset();

    // Rows are numbered 1 to 128.
    const TypeMapRow& Row(int row) const { return rows_[row - 1]; }
    // Stores a row; each name is cut to 31 characters.
    void SetRow(int row, const ShortString& cName, const ShortString& pascalName);

    // The first row whose C name equals text exactly; 0 when none. Free rows never match.
    int Find(const ShortString& text) const;
    // Makes the index Find looks names up in, which a change of a row drops. Passes that run
    // side by side only read the table, once it is made.
    void MakeIndex() const;
    // The first row whose C name is empty; 0 when every row is taken.
    int FirstFreeRow() const;

private:
    TypeMapRow rows_[TypeMapRowCount];
    // Each C name with the first row that holds it; made again after a change.
    mutable TextMap<int> firstRows_;
    mutable bool indexed_ = false;
};

// The library's one type table.
TTypeMap& TypeMap();

} // namespace oriel
