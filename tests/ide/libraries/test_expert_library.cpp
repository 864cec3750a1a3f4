// A tiny expert library for the IDE's tests, built twice (tags A and B). It registers a menu
// item that asks a question and talks to the host, a menu item with a dialog of every kind
// of control, a menu item with a file dialog, a menu item with a modeless window, and one
// entry on each gallery page. Its termination procedure and its experts' destructors write
// to the file named by $ORIEL_TEST_EXPERT_LOG, so the tests see in which order the IDE ends
// them; with $ORIEL_TEST_TERMINATE_REPORTS set, its termination procedure also reports an
// error. The modeless window stays open until the termination procedure closes it.
#include "host/host_interface.h"
#include "platform/application.h"
#include "platform/bitmaps.h"
#include "platform/forms.h"
#include "platform/interactive_driver.h"
#include "platform/ui_driver.h"
#include "support/expert_log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdlib>
#include <string>

#ifndef EXPERT_TAG
#error EXPERT_TAG names the library
#endif

namespace {

using namespace oriel;

// Stays null until the entry point stores the host's table, so the code that talks to the host
// tests it first.
TIToolServices* services = nullptr;

using test::Log;

// Answers the host's questions from strings fixed at construction. The two gallery entries use
// this class as it is; the menu items derive from it and override only Run.
class TestExpert : public TIExpert {
public:
    TestExpert(std::string identity, TExpertKind kind, std::string caption, std::string name)
        : identity_(std::move(identity)), kind_(kind), caption_(std::move(caption)),
          name_(std::move(name)) {}
    // The log line is written while identity_ still exists, since members are destroyed after this
    // body. Being virtual, it also runs when a derived expert is deleted through a TIExpert or
    // TestExpert pointer.
    virtual ~TestExpert() { Log("dispose " + identity_); }

    // The object frees itself, so it must have been created with new, and its pointer is dead once
    // this returns.
    void Dispose() override { delete this; }

