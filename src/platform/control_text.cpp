/*
 * Converts between QString and bytes with QFile's pair of file name functions, so both directions
 * use the same encoding.
 */
#include "platform/control_text.h"

#include "platform/codeset.h"

#include <QFile>

namespace oriel {

std::string ControlBytes(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

ShortString ShortStringOf(const QString& text) {
    return CutToShortString(ControlBytes(text), "UTF-8");
}

bool FitsShortString(const QString& text) {
    // Counts bytes, not characters: 130 two-byte letters make 260 and do not fit.
    return ControlBytes(text).size() <= static_cast<std::size_t>(ShortString::MaxLength);
}

QString ControlText(std::string_view bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace oriel
