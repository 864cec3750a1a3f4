// TBDirectoryOutline: the directories of one drive as a tree. The drive is the root item,
// each directory an item whose children are its subdirectories, read only when the item is
// expanded or lies on the way to the selected directory.
#pragma once

#include "generators/directory_outline_order.h"

#include <QTreeWidget>

#include <functional>
#include <string>

namespace oriel {

class TBDirectoryOutline : public QTreeWidget {
    Q_OBJECT
public:
    explicit TBDirectoryOutline(QWidget* parent = nullptr);

    // Fired after the selection has moved to a new directory.
    std::function<void(TBDirectoryOutline& sender)> OnChange;

    // The drive shown; 0 until known.
    char Drive() const { return drive_; }
    // A letter other than the drive shown makes it current and shows its tree; anything else
    // is ignored.
    void SetDrive(char drive);
    // The selected directory, full path, cased by TextCase.
    const std::string& Directory() const { return directory_; }
    // Makes the directory current and selects it (on another drive: shows that drive).
    void SetDirectory(const std::string& directory);
    TTextCase TextCase() const { return textCase_; }
    void SetTextCase(TTextCase textCase);

    // The first time the control is needed: the process's current directory becomes Drive and
    // Directory, and the tree is built. Showing the control does it too.
    void HandleNeeded();
    // The control's values were set while it was being loaded: the tree is built now.
    void Loaded();

    // Reads the subdirectories of the item into sorted positions among its children.
    virtual void BuildOneLevel(QTreeWidgetItem* item);
    // Throws the tree away: the drive as the only item, then the way to Directory.
    virtual void BuildTree();
    // Reads the whole tree below the item.
    virtual void BuildSubTree(QTreeWidgetItem* item);
    virtual void Change();

    // The item's name as stored (bytes, cased); its full path, ancestors' names joined by "\".
    static std::string ItemName(const QTreeWidgetItem* item);
    static std::string FullPath(const QTreeWidgetItem* item);
    // True once the item's children have been read.
    static bool ChildrenRead(const QTreeWidgetItem* item);
    // Expands the item, reading its children first when they have not been read.
    void Expand(QTreeWidgetItem* item);

    // Set while the control's values come from a stored form: setters build no tree.
    bool loading = false;

protected:
    void showEvent(QShowEvent* event) override;
    // The user moved the selection: Directory follows it.
    virtual void Click();

private:
    std::string Forced(std::string_view text) const { return CaseForced(text, textCase_); }
    void WalkTo(const std::string& path);
    void Select(QTreeWidgetItem* item);
    QTreeWidgetItem* NewItem(const std::string& name) const;

    char drive_ = 0;
    std::string directory_;
    TTextCase textCase_ = TTextCase::tcLowerCase;
    bool created_ = false;
    bool selecting_ = false; // the program moves the selection, not the user
};

} // namespace oriel