    ShortString DisplayName() override { return name_; }
    // Two lines parted by CR LF. The listing shows the first alone, as in "Test Project A — Made
    // by test library A".
    ShortString Description() override {
        return "Made by test library " EXPERT_TAG "\r\nsecond line of the description";
    }
    // Builds a new bitmap object on each call and keeps no pointer to it, so nothing in this class
    // frees it.
    HBITMAP GalleryBitmap() override {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return new TBitmapObject{picture};
    }
    TExpertKind Kind() override { return kind_; }
    TExpertState MenuState() override { return TExpertState::Enabled; }
    ShortString IdentityString() override { return identity_; }
    ShortString MenuCaption() override { return caption_; }
    void Run() override { ShowMessage("Test expert " + name_ + " runs"); }

private:
    std::string identity_;
    TExpertKind kind_;
    std::string caption_;

protected:
    std::string name_;
};

// Asks a question through the library's own platform copy, then uses the host.
class QuestionExpert : public TestExpert {
public:
    using TestExpert::TestExpert;
    // A Yes opens the unit; any other answer skips straight to the closing report, which is sent
    // either way as long as there is a host.
    void Run() override {
        if (Confirm("Open the project's first unit?\r\n(test library " EXPERT_TAG ")") == mrYes &&
            services) {
            // The host counts units from 1, so 1 asks for the first one.
            const ShortString unit = services->UnitPath(1);
            services->LoadFileInEditor(unit);
            // Success is judged by asking the host whether the file is now open, not by anything
            // the load call returned.
            if (!services->FileIsOpen(unit))
                ShowError("The unit did not open");
        }
        if (services)
            services->ReportError("Test expert " EXPERT_TAG " is done");
    }
};

// A dialog with a control of every kind the scripts play on.
class ControlsForm : public TForm {
public:
    // The widgets get this form as their parent, so Qt deletes them with it and the raw pointers
    // below stay valid exactly as long as the form does.
    ControlsForm() {
        setObjectName("ControlsForm");
        SetHelpContext(42);
        auto* layout = new QVBoxLayout(this);
        NameEdit = new QLineEdit(this);
        NameEdit->setObjectName("NameEdit");
        layout->addWidget(NameEdit);
        // textChanged fires for edits by code as well as by keyboard: typing "ab" key by key
        // counts 2, while setting "ab" in one call counts 1.
        connect(NameEdit, &QLineEdit::textChanged, this, [this] { ++changes; });
        LoudCheckBox = new QCheckBox("&Loud", this);
        LoudCheckBox->setObjectName("LoudCheckBox");
        layout->addWidget(LoudCheckBox);
        RedRadio = new QRadioButton("&Red", this);
        RedRadio->setObjectName("RedRadio");
        // Radio buttons with the same parent exclude each other in Qt, so checking Blue clears
        // Red. With Red checked from the start one of the two is always on, and the summary needs
        // to look at BlueRadio alone.
        RedRadio->setChecked(true);
        layout->addWidget(RedRadio);
        BlueRadio = new QRadioButton("&Blue", this);
        BlueRadio->setObjectName("BlueRadio");
        layout->addWidget(BlueRadio);
        ShapeList = new QListWidget(this);
        ShapeList->setObjectName("ShapeList");
        ShapeList->addItems({"Circle", "Square", "Triangle"});
        layout->addWidget(ShapeList);
        SizeComboBox = new QComboBox(this);
        SizeComboBox->setObjectName("SizeComboBox");
        SizeComboBox->addItems({"Small", "Medium", "Large"});
        layout->addWidget(SizeComboBox);
        // A grid without fixed rows or columns: no headings.
        Grid = new QTableWidget(3, 2, this);
        Grid->setObjectName("Grid");
        Grid->horizontalHeader()->hide();
        Grid->verticalHeader()->hide();
        layout->addWidget(Grid);
        PageTabs = new QTabBar(this);
        PageTabs->setObjectName("PageTabs");
        PageTabs->addTab("&Main");
        PageTabs->addTab("&Types");
        layout->addWidget(PageTabs);
        // Connected only after the tabs exist. Adding the first tab to an empty bar makes it
        // current and emits currentChanged, so an earlier connection would start the count at 1
        // instead of 0.
        connect(PageTabs, &QTabBar::currentChanged, this, [this] { ++tabChanges; });
        HiddenEdit = new QLineEdit(this);
        HiddenEdit->setObjectName("HiddenEdit");
        // Left out of the layout and hidden explicitly, so showing the form does not bring it up
        // with its siblings.
        HiddenEdit->hide();
        DisabledButton = new QPushButton("&Never", this);
        DisabledButton->setObjectName("DisabledButton");
        DisabledButton->setEnabled(false);
        layout->addWidget(DisabledButton);
        layout->addWidget(AddBitBtn("OkBitBtn", TBitBtnKind::Ok));
        layout->addWidget(AddBitBtn("CancelBitBtn", TBitBtnKind::Cancel));
        layout->addWidget(AddBitBtn("HelpBitBtn", TBitBtnKind::Help));
    }

