/*
 * Keeps a lazily read directory tree in step with a current drive and directory. A user's
 * selection goes through Click to SetDirectory, which changes the process's directory and either
 * walks the existing tree to the new item or, for another drive, has SetDrive rebuild it. WalkTo
 * reads each level on the way down and ends in Select. The selecting_ flag keeps selections made
 * by the program from coming back as clicks, and loading puts off tree building until Loaded.
 */
#include "generators/directory_outline.h"

#include "host/connect_guarded.h"
#include "platform/dos_path.h"
#include "platform/dos_path_current.h"
#include "platform/dos_path_search.h"
#include "platform/exceptions.h"

#include <QFile>
#include <QHeaderView>
#include <QStyle>

#include <cctype>
#include <vector>

namespace oriel {

namespace {

// The name's bytes are kept beside the displayed text, because decoding them for display need not
// be reversible and paths are built from the bytes.
constexpr int NameRole = Qt::UserRole;
// Tells an item that was read and has no subdirectories from one not read yet; both have no
// children.
constexpr int ReadRole = Qt::UserRole + 1;

bool SameDrive(char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
}

std::vector<std::string> ChildNames(const QTreeWidgetItem* item) {
    std::vector<std::string> names;
    for (int i = 0; i < item->childCount(); ++i)
        names.push_back(TBDirectoryOutline::ItemName(item->child(i)));
    return names;
}

// The path's components between "\" separators, empty ones left out.
std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // The extra pass at path.size() closes the last component, which has no separator after it. An
    // empty path gives no names, so WalkTo then stays on the drive item.
    for (std::size_t i = 0; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '\\') {
            if (i > start)
                names.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    return names;
}

} // namespace

TBDirectoryOutline::TBDirectoryOutline(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    header()->hide();
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The signal also comes when the program moves the selection or the tree is emptied. Without
    // the two tests, Select would set off another SetDirectory, and Click would meet a null
    // current item.
    ConnectGuarded(this, &QTreeWidget::currentItemChanged, this,
                   [](TBDirectoryOutline* outline, QTreeWidgetItem* current, QTreeWidgetItem*) {
                       if (current && !outline->selecting_)
                           outline->Click();
                   });
    // Covers expansion by the user as well as by Expand. Expand has read the children by then, so
    // they are not read twice.
    ConnectGuarded(this, &QTreeWidget::itemExpanded, this,
                   [](TBDirectoryOutline* outline, QTreeWidgetItem* item) {
                       if (!ChildrenRead(item))
                           outline->BuildOneLevel(item);
                       item->setIcon(0, outline->style()->standardIcon(QStyle::SP_DirOpenIcon));
                   });
    ConnectGuarded(this, &QTreeWidget::itemCollapsed, this,
                   [](TBDirectoryOutline* outline, QTreeWidgetItem* item) {
                       item->setIcon(0, outline->style()->standardIcon(QStyle::SP_DirClosedIcon));
                   });
}

std::string TBDirectoryOutline::ItemName(const QTreeWidgetItem* item) {
    return item->data(0, NameRole).toByteArray().toStdString();
}

// Climbs to the root, putting each ancestor's name in front: "system" under "windows" under "c:"
// gives "c:\windows\system". The root alone gives "c:", without a backslash.
std::string TBDirectoryOutline::FullPath(const QTreeWidgetItem* item) {
    std::string path = ItemName(item);
    for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        path = ItemName(up) + "\\" + path;
    return path;
}

bool TBDirectoryOutline::ChildrenRead(const QTreeWidgetItem* item) {
    return item->data(0, ReadRole).toBool();
}

QTreeWidgetItem* TBDirectoryOutline::NewItem(const std::string& name) const {
    auto* item =
        new QTreeWidgetItem(QStringList(QFile::decodeName(QByteArray::fromStdString(name))));
    item->setData(0, NameRole, QByteArray::fromStdString(name));
    item->setData(0, ReadRole, false);
    item->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    // An unread item shows an expander although it has no children yet; otherwise the user could
    // not open it and so trigger the reading.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void TBDirectoryOutline::showEvent(QShowEvent* event) {
    QTreeWidget::showEvent(event);
    Guarded([this] { HandleNeeded(); });
}

void TBDirectoryOutline::HandleNeeded() {
    if (created_)
        return;
    created_ = true;
    // A drive chosen earlier through SetDrive is kept, with the directory that came with it.
    if (drive_ == 0) {
        const std::string current = Forced(GetCurrentDir());
        drive_ = current.front();
        directory_ = current;
    }
    // During loading the values are filled in but the tree waits for Loaded.
    if (!loading)
        BuildTree();
}

void TBDirectoryOutline::Loaded() {
    loading = false;
    BuildTree();
}

// Expects an item whose children have not been read: the callers here test ChildrenRead first,
// since a second run would insert the same names again.
void TBDirectoryOutline::BuildOneLevel(QTreeWidgetItem* item) {
    std::string path = FullPath(item);
    // The root's path is "c:", which by DOS rules means the drive's current directory; with the
    // backslash it means the root directory.
    if (path.empty() || path.back() != '\\')
        path += '\\';
    // This list mirrors the item's children, name for name, so that an index found in it is also
    // the position in the tree. Each insertion must therefore go into both.
    std::vector<std::string> children = ChildNames(item);
    for (const std::string& found : SubdirectoryNames(path)) {
        // Leaves out "." and "..", which would lead the tree back into itself, along with other
        // names that begin with a dot.
        if (found.front() == '.')
            continue;
        const std::string name = Forced(found);
        const std::size_t at = SortedInsertionIndex(children, name);
        item->insertChild(static_cast<int>(at), NewItem(name));
        children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), name);
    }
    // Set even if nothing was found, so an empty directory is not searched again. The changed
    // policy then removes its expander.
    item->setData(0, ReadRole, true);
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TBDirectoryOutline::BuildTree() {
    // Emptying the tree can change the current item, which must not count as a click.
    selecting_ = true;
    clear();
    selecting_ = false;
    addTopLevelItem(NewItem(Forced(std::string(1, drive_)) + ":"));
    // The drive item has to be in place first, because WalkTo starts from topLevelItem(0).
    WalkTo(directory_);
    Change();
}

