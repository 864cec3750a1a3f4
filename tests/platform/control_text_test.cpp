// Texts of the controls as the system's texts, and the edit boxes that keep one letter case.
#include "platform/control_text.h"
#include "platform/letter_case_edit.h"
#include "platform/ui_driver.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace oriel {
namespace {

// A text beyond 255 bytes is cut at the last whole character that fits, whatever its length in
// bytes or in UTF-16 units.
TEST(ControlTextTest, ACutEndsOnACharacter) {
    const struct {
        const char* what;
        QString text;
        int length; // bytes kept
    } cases[] = {
        {"ASCII", QString(300, u'a'), 255},
        {"two bytes each", QString(200, QChar(u'\u00e4')), 254},
        {"three bytes each", QString(100, QChar(u'\u65e5')), 255},
        {"four bytes, two UTF-16 units each",
         QStringLiteral("a") + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(70), 253},
        {"short", QStringLiteral("T\u00e4"), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ShortString cut = ShortStringOf(c.text);
        EXPECT_EQ(cut.Length(), c.length);
        const QString back = ControlText(cut.View());
        EXPECT_TRUE(c.text.startsWith(back));
        EXPECT_EQ(ControlBytes(back), cut.Str());
        EXPECT_EQ(FitsShortString(c.text), ControlBytes(c.text).size() <= 255);
    }
    EXPECT_TRUE(FitsShortString(QString(127, QChar(u'\u00e4')) + QStringLiteral("a")));
    EXPECT_FALSE(FitsShortString(QString(128, QChar(u'\u00e4'))));
}

TEST(KeepLetterCaseTest, ChangesOnlyTheLettersAToZAndKeepsEverything) {
    QLineEdit edit;
    const QString long_ = QString(300, QChar(u'\u00e4'));
    edit.setText(QStringLiteral("c:\\work\\") + long_ + QStringLiteral(".pas"));
    edit.setCursorPosition(5);
    EXPECT_TRUE(KeepLetterCase(&edit, LetterCase::Upper));
    EXPECT_EQ(edit.text(), QStringLiteral("C:\\WORK\\") + long_ + QStringLiteral(".PAS"));
    EXPECT_EQ(edit.cursorPosition(), 5);
    EXPECT_FALSE(KeepLetterCase(&edit, LetterCase::Upper));
    EXPECT_TRUE(KeepLetterCase(&edit, LetterCase::Lower));
    EXPECT_EQ(edit.text(), QStringLiteral("c:\\work\\") + long_ + QStringLiteral(".pas"));
}

// Every driver refuses a file name that a text cannot hold, rather than take another one.
TEST(FileDialogRefusalTest, ANameLongerThanATextIsRefused) {
    const FileDialogRequest request;
    EXPECT_EQ(FileDialogRefusal(request, "/tmp/" + std::string(250, 'a')), "");
    EXPECT_EQ(FileDialogRefusal(request, "/tmp/" + std::string(251, 'a')),
              "The file name is too long: 256 bytes, at most 255.");
}

} // namespace
} // namespace oriel