    QLineEdit* NameEdit;
    QCheckBox* LoudCheckBox;
    QRadioButton* RedRadio;
    QRadioButton* BlueRadio;
    QListWidget* ShapeList;
    QComboBox* SizeComboBox;
    QTableWidget* Grid;
    QTabBar* PageTabs;
    QLineEdit* HiddenEdit;
    QPushButton* DisabledButton;
    // Both counts belong to one form object, and each run of the expert builds a new form, so they
    // start again from 0.
    int changes = 0;
    int tabChanges = 0;
};

class ControlsExpert : public TestExpert {
public:
    using TestExpert::TestExpert;
    // The form lives on the stack until Run returns, which is why its controls can still be read
    // after ShowModal has ended. Every result but mrOk counts as cancelled.
    void Run() override {
        ControlsForm form;
        if (form.ShowModal() != mrOk) {
            ShowMessage("cancelled");
            return;
        }
        // Row 2, column 1 is the last cell of the 3 by 2 grid. Its item is null until something is
        // put there, and the current list item is null while no row is current, hence the
        // fallbacks "" and "none" below.
        const QTableWidgetItem* cell = form.Grid->item(2, 1);
        const QListWidgetItem* shape = form.ShapeList->currentItem();
        // Typing "ab" and pressing OK with nothing else touched gives "name=ab (2 changes)", then
        // "loud=off colour=red shape=none size=Small cell= tab=&Main (0 changes)". The tab's text
        // keeps its ampersand.
        ShowMessage(("name=" + form.NameEdit->text() + " (" + QString::number(form.changes) +
                     " changes)\nloud=" + (form.LoudCheckBox->isChecked() ? "on" : "off") +
                     " colour=" + (form.BlueRadio->isChecked() ? "blue" : "red") +
                     " shape=" + (shape ? shape->text() : "none") + " size=" +
                     form.SizeComboBox->currentText() + " cell=" + (cell ? cell->text() : "") +
                     " tab=" + form.PageTabs->tabText(form.PageTabs->currentIndex()) + " (" +
                     QString::number(form.tabChanges) + " changes)")
                        .toStdString());
    }
};

class FileExpert : public TestExpert {
public:
    using TestExpert::TestExpert;
    // The return value alone tells a choice from a cancelled dialog; fileName is read only when it
    // is true.
    void Run() override {
        FileDialogRequest request;
        request.title = "Pick a file";
        ShortString fileName;
        if (Driver().ChooseFile(request, fileName))
            ShowMessage("chose " + fileName.Str());
        else
            ShowMessage("no file");
    }
};

// A modeless window: a timer that ticks once after Start, a list that lets several items be
// selected and a tree, both answering double clicks, and a colour dialog for any character
// typed while the window itself has the focus.
class ToolWindow : public TForm {
public:
    ToolWindow() {
        setObjectName("ToolWindow");
        setWindowTitle("Test Window " EXPERT_TAG);
        auto* layout = new QVBoxLayout(this);
        NameEdit = new QLineEdit(this);
        NameEdit->setObjectName("NameEdit");
        layout->addWidget(NameEdit);
        Items = new QListWidget(this);
        Items->setObjectName("Items");
        Items->setSelectionMode(QAbstractItemView::ExtendedSelection);
        Items->addItems({"One", "Two", "Three"});
        layout->addWidget(Items);
        connect(Items, &QListWidget::itemDoubleClicked, this,
                [](QListWidgetItem* item) { ShowMessage("opened " + item->text().toStdString()); });
        Outline = new QTreeWidget(this);
        Outline->setObjectName("Outline");
        Outline->setHeaderHidden(true);
        // Constructing an item with a parent inserts it there and hands it to the tree, so the
        // items whose pointers are dropped still belong to Outline.
        auto* root = new QTreeWidgetItem(Outline, {"Root"});
        new QTreeWidgetItem(root, {"Leaf"});
        auto* branch = new QTreeWidgetItem(root, {"Branch"});
        new QTreeWidgetItem(branch, {"Twig"});
        new QTreeWidgetItem(Outline, {"Other"});
        // Only Root is opened: Leaf and Branch are visible at once, while Twig stays out of sight
        // until Branch is expanded.
        root->setExpanded(true);
        layout->addWidget(Outline);
        connect(Outline, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* item) {
            Driver().MessageDlg("opened " + item->text(0).toStdString(), TMsgDlgType::Custom,
                                TMsgDlgButtons::Ok, "");
        });
        TickLabel = new QLabel("waiting", this);
        TickLabel->setObjectName("TickLabel");
        layout->addWidget(TickLabel);
        Timer1 = new QTimer(this);
        Timer1->setObjectName("Timer1");
        Timer1->setInterval(20);
        // A QTimer repeats by default, so the handler stops it to get one tick for each press of
        // Start.
        connect(Timer1, &QTimer::timeout, this, [this] {
            Timer1->stop();
            TickLabel->setText("ticked");
        });
        auto* start = new QPushButton("&Start", this);
        start->setObjectName("StartButton");
        layout->addWidget(start);
        // QTimer::start is overloaded. Picking the form without arguments drops the bool that
        // clicked carries and keeps the 20 ms interval; the form taking an int would receive that
        // bool as a new interval.
        connect(start, &QPushButton::clicked, Timer1, qOverload<>(&QTimer::start));
        // Puts the focus on the window rather than on a child, so that typed characters reach
        // keyPressEvent.
        setFocus();
    }

