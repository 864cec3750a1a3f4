// The SysInfo window under every locale the system has: each page's label shows the settings'
// text as characters of the locale's codeset, and every line is there, also on screen.
#include "platform/codeset.h"
#include "platform/ini_file.h"
#include "platform/label.h"
#include "platform/locale_settings.h"
#include "platform/user_locale.h"
#include "support/environment_override.h"
#include "support/peer.h"
#include "support/run_program.h"
#include "support/temp_directory.h"
#include "tools/sys_info_form.h"
#include "tools/sys_info_texts.h"

#include <QImage>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace oriel::test {
namespace {

// Each page's lines as they begin; an empty one is an empty line.
struct Page {
    const char* name;
    ShortString (*text)(const TFormatSettings&);
    std::vector<QString> lines;
};

const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = {
        {"Currency",
         CurrencyPageText,
         {"CurrencyString = ", "CurrencyFormat = ", " NegCurrFormat = ", "",
          "ThousandSeparator = ", " DecimalSeparator = ", " CurrencyDecimals = "}},
        {"Date",
         DatePageText,
         {"DateSeparator = ", "ShortDateFormat = ", "LongDateFormat = ", "", "ShortMonthNames = (",
          "LongMonthNames = (...)", "ShortDayNames = (", "LongDayNames = ("}},
        {"Time",
         TimePageText,
         {"TimeSeparator = ", "TimeAMString = ", "TimePMString = ", "ShortTimeFormat = ",
          "LongTimeFormat = ", "", "DateSeparator = ", "ShortDateFormat = ", "LongDateFormat = "}},
    };
    return pages;
}

// The label shows exactly the characters of the page's text in the codeset (which holds them
// all), nothing unreadable, and each of the page's lines.
void ExpectReadable(const TLabel& label, const ShortString& text, const std::string& codeset,
                    const Page& page) {
    SCOPED_TRACE(page.name);
    const std::optional<std::string> utf8 =
        Recode(text.View(), codeset.empty() ? "UTF-8" : codeset, "UTF-8");
    ASSERT_TRUE(utf8.has_value()) << "not text of " << codeset << ": " << text;
    const QString shown = label.text();
    EXPECT_EQ(shown, QString::fromStdString(*utf8));
    for (const QChar c : shown)
        EXPECT_TRUE(c == u'\r' || (c >= u' ' && (c < u'\x7F' || c > u'\x9F') && c != u'\uFFFD'))
            << "U+" << std::hex << static_cast<unsigned>(c.unicode()) << " in "
            << shown.toStdString();
    const QStringList lines = shown.split(u'\r');
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(page.lines.size())) << shown.toStdString();
    for (std::size_t k = 0; k < page.lines.size(); ++k) {
        const QString& line = lines[static_cast<qsizetype>(k)];
        if (page.lines[k].isEmpty())
            EXPECT_TRUE(line.isEmpty()) << line.toStdString();
        else
            EXPECT_TRUE(line.startsWith(page.lines[k])) << line.toStdString();
    }
}

// The label as it paints itself over a colour of its own: each line that holds text leaves ink
// in the middle of its band.
void ExpectEveryLineDrawn(const TLabel& label, const Page& page) {
    SCOPED_TRACE(page.name);
    const QColor background(255, 0, 255);
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(background);
    const_cast<TLabel&>(label).render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const int spacing = label.fontMetrics().lineSpacing();
    const int top = label.contentsRect().top() + label.margin();
    for (std::size_t k = 0; k < page.lines.size(); ++k) {
        if (page.lines[k].isEmpty())
            continue;
        bool ink = false;
        const int bandTop = top + static_cast<int>(k) * spacing;
        for (int y = bandTop + spacing / 4; y < bandTop + 3 * spacing / 4 && !ink; ++y)
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = y < image.height() && QColor(image.pixel(x, y)) != background;
        EXPECT_TRUE(ink) << "line " << k + 1 << " (" << page.lines[k].toStdString()
                         << ") is not drawn";
    }
}

class SysInfoLocalesTest : public testing::Test {
protected:
    void SetUp() override {
        environment_.Set("WINDIR", windows_.Path().string());
        environment_.Unset("LANG");
        for (const char* category : {"LC_CTYPE", "LC_MONETARY", "LC_NUMERIC", "LC_TIME"})
            environment_.Unset(category);
    }
    void TearDown() override { ForgetFormatSettings(); }

    // What `locale -a` lists, the Japanese and Chinese ones among them.
    static std::vector<std::string> InstalledLocales() {
        std::vector<std::string> names;
        std::istringstream listing(RunProgram("locale", {"-a"}).out);
        for (std::string name; std::getline(listing, name);)
            if (!name.empty())
                names.push_back(name);
        return names;
    }

    static std::string Missing(const std::vector<std::string>& installed,
                               const std::vector<std::string>& wanted) {
        for (const std::string& name : wanted)
            if (std::find(installed.begin(), installed.end(), name) == installed.end())
                return name + " is not installed (Debian package locales-all)";
        return {};
    }

    TempDirectory windows_; // no WIN.INI: every setting comes from the locale
    EnvironmentOverride environment_;
};

// The settings are read for each locale, and one label shows each of its pages.
TEST_F(SysInfoLocalesTest, EveryInstalledLocaleShowsEveryPageReadablyAndWhole) {
    const std::vector<std::string> locales = InstalledLocales();
    ORIEL_REQUIRE_PRESENT(
        Missing(locales, {"ja_JP.utf8", "zh_CN", "zh_HK", "zh_SG", "zh_TW", "tcy_IN.utf8"}));
    const TIniFile noIntl(windows_.File("WIN.INI"));
    TLabel label;
    for (const std::string& locale : locales) {
        SCOPED_TRACE(locale);
        environment_.Set("LC_ALL", locale);
        const TFormatSettings settings =
            ReadFormatSettings(noIntl, IntlProfileOf(ReadUserLocale()));
        for (const Page& page : Pages()) {
            const ShortString text = page.text(settings);
            label.SetCaption(text, settings.Codeset);
            ExpectReadable(label, text, settings.Codeset, page);
        }
    }
}

// The window itself under a few of them, in their different codesets: its labels show the
// pages readably and draw every line.
TEST_F(SysInfoLocalesTest, TheWindowDrawsEveryLineOfEveryPage) {
    const std::vector<std::string> locales = {"ja_JP.utf8", "ja_JP.eucjp", "zh_CN",       "zh_HK",
                                              "zh_TW",      "zh_TW.euctw", "tcy_IN.utf8", "de_DE"};
    ORIEL_REQUIRE_PRESENT(Missing(InstalledLocales(), locales));
    for (const std::string& locale : locales) {
        SCOPED_TRACE(locale);
        environment_.Set("LC_ALL", locale);
        ForgetFormatSettings();
        TSysInfoForm form;
        form.show();
        const TFormatSettings& settings = FormatSettings();
        const TLabel* labels[] = {form.Label1, form.Label2, form.Label3};
        for (int i = 0; i < 3; ++i) {
            const Page& page = Pages()[static_cast<std::size_t>(i)];
            form.TabbedNotebook1->setCurrentIndex(i);
            ExpectReadable(*labels[i], page.text(settings), settings.Codeset, page);
            ExpectEveryLineDrawn(*labels[i], page);
        }
    }
}

} // namespace
} // namespace oriel::test
