// The collection's help file as built beside ORIEL.DLL: well-formed, every link landing on an
// anchor, and one full section per help context that the help viewer finds.
#include "ide/help_anchors.h"
#include "ide/help_viewer.h"
#include "ide_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QTextBrowser>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <sstream>

namespace oriel::ide::test {
namespace {

const QString HelpFile = ORIEL_BUILD "/bin/ORIEL.HLP";

// An unreadable file gives an empty text, which both callers turn into a failure: one asserts that
// it is not empty, the other finds no section long enough.
QString ReadHelpFile() {
    QFile file(HelpFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The file read by an XML parser: the ids, the internal links, and the text of each section
// (from its h2 to the next).
struct HelpFileParts {
    QString error;
    QSet<QString> ids;
    QStringList links;
    QMap<QString, QString> sections;
};

// The id of the latest h2 names the section that text goes to, so a heading's own words belong to
// its section, and text before the first h2 or after one without an id is dropped. A heading Title
// with the id context-3, followed directly by a paragraph Body, gives sections["context-3"] =
// "TitleBody".
HelpFileParts Parse(const QString& html) {
    HelpFileParts parts;
    QXmlStreamReader reader(html);
    QString section;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QString id = reader.attributes().value("id").toString();
            if (!id.isEmpty())
                parts.ids.insert(id);
            if (reader.name() == QLatin1String("h2"))
                section = id;
            const QString href = reader.attributes().value("href").toString();
            // Only links within the page are kept, without their #: "#context-3" becomes
            // "context-3", the form in which the ids are stored.
            if (href.startsWith('#'))
                parts.links.append(href.mid(1));
        } else if (reader.isCharacters() && !section.isEmpty()) {
            parts.sections[section] += reader.text();
        }
    }
    // atEnd is also true after an error, so the loop stops at the first one and the parts hold
    // only what came before it.
    if (reader.hasError())
        parts.error =
            QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
    return parts;
}

TEST(HelpFile, IsWellFormedAndEveryInternalLinkLandsOnAnAnchorQtFinds) {
    const QString html = ReadHelpFile();
    ASSERT_FALSE(html.isEmpty()) << HelpFile.toStdString();
    const HelpFileParts parts = Parse(html);
    EXPECT_EQ(parts.error, "");

    QStringList warnings;
    // Qt takes a plain function pointer as handler, so the lambda cannot capture the local list
    // and reaches it through this static pointer. It is set anew on each run because the list of
    // an earlier run is gone.
    static QStringList* collected = nullptr;
    collected = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { collected->append(text); });
    QTextDocument document;
    document.setHtml(html);
    // The previous handler must be back before the test returns, or later Qt messages would go to
    // a list that no longer exists.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();