// An item read before keeps its children; a linked directory is not followed, so a link
// back up the tree cannot make the walk endless.
void TBDirectoryOutline::BuildSubTree(QTreeWidgetItem* item) {
    if (!ChildrenRead(item))
        BuildOneLevel(item);
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (!IsSymbolicLink(NativePath(FullPath(child))))
            BuildSubTree(child);
    }
}

void TBDirectoryOutline::Change() {
    if (OnChange)
        OnChange(*this);
}

void TBDirectoryOutline::Expand(QTreeWidgetItem* item) {
    // Reading comes before setExpanded, whose signal handler would otherwise do the reading
    // itself.
    if (!ChildrenRead(item))
        BuildOneLevel(item);
    item->setExpanded(true);
}

// Finds the item for a path by its names, expanding each item it passes but not the last.
// "C:\WINDOWS\SYSTEM" in lower case becomes "windows\system": the drive and "windows" are expanded
// and "system" is selected. A name without a matching child raises an exception and leaves the
// selection alone.
void TBDirectoryOutline::WalkTo(const std::string& path) {
    std::string rest = Forced(path);
    if (const std::size_t colon = rest.find(':'); colon != std::string::npos)
        rest.erase(0, colon + 1);
    if (!rest.empty() && rest.front() == '\\')
        rest.erase(0, 1);
    QTreeWidgetItem* item = topLevelItem(0);
    for (const std::string& name : Components(rest)) {
        Expand(item);
        QTreeWidgetItem* next = nullptr;
        // The comparison is exact. It works because the path and the item names have both gone
        // through Forced with the same text case.
        for (int i = 0; i < item->childCount() && !next; ++i)
            if (ItemName(item->child(i)) == name)
                next = item->child(i);
        if (!next)
            throw Exception("Invalid outline index");
        item = next;
    }
    Select(item);
}

void TBDirectoryOutline::Select(QTreeWidgetItem* item) {
    selecting_ = true;
    setCurrentItem(item);
    selecting_ = false;
    scrollToItem(item);
}

// The drive's own item stands for its root directory.
void TBDirectoryOutline::Click() {
    const QTreeWidgetItem* item = currentItem();
    SetDirectory(item->parent() ? FullPath(item) : FullPath(item) + "\\");
}

void TBDirectoryOutline::SetDirectory(const std::string& directory) {
    if (directory.empty())
        return;
    std::string path = Forced(ExpandFileName(directory));
    // A trailing backslash is dropped, except in a root such as "c:\", whose three characters need
    // it.
    if (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    if (path == directory_)
        return;
    directory_ = path;
    // The directory is made current before SetDrive is called, because SetDrive replaces
    // directory_ with what GetDriveDir reports for the drive.
    ChDir(path);
    if (SameDrive(path.front(), drive_)) {
        if (!loading) {
            WalkTo(path);
            Change();
        }
    } else {
        // SetDrive rebuilds the tree, and BuildTree ends with Change, so OnChange is not called
        // here a second time.
        SetDrive(path.front());
    }
}

void TBDirectoryOutline::SetDrive(char drive) {
    if (!std::isalpha(static_cast<unsigned char>(drive)) || SameDrive(drive, drive_))
        return;
    drive_ = drive;
    ChDrive(drive);
    directory_ = Forced(GetDriveDir(drive));
    if (!loading)
        BuildTree();
}

void TBDirectoryOutline::SetTextCase(TTextCase textCase) {
    if (textCase == textCase_)
        return;
    textCase_ = textCase;
    // The original case cannot be recovered from a text already forced to one case, so it is read
    // again from the current directory. The other two cases can be derived from the stored text.
    if (textCase == TTextCase::tcAsIs) {
        const std::string current = GetCurrentDir();
        drive_ = current.front();
        directory_ = current;
    } else {
        directory_ = Forced(directory_);
    }
    // The items hold names in the old case, so WalkTo could not match them; the tree is built
    // anew.
    if (!loading)
        BuildTree();
}

} // namespace oriel
