/*
 * Pairs C type names with Pascal names in 128 numbered rows, filled from a built-in list and
 * changeable row by row. Lookups go through a map from C name to row number, which a row change
 * only marks as stale and the next lookup builds again. That rebuilding writes mutable members
 * without a lock, so MakeIndex has to run before threads share the table, and no row may change
 * while they read it.
 */
#include "header_converter/type_map.h"

#include <iterator>

namespace oriel {

namespace {

// An entry's place in the list fixes its row number, and its C name must be in capitals to match
// upper-cased texts.
struct DefaultRow {
    const char* cName;
    const char* pascalName;
};

// Rows 1 to 101; row 24 is free, and so are rows 102 to 128.
constexpr DefaultRow DefaultRows[] = {
    {"INT", "Integer"},
    {"UNSIGNED", "Word"},
    {"UNSIGNED INT", "Word"},
    {"UINT", "Word"},
    {"WORD", "Word"},
    {"UNSIGNED SHORT", "Word"},
    {"UNSIGNED SHORT INT", "Word"},
    {"SHORT", "SmallInt"},
    {"SHORT INT", "SmallInt"},
    {"DWORD", "LongInt"},
    {"LONG", "LongInt"},
    {"LONG INT", "LongInt"},
    {"UNSIGNED LONG", "LongInt"},
    {"UNSIGNED LONG INT", "LongInt"},
    {"CHAR", "Char"},
    {"UNSIGNED CHAR", "Byte"},
    {"CHAR*", "PChar"},
    {"LPSTR", "PChar"},
    {"VOID*", "Pointer"},
    {"BOOL", "Bool"},
    {"FLOAT", "Single"},
    {"DOUBLE", "Double"},
    {"LONG DOUBLE", "Extended"},
    {"", ""},
    {"HANDLE", "THandle"},
    {"FARPROC", "TFarProc"},
    {"ATOM", "TAtom"},
    {"TPOINT", "TPoint"},
    {"TRECT", "TRect"},
    {"COLORREF", "TColorRef"},
    {"OFSTRUCT", "TOFStruct"},
    {"DEBUGHOOKINFO", "TDebugHookInfo"},
    {"BITMAP", "TBitMap"},
    {"RGBTRIPLE", "TRGBTriple"},
    {"RGBQUAD", "TRGBQuad"},
    {"BITMAPCOREHEADER", "TBitmapCoreHeader"},
    {"BITMAPINFOHEADER", "TBitmapInfoHeader"},
    {"BITMAPINFO", "TBitmapInfo"},
    {"BITMAPCOREINFO", "TBitmapCoreInfo"},
    {"BITMAPFILEHEADER", "TBitmapFileHeader"},
    {"HANDLETABLE", "THandleTable"},
    {"METARECORD", "TMetaRecord"},
    {"METAHEADER", "TMetaHeader"},
    {"METAFILEPICT", "TMetaFilePict"},
    {"TEXTMETRIC", "TTextMetric"},
    {"NEWTEXTMETRIC", "TNewTextMetric"},
    {"LOGBRUSH", "TLogBrush"},
    {"LOGPEN", "TLogPen"},
    {"PATTERN", "TPattern"},
    {"PALETTEENTRY", "TPaletteEntry"},
    {"LOGPALETTE", "TLogPalette"},
    {"LOGFONT", "TLogFont"},
    {"ENUMLOGFONT", "TEnumLogFont"},
    {"PANOSE", "TPanose"},
    {"KERNINGPAIR", "TKerningPair"},
    {"OUTLINETEXTMETRIC", "TOutlineTextMetric"},
    {"FIXED", "TFixed"},
    {"MAT2", "TMat2"},
    {"GLYPHMETRICS", "TGlyphMetrics"},
    {"POINTFX", "TPointFX"},
    {"TTPOLYCURVE", "TTTPolyCurve"},
    {"TTPOLYGONHEADER", "TPolygonHeader"},
    {"ABC", "TABC"},
    {"RASTERIZER_STATUS", "TRasterizer_Status"},
    {"MOUSEHOOKSTRUCT", "TMouseHookStruct"},
    {"CBTACTIVATESTRUCT", "TCBTActivateStruct"},
    {"HARDWAREHOOKSTRUCT", "THardwareHookStruct"},
    {"EVENTMSG", "TEventMsg"},
    {"WNDCLASS", "TWndClass"},
    {"MSG", "TMsg"},
    {"MINMAXINFO", "TMinMaxInfo"},
    {"SEGINFO", "TSegInfo"},
    {"ACCEL", "TAccel"},
    {"PAINTSTRUCT", "TPaintStruct"},
    {"CREATESTRUCT", "TCreateStruct"},
    {"CBT_CREATEWND", "TCBT_CreateWnd"},
    {"MEASUREITEMSTRUCT", "TMeasureItemStruct"},
    {"DRAWITEMSTRUCT", "TDrawItemStruct"},
    {"DELETEITEMSTRUCT", "TDeleteItemStruct"},
    {"COMPAREITEMSTRUCT", "TCompareItemStruct"},
    {"WINDOWPOS", "TWindowPos"},
    {"WINDOWPLACEMENT", "TWindowPlacement"},
    {"NCCALCSIZE_PARAMS", "TNCCalcSize_Params"},
    {"SIZE", "TSize"},
    {"MENUITEMTEMPLATEHEADER", "TMenuItemTemplateHeader"},
    {"MENUITEMTEMPLATE", "TMenuItemTemplate"},
    {"DCB", "TDCB"},
    {"COMSTAT", "TComStat"},
    {"MDICREATESTRUCT", "TMDICreateStruct"},
    {"CLIENTCREATESTRUCT", "TClientCreateStruct"},
    {"MULTIKEYHELP", "TMultiKeyHelp"},
    {"HELPWININFO", "THelpWinInfo"},
    {"CTLSTYLE", "TCtlStyle"},
    {"CTLTYPE", "TCtlType"},
    {"CTLINFO", "TCtlInfo"},
    {"DDEADVISE", "TDDEAdvise"},
    {"DDEDATA", "TDDEData"},
    {"DDEPOKE", "TDDEPoke"},
    {"DDEAACK", "TDDEAck"},
    {"DEVMODE", "TDevMode"},
    {"KANJISTRUCT", "TKanjiStruct"},
};

// The count includes the blank entry: without it HANDLE would move from row 25 to row 24, and
// every later row with it.
static_assert(std::size(DefaultRows) == 101);

// Find does not cut the text it is given, so a longer name stored through here matches by its
// first 31 characters alone.
ShortString CutTypeName(const ShortString& name) {
    return Copy(name, 1, TypeNameMaxLength);
}

} // namespace

// Overwrites every row, so names set since the last reset are lost. Row 101 takes the last
// default; row 102 fails the size test and is emptied, as are the rows after it.
void TTypeMap::Reset() {
    for (int row = 1; row <= TypeMapRowCount; ++row) {
        if (row <= static_cast<int>(std::size(DefaultRows)))
            SetRow(row, DefaultRows[row - 1].cName, DefaultRows[row - 1].pascalName);
        else
            SetRow(row, ShortString(), ShortString());
    }
}

// The row number is not checked and must be 1 to 128. An empty C name frees the row, whatever the
// Pascal name.
void TTypeMap::SetRow(int row, const ShortString& cName, const ShortString& pascalName) {
    rows_[row - 1].CName = CutTypeName(cName);
    rows_[row - 1].PascalName = CutTypeName(pascalName);
    indexed_ = false;
}

void TTypeMap::MakeIndex() const {
    // Rows in order, free ones skipped, the first equal C name wins.
    if (indexed_)
        return;
    // Cleared first because try_emplace never replaces an entry: a name that has left its row
    // would still be found there.
    firstRows_.clear();
    // Going upwards makes the lowest row win: with one C name in rows 5 and 110, the second
    // try_emplace changes nothing and Find gives 5.
    for (int row = 1; row <= TypeMapRowCount; ++row)
        if (!rows_[row - 1].CName.Empty())
            firstRows_.try_emplace(rows_[row - 1].CName.Str(), row);
    // Set last, so that an exception while the map is filled leaves it marked as stale.
    indexed_ = true;
}

// Row numbers start at 1, which leaves 0 for "not found"; test for it before calling Row, which
// would read in front of the array.
int TTypeMap::Find(const ShortString& text) const {
    MakeIndex();
    const auto found = firstRows_.find(text.View());
    return found == firstRows_.end() ? 0 : found->second;
}

// Walks the rows themselves, since free ones are not in the map. With the defaults this gives 24,
// and 102 once row 24 is taken.
int TTypeMap::FirstFreeRow() const {
    for (int row = 1; row <= TypeMapRowCount; ++row)
        if (rows_[row - 1].CName.Empty())
            return row;
    return 0;
}

TTypeMap& TypeMap() {
    static TTypeMap map;
    return map;
}

} // namespace oriel
