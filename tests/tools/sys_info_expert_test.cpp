// The SysInfo window as the IDE reaches it: the built expert library loaded, its entry
// point run with the test host, and the expert's Run showing the one window.
#include "platform/dos_file.h"
#include "support/expert_library_test.h"
#include "support/keyboard.h"
#include "support/temp_directory.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace oriel::test {
namespace {

// Gives the viewer known locale settings: the C locale as a base, with some entries replaced by
// WIN.INI. Both are in place before the library is loaded, so it cannot start with the machine's
// own settings.
class SysInfoExpertTest : public ExpertLibraryTest {
protected:
    // The library reads DELPHI.INI and WIN.INI from a Windows directory of the test's own.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UseWindowsDirectory());
        environment_.Set("LC_ALL", "C");
        // These entries differ from the C locale's values, so the texts show that the file was
        // read: DM instead of $, a dot between date parts, and times without AMPM because of
        // iTime=1.
        ReplaceFileAtomically(windows_.File("WIN.INI"),
                              "[intl]\r\nsCurrency=DM\r\nsDate=.\r\nsShortDate=dd.MM.yy\r\n"
                              "iTime=1\r\n");
        ASSERT_NO_FATAL_FAILURE(LoadExpertLibrary());
        ASSERT_TRUE(library_.Enter());
        expert_ = library_.Expert("Oriel.TSysInfoExpert");
        ASSERT_NE(expert_, nullptr);
    }

    // The viewer's windows among the application's top-level windows.
    static std::vector<QWidget*> Viewers() {
        std::vector<QWidget*> viewers;
        // Hidden windows are in this list too, so a closed viewer still counts until it is freed.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "SysInfoForm")
                viewers.push_back(window);
        return viewers;
    }

    // Searches all pages, including those not shown. A missing label gives a text that fails the
    // comparison instead of a null pointer being followed.
    static QString LabelText(QWidget* window, const char* name) {
        const QLabel* label = window->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("(no label)");
    }

    TIExpert* expert_ = nullptr;
};

TEST_F(SysInfoExpertTest, TheFirstRunShowsTheTimePageOfTheComposedTexts) {
    ASSERT_TRUE(Viewers().empty());
    expert_->Run();
    const std::vector<QWidget*> viewers = Viewers();
    ASSERT_EQ(viewers.size(), 1u);
    QWidget* window = viewers[0];
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "SysUtils Info Expert");
    EXPECT_FALSE(window->isModal());

    const QTabWidget* notebook = window->findChild<QTabWidget*>("TabbedNotebook1");
    ASSERT_NE(notebook, nullptr);
    ASSERT_EQ(notebook->count(), 3);
    EXPECT_EQ(notebook->tabText(0), "Currency");
    EXPECT_EQ(notebook->tabText(1), "Date");
    EXPECT_EQ(notebook->tabText(2), "Time");
    // The window opens on the last tab, not on the first.
    EXPECT_EQ(notebook->currentIndex(), 2);
    // The page is searched by itself and then the whole window; the same label from both shows
    // that Label3 lies on the Time page.
    EXPECT_EQ(notebook->currentWidget()->findChild<QLabel*>("Label3"),
              window->findChild<QLabel*>("Label3"));

    EXPECT_EQ(LabelText(window, "Label1"),
              "CurrencyString = DM\rCurrencyFormat = 0\r NegCurrFormat = 0\r\r"
              "ThousandSeparator = ,\r DecimalSeparator = .\r CurrencyDecimals = 2");
    // Checks the start of the text up to the first month name; the lists that follow are left out.
    EXPECT_TRUE(LabelText(window, "Label2")
                    .startsWith("DateSeparator = .\rShortDateFormat = dd.MM.yy\r"
                                "LongDateFormat = dddd, mmmm d, yyyy\r\rShortMonthNames = (Jan, "));
    // The Time page repeats the three date lines, so the settings from WIN.INI must appear here as
    // well.
    EXPECT_EQ(LabelText(window, "Label3"),
              "TimeSeparator = :\rTimeAMString = AM\rTimePMString = PM\r"
              "ShortTimeFormat = h:mm\rLongTimeFormat = h:mm:ss\r\r"
              "DateSeparator = .\rShortDateFormat = dd.MM.yy\r"
              "LongDateFormat = dddd, mmmm d, yyyy");
    // Shown on several lines.
    const QLabel* time = window->findChild<QLabel*>("Label3");
    // The text has nine lines, one of them blank, separated by lone carriage returns. If the label
    // did not break at them, its height would be near that of a single line.
    EXPECT_GE(time->sizeHint().height(), 8 * time->fontMetrics().height());

    // F1 opens the viewer's help page.
    QTest::keyClick(window, Qt::Key_F1);
    ASSERT_EQ(ui_.helpRequests.size(), 1u);
    EXPECT_EQ(ui_.helpRequests[0].context, 9);
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(SysInfoExpertTest, ALaterRunShowsTheSameWindowAgain) {
    expert_->Run();
    ASSERT_EQ(Viewers().size(), 1u);
    QPointer<QWidget> window = Viewers()[0];
    auto* notebook = window->findChild<QTabWidget*>("TabbedNotebook1");
    // Moves away from the opening page, so that the check at the end can tell a window shown again
    // from one set up afresh.
    notebook->setCurrentIndex(0);

    expert_->Run(); // while it is shown
    ASSERT_EQ(Viewers().size(), 1u);
    EXPECT_EQ(Viewers()[0], window.data());

    window->close(); // hidden, not freed
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    expert_->Run();
    ASSERT_EQ(Viewers().size(), 1u);
    EXPECT_EQ(Viewers()[0], window.data());
    EXPECT_TRUE(window->isVisible());
    // The pointer is still valid because the window was hidden and not rebuilt; the page the user
    // chose is kept.
    EXPECT_EQ(notebook->currentIndex(), 0);
    EXPECT_TRUE(host_.errors.empty());
}

// Esc closes the window as its close box does: hidden, shown again by the next run.
TEST_F(SysInfoExpertTest, EscClosesTheWindow) {
    expert_->Run();
    ASSERT_EQ(Viewers().size(), 1u);
    QPointer<QWidget> window = Viewers()[0];
    ASSERT_TRUE(Activate(*window));
    PressKey(*window, Qt::Key_Escape);
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    expert_->Run();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(SysInfoExpertTest, TerminationFreesTheWindow) {
    expert_->Run();
    ASSERT_EQ(Viewers().size(), 1u);
    QPointer<QWidget> window = Viewers()[0];
    // Closed first, so the test covers a window that is hidden but still exists when the library
    // ends.
    window->close();
    // expert_ belongs to the unloaded library and must not be used after this.
    library_.Unload(); // the termination procedure, then the library unloaded
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(Viewers().empty());
}

} // namespace
} // namespace oriel::test
