#include "tools/expert_load_form.h"

#include "host/connect_guarded.h"
#include "platform/control_text.h"
#include "platform/dos_path.h"
#include "platform/named_control.h"
#include "tools/loader_directories.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace oriel {

namespace {

// Each directory item carries its DOS path.
constexpr int PathRole = Qt::UserRole;

} // namespace

TExpertLoadForm::TExpertLoadForm(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("ExpertLoadForm"));
    setWindowTitle(QStringLiteral("Dynamic Expert Loader"));
    SetFixedDialogFrame();
    SetEscapeCloses(true);
    SetHelpContext(3);

    DriveComboBox1 = Named(new QComboBox(this), "DriveComboBox1");
    DirectoryListBox1 = Named(new QTreeWidget(this), "DirectoryListBox1");
    DirectoryListBox1->setHeaderHidden(true);
    DirectoryListBox1->setMinimumSize(200, 180);
    FileListBox1 = Named(new QListWidget(this), "FileListBox1");
    FileListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    FileListBox1->setMinimumSize(160, 180);
    OkButton = AddBitBtn("OkButton", TBitBtnKind::Ok);
    OkButton->setText(QStringLiteral("&Load"));
    OkButton->setEnabled(false);
    Image1 = Named(new QLabel(this), "Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(48, 48));

    auto* grid = new QGridLayout(this);
    grid->addWidget(DirectoryListBox1, 0, 0);
    grid->addWidget(FileListBox1, 0, 1);
    grid->addWidget(DriveComboBox1, 1, 0);
    grid->addWidget(Image1, 1, 1, Qt::AlignLeft);
    grid->addWidget(OkButton, 1, 1, Qt::AlignRight);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    FillDriveList();
    SetDirectory(DosDirectoryOf(ControlBytes(QDir::currentPath())));

    ConnectGuarded(DriveComboBox1, &QComboBox::activated, this,
                   &TExpertLoadForm::DriveComboBox1Change);
    ConnectGuarded(DirectoryListBox1, &QTreeWidget::itemActivated, this,
                   [](TExpertLoadForm* form, QTreeWidgetItem* item, int) {
                       form->DirectoryListBox1Change(item);
                   });
    ConnectGuarded(FileListBox1, &QListWidget::itemSelectionChanged, this,
                   &TExpertLoadForm::FileListBox1Change);
    DirectoryListBox1->setFocus();
}

void TExpertLoadForm::SetDirectory(const ShortString& directory) {
    directory_ = directory;
    FillDirectoryList();
    FillFileList();
}

ShortString TExpertLoadForm::FileName() const {
    const QList<QListWidgetItem*> selected = FileListBox1->selectedItems();
    if (selected.isEmpty())
        return {};
    return InDirectory(directory_, ControlBytes(selected.front()->text()));
}

// A drive opens at its root.
void TExpertLoadForm::DriveComboBox1Change() {
    const QString drive = DriveComboBox1->currentText();
    if (drive.isEmpty())
        return;
    SetDirectory(ShortStringOf(drive.toUpper() + QLatin1Char('\\')));
}

void TExpertLoadForm::DirectoryListBox1Change(QTreeWidgetItem* item) {
    if (item)
        SetDirectory(ShortStringOf(item->data(0, PathRole).toString()));
}

void TExpertLoadForm::FileListBox1Change() {
    OkButton->setEnabled(!FileListBox1->selectedItems().isEmpty());
}

void TExpertLoadForm::FillDriveList() {
    DriveComboBox1->clear();
    for (char letter : DriveLetters())
        DriveComboBox1->addItem(QString(QChar::fromLatin1(letter)).toLower() + QLatin1Char(':'));
}

// The chain from the root down to the directory, each open, then its subdirectories.
void TExpertLoadForm::FillDirectoryList() {
    const QSignalBlocker quiet(DriveComboBox1);
    if (directory_.Length() >= 2)
        DriveComboBox1->setCurrentIndex(DriveComboBox1->findText(
            ControlText(directory_.View().substr(0, 2)), Qt::MatchFixedString));
    DirectoryListBox1->clear();
    QTreeWidgetItem* parent = nullptr;
    for (const ShortString& step : DirectoryChain(directory_)) {
        const QString text =
            parent ? ControlText(ExtractFileName(step).View()) : ControlText(step.View());
        auto* item = parent ? new QTreeWidgetItem(parent, {text})
                            : new QTreeWidgetItem(DirectoryListBox1, {text});
        item->setData(0, PathRole, ControlText(step.View()));
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
        item->setExpanded(true);
        parent = item;
    }
    if (!parent)
        return;
    DirectoryListBox1->setCurrentItem(parent);
    for (const std::string& name : Subdirectories(directory_)) {
        auto* item = new QTreeWidgetItem(parent, {ControlText(name)});
        item->setData(0, PathRole, ControlText(InDirectory(directory_, name).View()));
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    }
}

// A new directory starts with no file selected, so Load is disabled again.
void TExpertLoadForm::FillFileList() {
    FileListBox1->clear();
    for (const std::string& name : ExpertLibraryFiles(directory_))
        FileListBox1->addItem(ControlText(name));
    FileListBox1->clearSelection();
    FileListBox1Change();
}

} // namespace oriel
