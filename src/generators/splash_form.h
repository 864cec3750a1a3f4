// The splash form expert's dialog: a directory outline, a drive list and the "*.bmp" files of
// the chosen directory, with a preview of the chosen picture. OK is enabled once a file is
// chosen.
#pragma once

#include "platform/forms.h"

#include <string>

class QLabel;
class QPushButton;

namespace oriel {

class TBDirectoryOutline;
class TDriveComboBox;
class TFileListBox;

class TSplashForm : public TForm {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* owner = nullptr);

    QLabel* LabelDirs;
    QLabel* Path;
    TBDirectoryOutline* DirectoryOutline;
    QLabel* LabelDrives;
    TDriveComboBox* DriveComboBox;
    QLabel* LabelFiles;
    TFileListBox* FileListBox;
    QLabel* ImageOriel;
    QPushButton* OkBitBtn;
    QPushButton* CancelBitBtn;

    void DriveComboBoxChange();
    void DirectoryOutlineChange();
    void FileListBoxChange();
    void FileListBoxDblClick();
    void ImageOrielDblClick();

    // The selected file's directory and name joined with one "\" (the directory alone, with
    // its "\", when no file is selected).
    std::string SelectedFilePath() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

} // namespace oriel
