/*
 * Grabs the window as a pixmap, encodes it as PNG into memory, and only then replaces the target
 * file in one step. A failed encoding therefore leaves the old file as it was.
 */
#include "ide/script_snap.h"

#include "platform/dos_file.h"

#include <QBuffer>
#include <QImage>
#include <QWidget>

namespace oriel::ide {

std::string SnapWindow(QWidget& window, const std::string& path) {
    const QImage picture = window.grab().toImage();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        return "the window cannot be drawn into a picture";
    try {
        ReplaceFileAtomically(path, std::string_view(bytes.constData(), bytes.size()));
    } catch (const Exception& e) {
        return e.what();
    }
    return {};
}

} // namespace oriel::ide
