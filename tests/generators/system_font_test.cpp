// The splash form and the table form are both in the System font, 13 pixels high, and record
// one height for it on the real display, whatever font the application shows its own
// texts in.
#include "splash_test_support.h"

#include "generators/splash_template.h"
#include "generators/table_form_result.h"
#include "support/temp_directory.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace oriel::splash_test {
namespace {

// The application's font for the test's time.
class ApplicationFont {
public:
    explicit ApplicationFont(const QFont& font) : before_(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~ApplicationFont() { QApplication::setFont(before_); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    QFont before_;
};

int HeightOf(const FormComponent& component, const char* property) {
    const FormValue* value = component.Find(property);
    return value ? value->AsInteger() : -1;
}

TEST(SystemFont, BothGeneratedFormsRecordOneHeightForIt) {
    QFont system(QStringLiteral("System"));
    system.setPixelSize(13);
    const int measured = QFontMetrics(system).height();
    QFont large = QApplication::font();
    large.setPixelSize(31);
    const ApplicationFont application(large);
    ASSERT_NE(QFontMetrics(QApplication::font()).height(), measured);

    test::TempDirectory work;
    ReplaceFileAtomically(work.File("LOGO.BMP"), BitmapFile(100, 50));
    const FormComponent splash = BuildSplashForm(work.File("LOGO.BMP"));

    TResultForm table;
    table.AddLabel("Label0", "NAME", 10);
    const FormComponent result = table.Description();
    const FormComponent& label = result.children.at(1).children.at(0);
    ASSERT_EQ(label.name, "Label0");

    EXPECT_EQ(HeightOf(splash, "TextHeight"), measured);
    EXPECT_EQ(HeightOf(result, "TextHeight"), measured);
    EXPECT_EQ(HeightOf(label, "Height"), measured);
}

} // namespace
} // namespace oriel::splash_test
