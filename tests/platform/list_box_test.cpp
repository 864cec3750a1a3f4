// The list box's Click: heard on a mouse click and on every change of selection made from the
// keyboard, in a list of one selection and in one of several.
#include "platform/list_box.h"

#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oriel::test {
namespace {

// A shown list of four items whose first item is current and none selected.
struct ListFixture {
    explicit ListFixture(QAbstractItemView::SelectionMode mode) {
        list.addItems({"Alpha", "Beta", "Gamma", "Delta"});
        list.setSelectionMode(mode);
        list.setCurrentItem(list.item(0), QItemSelectionModel::NoUpdate);
        list.resize(200, 200);
        list.show();
        QObject::connect(&list, &TListBox::Click, [this] { ++clicks; });
    }
    std::vector<std::string> Selected() const {
        std::vector<std::string> names;
        for (int row = 0; row < list.count(); ++row)
            if (list.item(row)->isSelected())
                names.push_back(list.item(row)->text().toStdString());
        return names;
    }

    TListBox list;
    int clicks = 0;
};

TEST(ListBox, EveryChangeOfSelectionFromTheKeyboardIsAClick) {
    using Mode = QAbstractItemView::SelectionMode;
    const struct {
        Mode mode;
        std::vector<Qt::Key> keys;
        int clicks;
        std::vector<std::string> selected;
    } cases[] = {
        {Mode::SingleSelection, {Qt::Key_Down}, 1, {"Beta"}},
        {Mode::SingleSelection, {Qt::Key_Down, Qt::Key_Down}, 2, {"Gamma"}},
        {Mode::SingleSelection, {Qt::Key_End}, 1, {"Delta"}},
        {Mode::SingleSelection, {Qt::Key_Space}, 1, {"Alpha"}},
        {Mode::SingleSelection, {Qt::Key_G}, 1, {"Gamma"}},
        // Selecting what is selected already changes nothing.
        {Mode::SingleSelection, {Qt::Key_Space, Qt::Key_Space}, 1, {"Alpha"}},
        // In a list of several selections the arrows only move the current item; Space
        // selects it or takes the selection back.
        {Mode::MultiSelection, {Qt::Key_Down}, 0, {}},
        {Mode::MultiSelection, {Qt::Key_Down, Qt::Key_Space}, 1, {"Beta"}},
        {Mode::MultiSelection, {Qt::Key_Space, Qt::Key_Down, Qt::Key_Space}, 2, {"Alpha", "Beta"}},
        {Mode::MultiSelection, {Qt::Key_Space, Qt::Key_Space}, 2, {}},
    };
    for (const auto& c : cases) {
        ListFixture fixture(c.mode);
        std::string keys;
        for (Qt::Key key : c.keys) {
            QTest::keyClick(&fixture.list, key);
            keys += QKeySequence(key).toString().toStdString() + " ";
        }
        EXPECT_EQ(fixture.clicks, c.clicks) << keys;
        EXPECT_EQ(fixture.Selected(), c.selected) << keys;
    }
}

TEST(ListBox, AMouseClickIsAClickAndTheProgramsChangesAreNone) {
    ListFixture fixture(QAbstractItemView::SingleSelection);
    fixture.list.setCurrentRow(2);
    fixture.list.item(3)->setSelected(true);
    fixture.list.clearSelection();
    EXPECT_EQ(fixture.clicks, 0);

    const QPoint beta = fixture.list.visualItemRect(fixture.list.item(1)).center();
    QTest::mouseClick(fixture.list.viewport(), Qt::LeftButton, Qt::NoModifier, beta);
    EXPECT_EQ(fixture.clicks, 1);
    EXPECT_EQ(fixture.Selected(), std::vector<std::string>{"Beta"});
    // A click on the item selected already is heard too.
    QTest::mouseClick(fixture.list.viewport(), Qt::LeftButton, Qt::NoModifier, beta);
    EXPECT_EQ(fixture.clicks, 2);
}

} // namespace
} // namespace oriel::test
