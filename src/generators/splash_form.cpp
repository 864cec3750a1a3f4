/*
 * Builds the picture dialog in code and wires its controls into a chain. A drive choice is passed
 * to the directory outline, a directory change updates the path label and the file list, and a
 * file selection updates the preview and the OK button. The file list holds the current choice,
 * and the preview, the picture's double-click and SelectedFilePath all read it from there.
 */
#include "generators/splash_form.h"

#include "generators/directory_outline.h"
#include "generators/splash_preview.h"
#include "generators/splash_template.h"
#include "host/connect_guarded.h"
#include "platform/bitmaps.h"
#include "platform/dos_file.h"
#include "platform/drive_combo_box.h"
#include "platform/file_list_box.h"
#include "platform/named_control.h"
#include "platform/ui_driver.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace oriel {

namespace {

// The file as a bitmap; an empty picture when it is none.
QPixmap BitmapOf(const std::string& fileName) {
    // Stays null when the bytes do not decode as a picture, and a null image converts to a null
    // pixmap, so no separate check of the load result is needed.
    QImage picture;
    try {
        const std::string bytes = ReadWholeFile(fileName);
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                             static_cast<int>(bytes.size()), "BMP");
    } catch (const Exception&) {
        // A file that cannot be read gives the same null pixmap as one that is no bitmap, so
        // merely selecting it raises nothing.
        return {};
    }
    return QPixmap::fromImage(picture);
}

} // namespace

// The controls are created with the dialog as parent, so Qt deletes them with it and the public
// pointers own nothing. The event handlers are attached last, when the controls they touch already
// exist.
TSplashForm::TSplashForm(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("Oriel's Splash Form Expert"));
    SetFixedDialogFrame();
    SetHelpContext(5);

    LabelDirs = Named(new QLabel(QStringLiteral("&Directories:"), this), "LabelDirs");
    Path = Named(new QLabel(this), "Path");
    DirectoryOutline = Named(new TBDirectoryOutline(this), "DirectoryOutline");
    DirectoryOutline->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The buddy gives the label's "&" letter its effect: Alt+D moves the focus to the outline.
    LabelDirs->setBuddy(DirectoryOutline);
    LabelDrives = Named(new QLabel(QStringLiteral("Dri&ves:"), this), "LabelDrives");
    DriveComboBox = Named(new TDriveComboBox(this), "DriveComboBox");
    LabelDrives->setBuddy(DriveComboBox);
    LabelFiles = Named(new QLabel(QStringLiteral("File &Name:"), this), "LabelFiles");
    FileListBox = Named(new TFileListBox(this), "FileListBox");
    FileListBox->SetMask("*.bmp");
    LabelFiles->setBuddy(FileListBox);
    ImageOriel = Named(new QLabel(this), "ImageOriel");
    // Stretches or shrinks a picture to the fixed 145 by 97 pixels, whatever its own proportions.
    ImageOriel->setScaledContents(true);
    ImageOriel->setFixedSize(145, 97);
    ImageOriel->setFrameStyle(QFrame::Box | QFrame::Plain);
    ImageOriel->setPixmap(BitmapResourcePixmap("SPLASH"));

    OkBitBtn = AddBitBtn("OkBitBtn", TBitBtnKind::Ok);
    // No file is selected yet; FileListBoxChange switches OK on and off from here on.
    OkBitBtn->setEnabled(false);
    CancelBitBtn = AddBitBtn("CancelBitBtn", TBitBtnKind::Cancel);
    CancelBitBtn->setText(QStringLiteral("&Cancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(LabelFiles, 0, 0);
    // Spans rows 1 and 2, so the file list stands beside both the path label and the outline. The
    // picture spans rows 3 and 4 in the same way, beside the drive label and its list.
    grid->addWidget(FileListBox, 1, 0, 2, 1);
    grid->addWidget(LabelDirs, 0, 1);
    grid->addWidget(Path, 1, 1);
    grid->addWidget(DirectoryOutline, 2, 1);
    grid->addWidget(ImageOriel, 3, 0, 2, 1);
    grid->addWidget(LabelDrives, 3, 1);
    grid->addWidget(DriveComboBox, 4, 1);
    FileListBox->setMinimumSize(145, 180);
    DirectoryOutline->setMinimumSize(200, 160);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OkBitBtn);
    buttons->addWidget(CancelBitBtn);
    buttons->addStretch();
    auto* frame = new QHBoxLayout(this);
    frame->addLayout(grid);
    frame->addLayout(buttons);
    // Keeps the dialog at the size its layout asks for, so the user cannot resize it.
    frame->setSizeConstraint(QLayout::SetFixedSize);

    // Every handler runs inside the standard exception handler.
    DirectoryOutline->OnChange = [this](TBDirectoryOutline&) { DirectoryOutlineChange(); };
    ConnectGuarded(DriveComboBox, &QComboBox::currentIndexChanged, this,
                   &TSplashForm::DriveComboBoxChange);
    ConnectGuarded(FileListBox, &QListWidget::itemSelectionChanged, this,
                   &TSplashForm::FileListBoxChange);
    // A list widget receives its mouse events on its viewport, so the filter has to sit there and
    // not on the list itself. eventFilter compares with the same object.
    FileListBox->viewport()->installEventFilter(this);
    ImageOriel->installEventFilter(this);
    DirectoryOutline->setFocus();
}

