// The component library's list box on Qt. Click is its OnClick: it fires on a mouse click on an
// item and on every change of selection the user makes from the keyboard (arrow keys, Home, End,
// Page Up and Down, Space, typing an item's first letters), so a handler that waits for a choice
// hears one made either way. Changes made by the program fire nothing.
#pragma once

#include <QListWidget>

namespace oriel {

class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

signals:
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    bool inKeyPress_ = false;
    bool selectionChangedByKey_ = false;
};

} // namespace oriel
