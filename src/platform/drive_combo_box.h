// The drives of the drive table as a drop-down list ("c:", "z:"), showing the current drive.
#pragma once

#include <QComboBox>

namespace oriel {

class TDriveComboBox : public QComboBox {
public:
    explicit TDriveComboBox(QWidget* parent = nullptr);

    // The drive chosen, a lower-case letter; 0 when the list is empty.
    char Drive() const;
    // Shows that drive (in either case) when the table has it.
    void SetDrive(char drive);
};

} // namespace oriel