    // Keys that carry no text, such as the arrows or Shift, go on to the base class; any other key
    // opens the colour dialog.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->text().isEmpty())
            return TForm::keyPressEvent(event);
        // The dialog works on a copy, so colour_ keeps its old value when the choice is cancelled.
        TColor chosen = colour_;
        if (!Driver().ChooseColour(chosen)) {
            Driver().MessageDlg("the colour stays", TMsgDlgType::Warning, TMsgDlgButtons::Ok, "");
            return;
        }
        colour_ = chosen;
        // Red sits in the lowest byte, then green, then blue: 0x808000 gives red 0, green 128,
        // blue 128.
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window,
                         QColor(colour_ & 0xFF, colour_ >> 8 & 0xFF, colour_ >> 16 & 0xFF));
        setPalette(palette);
        // Printed in hexadecimal without leading zeros and with blue first, so pure red shows as
        // "colour ff".
        ShowMessage("colour " + QString::number(colour_, 16).toStdString());
    }

    QLineEdit* NameEdit;
    QListWidget* Items;
    QTreeWidget* Outline;
    QLabel* TickLabel;
    QTimer* Timer1;

private:
    // Only the dialog's starting value; the window's palette is left alone until a colour has been
    // chosen.
    TColor colour_ = 0x808000;
};

// A QPointer turns null by itself when the window is destroyed, so neither Run nor Terminate can
// meet a dangling pointer.
QPointer<ToolWindow> toolWindow;

class WindowExpert : public TestExpert {
public:
    using TestExpert::TestExpert;
    // Running it again while the window exists shows that same window instead of making a second
    // one. show returns at once, so the window outlives this call.
    void Run() override {
        if (!toolWindow)
            toolWindow = new ToolWindow;
        toolWindow->show();
    }
};

// The host has already disposed of the experts when it calls this, as the log expected in
// list_test.cpp shows, so nothing here may touch them.
void Terminate() {
    Log("terminate " EXPERT_TAG);
    if (toolWindow) {
        Log("close window " EXPERT_TAG);
        // The window's code lives in this library, so it has to be destroyed before the library
        // could be unloaded. Its timer and other children go with it.
        delete toolWindow;
    }
    // Only the variable's presence counts; even an empty value switches the report on.
    if (services && std::getenv("ORIEL_TEST_TERMINATE_REPORTS"))
        services->ReportError("Test library " EXPERT_TAG " ends");
}

} // namespace

// C linkage keeps the name unmangled, so the host can look it up as INITEXPERT0012. The host
// table, the driver and the termination procedure are all set before the first expert is
// registered, so they are in place even if the function then returns false.
extern "C" __attribute__((visibility("default"))) bool
INITEXPERT0012(TIToolServices* toolServices, TExpertRegisterProc registerProc,
               TExpertTerminateProc* terminate) {
    services = toolServices;
    UseInteractiveDriver();
    Application().HelpFile = "TEST" EXPERT_TAG ".HLP";
    *terminate = Terminate;
    const std::string tag = EXPERT_TAG;
    // The order matters to the tests: the Help menu lists later items above earlier ones, while
    // the gallery pages keep this order. The gallery entries have no menu caption and pass an
    // empty one.
    TIExpert* experts[] = {
        new QuestionExpert("Test." + tag + ".Question", TExpertKind::MenuItem,
                           "Test Expert &" + tag + "...", "Question " + tag),
        new ControlsExpert("Test." + tag + ".Controls", TExpertKind::MenuItem,
                           "Test &Controls " + tag + "...", "Controls " + tag),
        new FileExpert("Test." + tag + ".File", TExpertKind::MenuItem, "Test &File " + tag + "...",
                       "File " + tag),
        new TestExpert("Test." + tag + ".Project", TExpertKind::ProjectEntry, "",
                       "Test Project " + tag),
        new TestExpert("Test." + tag + ".Form", TExpertKind::FormEntry, "", "Test Form " + tag),
        new WindowExpert("Test." + tag + ".Window", TExpertKind::MenuItem,
                         "Test &Window " + tag + "...", "Window " + tag),
    };
    for (TIExpert* expert : experts)
        if (!registerProc(expert))
            return false;
    // A library may refuse to start after it registered its experts.
    return !std::getenv("ORIEL_TEST_REFUSE_" EXPERT_TAG);
}