    // Without a minimum count, a page with no links at all would pass the loop below.
    EXPECT_GT(parts.links.size(), 12);
    for (const QString& link : parts.links) {
        EXPECT_TRUE(parts.ids.contains(link)) << link.toStdString();
        EXPECT_TRUE(HasAnchor(document, link)) << link.toStdString();
    }
}

// A page tells what the expert does and how to reach it, its controls, the files it writes,
// its messages and an example; the headings of the last three mark them.
TEST(HelpFile, EveryContextHasAFullSection) {
    const HelpFileParts parts = Parse(ReadHelpFile());
    for (int context = 1; context <= 12; ++context) {
        // A missing section gives an empty text, so its context fails on length. simplified turns
        // each run of white space into one blank: indentation does not count towards the 800
        // characters, and a heading broken over two lines still matches "Files written".
        const QString text = parts.sections.value(HelpAnchor(context)).simplified();
        SCOPED_TRACE(context);
        EXPECT_GT(text.size(), 800);
        for (const char* heading : {"Files written", "Messages", "Example", "Help menu"})
            EXPECT_TRUE(text.contains(heading)) << heading;
    }
}

TEST(HelpViewer, ShowsTheSectionOfEachContext) {
    QWidget window;
    HelpViewer viewer(&window);
    for (int context = 1; context <= 12; ++context) {
        viewer.ShowTopic(HelpFile, context);
        EXPECT_EQ(viewer.Status(), "") << context;
        EXPECT_EQ(viewer.ShownAnchor(), HelpAnchor(context));
    }
    // The parent window is never shown, and a child widget is not visible inside a hidden parent,
    // so the viewer must be a top-level window that ShowTopic has shown.
    EXPECT_TRUE(viewer.isVisible());
}

TEST(HelpViewer, SaysPlainlyWhenTheFileOrTheContextIsMissing) {
    QWidget window;
    HelpViewer viewer(&window);
    viewer.ShowTopic("/no/such/dir/ORIEL.HLP", 7);
    EXPECT_EQ(viewer.Status(), "The help file /no/such/dir/ORIEL.HLP cannot be found, so there "
                               "is no help for context 7. The installer puts ORIEL.HLP beside "
                               "the library.");
    EXPECT_TRUE(viewer.Text()->document()->isEmpty());

    viewer.ShowTopic(HelpFile, 99);
    EXPECT_EQ(viewer.Status(), "The help file " + HelpFile +
                                   " has no page for context 99; its contents are shown instead.");
    EXPECT_EQ(viewer.ShownAnchor(), "contents");

    // The next request that finds its section clears the status line.
    viewer.ShowTopic(HelpFile, 3);
    EXPECT_EQ(viewer.Status(), "");
    EXPECT_EQ(viewer.ShownAnchor(), "context-3");
}

TEST(HelpViewer, LinksBackForwardAndContents) {
    QWidget window;
    HelpViewer viewer(&window);
    viewer.ShowTopic(HelpFile, 1);
    QTextBrowser* text = viewer.Text();
    // The current source already names the file, so changing only the fragment acts like following
    // a link inside the page and adds the step to the history that backward then undoes.
    QUrl link = text->source();
    link.setFragment("context-10");
    text->setSource(link);
    EXPECT_EQ(viewer.ShownAnchor(), "context-10");
    text->backward();
    EXPECT_EQ(viewer.ShownAnchor(), "context-1");
    text->forward();
    EXPECT_EQ(viewer.ShownAnchor(), "context-10");
    viewer.findChild<QPushButton*>("HelpContents")->click();
    EXPECT_EQ(viewer.ShownAnchor(), "contents");
}

TEST(HelpViewer, SearchSelectsEachPlaceInTurnAndSaysWhenThereIsNone) {
    QWidget window;
    HelpViewer viewer(&window);
    viewer.ShowTopic(HelpFile, 4);
    auto* search = viewer.findChild<QLineEdit*>("HelpSearch");
    // These words must stand in the help exactly once: a second place would move the cursor on the
    // second FindNext, and the comparison with first would fail.
    search->setText("Match not found");
    viewer.FindNext();
    EXPECT_EQ(viewer.Text()->textCursor().selectedText(), "Match not found");
    EXPECT_EQ(viewer.Status(), "");
    const int first = viewer.Text()->textCursor().position();
    viewer.FindNext(); // the only other place is none: the search starts over
    EXPECT_EQ(viewer.Text()->textCursor().position(), first);

    search->setText("no such words anywhere");
    viewer.FindNext();
    EXPECT_EQ(viewer.Status(), "\"no such words anywhere\" is not in the help.");
    EXPECT_EQ(viewer.Text()->textCursor().position(), first);
}

// Each dialog of the collection, reached in the IDE, asks with F1 or its Help button for its
// own context of the help file beside the library, and the viewer shows that context's page.
struct DialogHelp {
    const char* steps; // opens the dialog, asks for help, closes the dialog
    int context;
};

// All rows run in one IDE session in this order, so each must leave the IDE ready for the next.
// Contexts 1 and 7 have two rows, one by a menu command and one by new project; 3, 10 and 11 have
// none. The caption with DEMO.DPR needs the sample project, whose path the test passes to the IDE.
const DialogHelp DialogHelps[] = {
    {"menu \"Oriel's C DLL &Header Converter (1.03)...\"\nclick HelpBtn\nclick CloseBtn\n", 1},
    {"new project \"Tessel Expert\"\nkey \"{F1}\"\nclick CloseBtn\n", 1},
    {"menu \"&16- to 32-bit Resource Converter...\"\nkey \"{F1}\"\nclick OKBtn\n", 2},
    {"menu \"&Table Form Expert...\"\nkey \"{F1}\"\nclose\n", 4},
    {"menu \"&Splash Form Expert...\"\nkey \"{F1}\"\nclick CancelBitBtn\n", 5},
    {"menu \"&Component Expert...\"\nkey \"{F1}\"\nclick CancelBitBtn\n", 6},
    {"menu \"&DLL Source Expert...\"\nclick Help\nclick Cancel\n", 7},
    {"new project \"DLL Source Expert\"\nkey \"{F1}\"\nclick Cancel\n", 7},
    {"menu \"&Project Info about DEMO.DPR...\"\nwindow \"Project Information Expert\"\n"
     "key \"{F1}\"\n",
     8},
    {"menu \"&SysUtils Info Expert...\"\nwindow \"SysUtils Info Expert\"\nkey \"{F1}\"\n", 9},
    {"menu \"&Oriel's Collection of Experts:\"\nkey \"{F1}\"\nclick Header\n", 12},
};

TEST(HelpRequests, EachDialogOpensItsOwnPageOfTheHelpFileBesideTheLibrary) {
    if (OrielLibrary().empty())
        GTEST_SKIP() << "ORIEL.DLL is not built";
    TempDirectory windows, work;
    const std::string project = CopySampleProject(work);
    WriteDelphiIni(windows, {{"Oriel", OrielLibrary()}});
    std::string script, expected;
    const std::string helpFile = QString(HelpFile).toStdString();
    for (const DialogHelp& dialog : DialogHelps) {
        script += dialog.steps;
        expected += "help: " + helpFile + " " + std::to_string(dialog.context) + "\n";
    }
    WriteFile(work.File("help.script"), script);
    const IdeRun run = RunIde({"--script", work.File("help.script"), project}, windows);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string requests; // the experts' calls of the IDE left out
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);)
        if (line.rfind("host: ", 0) != 0)
            requests += line + "\n";
    EXPECT_EQ(requests, expected);

    QWidget window;
    HelpViewer viewer(&window);
    std::istringstream lines(requests);
    for (std::string line; std::getline(lines, line);) {
        // The last blank separates the context, so the path may contain blanks: in "help: /a
        // b/ORIEL.HLP 7" blank is 20, and substr(6, 14) gives "/a b/ORIEL.HLP".
        const std::size_t blank = line.rfind(' ');
        // The comparison above lets the test go on after a mismatch, so a stray line can get here;
        // the assertion stops it before stoi, which throws on text without a number.
        ASSERT_EQ(line.rfind("help: ", 0), 0u) << line;
        const int context = std::stoi(line.substr(blank + 1));
        viewer.ShowTopic(QString::fromStdString(line.substr(6, blank - 6)), context);
        EXPECT_EQ(viewer.Status(), "") << line;
        EXPECT_EQ(viewer.ShownAnchor(), HelpAnchor(context));
    }
}

} // namespace
} // namespace oriel::ide::test
