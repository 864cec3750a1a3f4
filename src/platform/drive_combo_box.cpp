/*
 * Fills a drop-down list from the drive table once, at construction, and converts between its "c:"
 * entries and drive letters. The entry text is the sole record of the drive.
 */
#include "platform/drive_combo_box.h"

#include "platform/dos_path.h"
#include "platform/dos_path_current.h"

#include <cctype>

namespace oriel {

namespace {

char Lower(char letter) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
}

} // namespace

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    for (const char letter : DriveTable::Letters())
        addItem(QString(QChar(Lower(letter))) + QStringLiteral(":"));
    // The items must exist before SetDrive searches them. A native path without a drive leaves the
    // selection alone.
    const std::string current = GetCurrentDir();
    if (current.size() >= 2 && current[1] == ':')
        SetDrive(current[0]);
}

char TDriveComboBox::Drive() const {
    const QString text = currentText();
    return text.isEmpty() ? 0 : static_cast<char>(text.at(0).toLatin1());
}

void TDriveComboBox::SetDrive(char drive) {
    // A letter not in the list gives -1, and the selection stays.
    const int index = findText(QString(QChar(Lower(drive))) + QStringLiteral(":"));
    if (index >= 0)
        setCurrentIndex(index);
}

} // namespace oriel
