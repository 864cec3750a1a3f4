/*
 * Fills a list from a directory and a mask, keeping each file's name as raw bytes beside the text
 * shown. A new directory or mask leads to a fresh listing.
 */
#include "platform/file_list_box.h"

#include "platform/dos_path_current.h"
#include "platform/dos_path_search.h"

#include <QFile>

namespace oriel {

namespace {

// Holds the undecoded name, since decoding for display may not be reversible.
constexpr int NameRole = Qt::UserRole;

} // namespace

TFileListBox::TFileListBox(QWidget* parent) : TListBox(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TFileListBox::SetMask(const std::string& mask) {
    mask_ = mask;
    if (!directory_.empty())
        Update();
}

void TFileListBox::SetDirectory(const std::string& directory) {
    // Expanded before ChDir, as a relative path would mean something else afterwards. The member
    // is set only once ChDir has succeeded.
    const std::string full = ExpandFileName(directory);
    ChDir(full);
    directory_ = full;
    Update();
}

std::string TFileListBox::FileName() const {
    const QListWidgetItem* item = currentItem();
    // The current item can be unselected, so both are tested.
    return item && item->isSelected() ? item->data(NameRole).toByteArray().toStdString()
                                      : std::string();
}

void TFileListBox::Update() {
    clear();
    for (const std::string& name : MatchingFileNames(directory_, mask_)) {
        const QByteArray bytes = QByteArray::fromStdString(name);
        auto* item = new QListWidgetItem(QFile::decodeName(bytes), this);
        item->setData(NameRole, bytes);
    }
}

} // namespace oriel