void TSplashForm::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    CentreOnScreen();
    DirectoryOutline->setFocus();
}

// Turns double-clicks on the file list and on the picture into handler calls. Returning true ends
// the event there; other events go on to the base class. Guarded surrounds the handlers because an
// exception must not travel through Qt's event dispatch.
bool TSplashForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == FileListBox->viewport()) {
            Guarded([this] { FileListBoxDblClick(); });
            return true;
        }
        if (watched == ImageOriel) {
            Guarded([this] { ImageOrielDblClick(); });
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

// Tells only the outline. The path label and the file list follow through DirectoryOutlineChange,
// which the outline's OnChange calls.
void TSplashForm::DriveComboBoxChange() {
    DirectoryOutline->SetDrive(DriveComboBox->Drive());
}

void TSplashForm::DirectoryOutlineChange() {
    const std::string& directory = DirectoryOutline->Directory();
    // The directory is held as file system bytes, so it is decoded with the file name encoding
    // before it is shown.
    Path->setText(QFile::decodeName(QByteArray::fromStdString(directory)));
    FileListBox->SetDirectory(directory);
}

// A file that is no bitmap leaves the preview empty and OK enabled.
void TSplashForm::FileListBoxChange() {
    // With no selection only the OK button changes; the preview keeps the picture it had.
    const std::string fileName = FileListBox->FileName();
    if (fileName.empty()) {
        OkBitBtn->setEnabled(false);
        return;
    }
    OkBitBtn->setEnabled(true);
    ImageOriel->setPixmap(BitmapOf(fileName));
}

void TSplashForm::FileListBoxDblClick() {
    SetModalResult(mrOk);
}

void TSplashForm::ImageOrielDblClick() {
    const std::string fileName = FileListBox->FileName();
    if (fileName.empty())
        return;
    // Shows the description that the same builder makes for the form file, so preview and result
    // agree. BuildSplashForm raises for a file without a bitmap, and the Guarded call in
    // eventFilter receives that.
    TSplashPreview preview(BuildSplashForm(fileName), this);
    preview.ShowModal();
}

// A drive's root already ends with "\" and gets no second one: "C:\" and "A.BMP" give "C:\A.BMP",
// while "C:\ART" gives "C:\ART\A.BMP".
std::string TSplashForm::SelectedFilePath() const {
    std::string path = FileListBox->Directory();
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path + FileListBox->FileName();
}

} // namespace oriel
