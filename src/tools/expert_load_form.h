// The dynamic expert loader's dialog: a drive list, the directory tree of the drive and the
// expert libraries (*.DLL) of the directory. Load is enabled exactly while a file is selected;
// there is no Cancel button, the close box or Esc ends the dialog without a file.
#pragma once

#include "platform/forms.h"
#include "platform/short_string.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace oriel {

class TExpertLoadForm : public TForm {
    Q_OBJECT
public:
    // Opens on the current directory.
    explicit TExpertLoadForm(QWidget* owner = nullptr);

    QComboBox* DriveComboBox1;
    QTreeWidget* DirectoryListBox1;
    QListWidget* FileListBox1;
    QPushButton* OkButton;
    QLabel* Image1;

    // The directory shown, a DOS path with its drive ("Z:\usr\lib").
    const ShortString& Directory() const { return directory_; }
    void SetDirectory(const ShortString& directory);
    // Drive, directory and file name of the selected file; empty while none is selected.
    ShortString FileName() const;

    void DriveComboBox1Change();
    void DirectoryListBox1Change(QTreeWidgetItem* item);
    void FileListBox1Change();

private:
    void FillDriveList();
    void FillDirectoryList();
    void FillFileList();

    ShortString directory_;
};

} // namespace oriel
