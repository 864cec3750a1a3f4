// The interactive driver's file dialog as the user sees it: each filter under its description
// as given, its patterns matching as DOS matched them ("*.*" is every name), and the columns
// of the file list wide enough for their headings.
#include "platform/dos_file.h"
#include "platform/file_dialog_filters.h"
#include "platform/ui_driver.h"
#include "support/temp_directory.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace oriel {
namespace {

std::string Joined(const QStringList& texts) {
    return texts.join(" | ").toStdString();
}

TEST(QtNameFilters, KeepTheDescriptionsAndReadThePatternsAsDos) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"All Files (*.*)|*.*", {"All Files (*.*) (*)"}},
        {".dcr/.res files|*.dcr;*.res|.res files|*.res",
         {".dcr/.res files (*.dcr *.res)", ".res files (*.res)"}},
        {"Read me|READ*.*;*.TXT", {"Read me (READ*.* READ* *.TXT)"}},
        {"Projects|*.dpr;*.DPR;*.dpr", {"Projects (*.dpr *.DPR)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Joined(QtNameFilters(c.filter)), Joined(c.expected)) << c.filter;
}

// The interactive driver's dialog, played by a timer.
class FileDialogTest : public ::testing::Test {
protected:
    // Qt's dialog keeps its column widths and history among the user's settings; the test's
    // dialogs start from none and keep theirs to themselves.
    void SetUp() override {
        SetSettingsDirectory(QString::fromStdString(settings_.Path().string()));
        previous_ = SetDriver(nullptr);
        for (const char* name : {"README", "DEMO.DPR", "mylib.h"})
            ReplaceFileAtomically(scratch_.File(name), "");
        request_.initialDir = ShortString(scratch_.Path().string());
    }
    void TearDown() override {
        SetDriver(previous_);
        SetSettingsDirectory(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    static void SetSettingsDirectory(const QString& directory) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, directory);
    }

    // Shows the request's dialog and runs action on it once it is up; the dialog is cancelled
    // afterwards, or after a while if the action never returns.
    void WithDialog(const std::function<void(QFileDialog&)>& action) {
        QObject context;
        QTimer::singleShot(0, &context, [action] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !QTest::qWaitForWindowExposed(dialog))
                return;
            action(*dialog);
            dialog->reject();
        });
        QTimer::singleShot(10000, &context, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        ShortString chosen;
        Driver().ChooseFile(request_, chosen);
    }

    test::TempDirectory settings_;
    test::TempDirectory scratch_;
    FileDialogRequest request_;
    UiDriver* previous_ = nullptr;
};

// The names the dialog's file list offers, once it has read the directory.
QStringList ListedNames(QFileDialog& dialog, int atLeast) {
    auto* list = dialog.findChild<QTreeView*>("treeView");
    if (!list)
        return {};
    const auto names = [list] {
        QStringList found;
        const QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, list->rootIndex());
            if (model->flags(index) & Qt::ItemIsEnabled)
                found << index.data().toString();
        }
        found.sort();
        return found;
    };
    // Anything the filter let through comes with the rest.
    if (QTest::qWaitFor([&] { return names().size() >= atLeast; }, 5000))
        QTest::qWait(50);
    return names();
}

QStringList ComboTexts(QFileDialog& dialog) {
    QStringList texts;
    if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo"))
        for (int i = 0; i < types->count(); ++i)
            texts << types->itemText(i);
    return texts;
}

TEST_F(FileDialogTest, EachFilterShowsItsDescriptionAndListsWhatItsPatternsMatchAsDos) {
    struct Case {
        const char* filter;
        int filterIndex;
        QStringList shown;
        QStringList listed;
    };
    const Case cases[] = {
        {"All Files (*.*)|*.*", 1, {"All Files (*.*)"}, {"DEMO.DPR", "README", "mylib.h"}},
        {".dpr files|*.dpr;*.DPR|header files (*.h)|*.h",
         2,
         {".dpr files", "header files (*.h)"},
         {"mylib.h"}},
        {"Read me|READ*.*", 1, {"Read me"}, {"README"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        request_.filter = c.filter;
        request_.filterIndex = c.filterIndex;
        QStringList shown, listed;
        WithDialog([&](QFileDialog& dialog) {
            shown = ComboTexts(dialog);
            listed = ListedNames(dialog, static_cast<int>(c.listed.size()));
        });
        EXPECT_EQ(Joined(shown), Joined(c.shown));
        EXPECT_EQ(Joined(listed), Joined(c.listed));
    }
}

// The file-open expert's dialog (a Help button, so Qt's own dialog) in its detail view, in
// the application's font and in a larger one, for which the dialog grows wider.
TEST_F(FileDialogTest, TheColumnsOfTheFileListShowTheirHeadingsWhole) {
    request_.title = "FileOpen Expert";
    request_.filter = "All Files (*.*)|*.*";
    request_.showHelp = true;
    request_.helpContext = 11;
    const QFont before = QApplication::font();
    for (const int pixels : {0, 18}) {
        SCOPED_TRACE(pixels);
        QFont font = before;
        if (pixels > 0)
            font.setPixelSize(pixels);
        QApplication::setFont(font);
        QStringList cut;
        int beyond = 0;
        bool detailed = false;
        WithDialog([&](QFileDialog& dialog) {
            auto* list = dialog.findChild<QTreeView*>("treeView");
            detailed = list && list->isVisible();
            if (!detailed)
                return;
            const QHeaderView* header = list->header();
            for (int column = 0; column < header->count(); ++column)
                if (!header->isSectionHidden(column) &&
                    header->sectionSize(column) < header->sectionSizeHint(column))
                    cut << list->model()->headerData(column, Qt::Horizontal).toString();
            beyond = header->length() - list->viewport()->width();
        });
        QApplication::setFont(before);
        ASSERT_TRUE(detailed);
        EXPECT_EQ(Joined(cut), "");
        EXPECT_LE(beyond, 0);
    }
}

} // namespace
} // namespace oriel
