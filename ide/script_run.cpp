#include "ide/script_run.h"

#include "ide/dialog_controls.h"
#include "ide/script_show.h"
#include "ide/script_snap.h"
#include "platform/application.h"
#include "platform/forms.h"

#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <cctype>

namespace oriel::ide {

namespace {

struct CommandForm {
    const char* verb;
    int fewestArguments;
    int mostArguments;
    const char* usage;
};

constexpr CommandForm CommandForms[] = {
    {"menu", 1, 1, "menu \"CAPTION\""},
    {"new", 2, 2, "new project|form \"NAME\""},
    {"set", 2, 2, "set CONTROL \"TEXT\""},
    {"tick", 2, 2, "tick CONTROL on|off"},
    {"select", 2, 2, "select CONTROL \"ITEM\""},
    {"cell", 4, 4, "cell CONTROL COL ROW \"TEXT\""},
    {"click", 1, 1, "click CONTROL"},
    {"dblclick", 1, 2, "dblclick CONTROL [\"ITEM\"]"},
    {"key", 1, 2, "key [CONTROL] \"TEXT\""},
    {"close", 0, 0, "close"},
    {"answer", 1, 1, "answer Yes|No|OK|Cancel"},
    {"file", 1, 1, "file \"PATH\" or file cancel"},
    {"colour", 1, 1, "colour #RRGGBB or colour cancel"},
    {"show", 0, 1, "show [CONTROL]"},
    {"window", 1, 1, "window \"CAPTION\""},
    {"wait", 1, 1, "wait MS, from 0 to 60000"},
    {"snap", 1, 1, "snap FILE.png"},
};

constexpr int LongestWait = 60000;

bool SameWord(const std::string& a, const char* b) {
    return SameText(ShortString(a), ShortString(b));
}

bool IsNumber(const std::string& text) {
    if (text.empty() || text.size() > 5)
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A colour word "#RRGGBB" as the component library stores it (0x00BBGGRR); false for any
// other word.
bool ColourOf(const std::string& word, TColor& colour) {
    if (word.size() != 7 || word[0] != '#')
        return false;
    for (std::size_t i = 1; i < word.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(word[i])))
            return false;
    const int red = std::stoi(word.substr(1, 2), nullptr, 16);
    const int green = std::stoi(word.substr(3, 2), nullptr, 16);
    const int blue = std::stoi(word.substr(5, 2), nullptr, 16);
    colour = TColor(red | green << 8 | blue << 16);
    return true;
}

bool EndsWithPng(const std::string& name) {
    return name.size() > 4 && SameWord(name.substr(name.size() - 4), ".png");
}

// The word in front of the text of a message box that is not plain.
std::string IconWord(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::Warning:
        return "[warning] ";
    case TMsgDlgType::Error:
        return "[error] ";
    case TMsgDlgType::Information:
        return "[information] ";
    case TMsgDlgType::Confirmation:
        return "[confirmation] ";
    case TMsgDlgType::Custom:
        return "";
    }
    return "";
}

// The modal result of an answer word; mrNone for any other word.
int AnswerOf(const std::string& word) {
    if (SameWord(word, "Yes"))
        return mrYes;
    if (SameWord(word, "No"))
        return mrNo;
    if (SameWord(word, "OK"))
        return mrOk;
    if (SameWord(word, "Cancel"))
        return mrCancel;
    return mrNone;
}

// Line breaks (CR LF or LF) written "\n", a lone CR "\r".
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            escaped += "\\n";
            ++i;
        } else if (text[i] == '\n') {
            escaped += "\\n";
        } else if (text[i] == '\r') {
            escaped += "\\r";
        } else {
            escaped += text[i];
        }
    }
    return escaped;
}

std::string WindowName(const QWidget& window) {
    const QString name = window.objectName();
    return name.isEmpty() ? window.metaObject()->className() : name.toStdString();
}

// The libraries' windows that are open without a modal dialog (the project information
// window, say): every visible top-level window but the IDE's own and menus.
std::vector<QWidget*> OpenWindows() {
    std::vector<QWidget*> windows;
    QWidget* main = Application().MainWindow();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != main && !qobject_cast<QMenu*>(window) &&
            !window->property("oriel.ideWindow").toBool())
            windows.push_back(window);
    return windows;
}

} // namespace

std::string CheckCommand(const ScriptCommand& command) {
    for (const CommandForm& form : CommandForms) {
        if (command.Verb() != form.verb)
            continue;
        const std::string expected = std::string("expected ") + form.usage;
        if (command.ArgumentCount() < form.fewestArguments ||
            command.ArgumentCount() > form.mostArguments)
            return expected;
        if (command.Verb() == "new" && command.Argument(0) != "project" &&
            command.Argument(0) != "form")
            return expected;
        if (command.Verb() == "tick" && command.Argument(1) != "on" && command.Argument(1) != "off")
            return expected;
        if (command.Verb() == "cell" &&
            (!IsNumber(command.Argument(1)) || !IsNumber(command.Argument(2))))
            return expected;
        if (command.Verb() == "answer" && AnswerOf(command.Argument(0)) == mrNone)
            return expected;
        TColor colour = 0;
        if (command.Verb() == "colour" &&
            (command.words[1].quoted || command.Argument(0) != "cancel") &&
            !ColourOf(command.Argument(0), colour))
            return expected;
        if (command.Verb() == "wait" &&
            (!IsNumber(command.Argument(0)) || std::stoi(command.Argument(0)) > LongestWait))
            return expected;
        if (command.Verb() == "snap" && !EndsWithPng(command.Argument(0)))
            return expected;
        if (command.Verb() == "key")
            return CheckKeys(command.Argument(command.ArgumentCount() - 1));
        return {};
    }
    return "unknown command \"" + command.Verb() + "\"";
}

ScriptRun::ScriptRun(IdeHost& host, std::vector<ScriptCommand> commands, std::FILE* out)
    : host_(host), savedHooks_(host.Services().CurrentHooks()), previousDriver_(SetDriver(this)),
      commands_(std::move(commands)), out_(out) {
    IdeServices::Hooks& hooks = host_.Services().CurrentHooks();
    hooks.watch = [this](const std::string& call) { Print("host: " + call); };
    hooks.reportError = [this](const ShortString& message) { Print("error: " + message.Str()); };
}

ScriptRun::~ScriptRun() {
    host_.Services().CurrentHooks() = savedHooks_;
    SetDriver(previousDriver_);
}

void ScriptRun::Print(const std::string& line) {
    if (stopped_)
        return;
    // Written whole: a NUL byte in the text must not cut the line off its line end.
    const std::string text = Escaped(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fflush(out_);
}

const ScriptCommand* ScriptRun::Peek() const {
    return next_ < commands_.size() ? &commands_[next_] : nullptr;
}

const ScriptCommand* ScriptRun::Take() {
    const ScriptCommand* command = Peek();
    if (command) {
        ++next_;
        currentLine_ = command->line;
    }
    return command;
}

void ScriptRun::Fail(int line, const std::string& reason) {
    if (stopped_)
        return;
    stopped_ = true;
    failure_ = "script: " + std::to_string(line) + ": " + reason;
}

int ScriptRun::Run(std::FILE* err) {
    for (const ScriptCommand& command : commands_)
        if (const std::string reason = CheckCommand(command); !reason.empty()) {
            Fail(command.line, reason);
            break;
        }
    while (!stopped_) {
        const ScriptCommand* command = Take();
        if (!command)
            break;
        Execute(*command, nullptr);
        QCoreApplication::processEvents();
    }
    if (!stopped_)
        return 0;
    const std::string text = failure_ + "\n";
    std::fwrite(text.data(), 1, text.size(), err);
    std::fflush(err);
    return 2;
}

void ScriptRun::Execute(const ScriptCommand& command, QWidget* dialog) {
    const std::string& verb = command.Verb();
    if (verb == "menu" || verb == "new" || verb == "window") {
        if (dialog)
            return Fail(command.line, "the dialog " + WindowName(*dialog) + " is shown");
        if (verb == "window")
            return ChooseWindow(command);
        return verb == "menu" ? PickMenuItem(command) : PickGalleryEntry(command);
    }
    if (verb == "answer")
        return Fail(command.line, "no message box is shown");
    if (verb == "file")
        return Fail(command.line, "no file dialog is shown");
    if (verb == "colour")
        return Fail(command.line, "no colour dialog is shown");
    if (verb == "wait")
        return Wait(command);
    if (verb == "close")
        return Close(command, dialog);
    if (verb == "show")
        return Show(command, dialog);
    if (verb == "key")
        return TypeKeys(command, dialog);
    if (verb == "snap")
        return Snap(command, dialog);
    ActOnControl(command, dialog);
}

void ScriptRun::ChooseWindow(const ScriptCommand& command) {
    const QString caption = TextOf(command.Argument(0));
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        std::vector<QWidget*> matches;
        for (QWidget* window : OpenWindows())
            if (window->windowTitle().compare(caption, sensitivity) == 0)
                matches.push_back(window);
        if (matches.size() > 1)
            return Fail(command.line, "more than one open window has the caption \"" +
                                          command.Argument(0) + "\"");
        if (matches.size() == 1) {
            chosenWindow_ = matches.front();
            return;
        }
    }
    Fail(command.line, "no open window has the caption \"" + command.Argument(0) + "\"");
}

QWidget* ScriptRun::WindowInReach(QWidget* dialog) const {
    if (dialog)
        return dialog;
    if (chosenWindow_ && chosenWindow_->isVisible())
        return chosenWindow_;
    const std::vector<QWidget*> windows = OpenWindows();
    return windows.size() == 1 ? windows.front() : nullptr;
}

QWidget* ScriptRun::CurrentWindow(const ScriptCommand& command, QWidget* dialog) {
    if (QWidget* window = WindowInReach(dialog))
        return window;
    Fail(command.line, OpenWindows().empty()
                           ? "no dialog is shown"
                           : "more than one window is open; choose one with window");
    return nullptr;
}

QWidget* ScriptRun::FindTarget(const ScriptCommand& command, QWidget* dialog,
                               const std::string& name) {
    QWidget* window = dialog;
    if (!window && chosenWindow_ && chosenWindow_->isVisible())
        window = chosenWindow_;
    if (window) {
        if (QWidget* control = FindControl(*window, name))
            return control;
        Fail(command.line, std::string(dialog ? "the dialog " : "the window ") +
                               WindowName(*window) + " has no control " + name);
        return nullptr;
    }
    const std::vector<QWidget*> windows = OpenWindows();
    if (windows.empty()) {
        Fail(command.line, "no dialog is shown");
        return nullptr;
    }
    QWidget* control = nullptr;
    for (QWidget* open : windows)
        if (QWidget* found = FindControl(*open, name)) {
            if (control) {
                Fail(command.line, "more than one open window has a control " + name);
                return nullptr;
            }
            control = found;
        }
    if (!control)
        Fail(command.line, "no open window has a control " + name);
    return control;
}

void ScriptRun::ActOnControl(const ScriptCommand& command, QWidget* dialog) {
    QWidget* control = FindTarget(command, dialog, command.Argument(0));
    if (!control)
        return;
    const std::string& verb = command.Verb();
    std::string reason;
    if (verb == "set")
        reason = TypeText(*control, command.Argument(1));
    else if (verb == "tick")
        reason = Tick(*control, command.Argument(1) == "on");
    else if (verb == "select")
        reason = SelectItem(*control, command.Argument(1));
    else if (verb == "cell")
        reason = EditCell(*control, std::stoi(command.Argument(1)), std::stoi(command.Argument(2)),
                          command.Argument(3));
    else if (verb == "dblclick")
        reason =
            DoubleClick(*control, command.ArgumentCount() == 2 ? &command.Argument(1) : nullptr);
    else
        reason = oriel::ide::Click(*control);
    if (!reason.empty())
        Fail(command.line, reason);
}

void ScriptRun::Show(const ScriptCommand& command, QWidget* dialog) {
    std::vector<std::string> lines;
    if (command.ArgumentCount() == 1) {
        // A timer is no window of its own; it is looked for where commands act.
        if (QWidget* window = WindowInReach(dialog))
            if (const std::string timer = TimerState(*window, command.Argument(0)); !timer.empty())
                return Print("show: " + timer);
        QWidget* control = FindTarget(command, dialog, command.Argument(0));
        if (!control)
            return;
        lines = ControlState(*control);
    } else {
        QWidget* window = CurrentWindow(command, dialog);
        if (!window)
            return;
        lines = WindowState(*window);
    }
    for (const std::string& line : lines)
        Print("show: " + line);
}

void ScriptRun::TypeKeys(const ScriptCommand& command, QWidget* dialog) {
    QWidget* control = nullptr;
    if (command.ArgumentCount() == 2 &&
        !(control = FindTarget(command, dialog, command.Argument(0))))
        return;
    QWidget* window = control ? control->window() : CurrentWindow(command, dialog);
    if (!window)
        return;
    if (const std::string reason =
            oriel::ide::TypeKeys(*window, control, command.Argument(command.ArgumentCount() - 1));
        !reason.empty())
        Fail(command.line, reason);
}

void ScriptRun::Snap(const ScriptCommand& command, QWidget* dialog) {
    QWidget* window = WindowInReach(dialog);
    if (!window && OpenWindows().empty())
        window = Application().MainWindow();
    if (!window && !(window = CurrentWindow(command, dialog)))
        return;
    if (const std::string reason = SnapWindow(*window, command.Argument(0)); !reason.empty())
        Fail(command.line, reason);
}

void ScriptRun::Wait(const ScriptCommand& command) {
    QEventLoop loop;
    QTimer::singleShot(std::stoi(command.Argument(0)), &loop, &QEventLoop::quit);
    loop.exec();
}

void ScriptRun::PickMenuItem(const ScriptCommand& command) {
    // The items are asked for their captions from the top until one matches.
    for (TIExpert* expert : host_.Registry().MenuItems()) {
        if (host_.CaptionOf(expert).View() != command.Argument(0))
            continue;
        if (command.Argument(0) == "-")
            return Fail(command.line, "a separator line cannot be picked");
        if (!host_.IsEnabled(expert))
            return Fail(command.line, "the menu item \"" + command.Argument(0) + "\" is disabled");
        host_.RunExpert(expert);
        return;
    }
    Fail(command.line, "the Help menu has no item \"" + command.Argument(0) + "\"");
}

void ScriptRun::PickGalleryEntry(const ScriptCommand& command) {
    const bool project = command.Argument(0) == "project";
    const TExpertKind kind = project ? TExpertKind::ProjectEntry : TExpertKind::FormEntry;
    for (const IdeHost::GalleryEntry& entry : host_.Gallery(kind))
        if (entry.name.View() == command.Argument(1)) {
            host_.RunExpert(entry.expert);
            return;
        }
    Fail(command.line, std::string("the ") + (project ? "Projects" : "Forms") +
                           " page of the gallery has no entry \"" + command.Argument(1) + "\"");
}

void ScriptRun::Close(const ScriptCommand& command, QWidget* dialog) {
    if (QWidget* window = CurrentWindow(command, dialog))
        window->close();
}

int ScriptRun::ShowModal(TForm& form) {
    if (stopped_)
        return mrCancel;
    const int openedBy = currentLine_;
    form.SetInModalLoop(true);
    form.show();
    QCoreApplication::processEvents();
    while (form.isVisible() && !stopped_) {
        const ScriptCommand* command = Take();
        if (!command) {
            Fail(openedBy,
                 "the dialog " + WindowName(form) + " is still open at the end of the script");
            break;
        }
        Execute(*command, &form);
        QCoreApplication::processEvents();
    }
    form.SetInModalLoop(false);
    form.hide();
    if (stopped_)
        return mrCancel;
    return form.ModalResult() == mrNone ? mrCancel : form.ModalResult();
}

int ScriptRun::MessageDlg(const ShortString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                          const ShortString&) {
    if (stopped_)
        return CarefulAnswer(buttons);
    Print("message: " + IconWord(type) + text.Str());
    const ScriptCommand* next = Peek();
    if (!next || next->Verb() != "answer") {
        if (buttons == TMsgDlgButtons::Ok)
            return mrOk;
        Fail(currentLine_, "the message box \"" + Escaped(text.View()) + "\" needs an answer");
        return CarefulAnswer(buttons);
    }
    Take();
    const int answer = AnswerOf(next->Argument(0));
    if (!IsButtonOf(answer, buttons)) {
        Fail(next->line, "the message box has no button " + next->Argument(0));
        return CarefulAnswer(buttons);
    }
    return answer;
}

bool ScriptRun::TakeFileAnswer(const std::string& what, std::string& name) {
    if (stopped_)
        return false;
    const ScriptCommand* next = Peek();
    if (!next || next->Verb() != "file") {
        Fail(currentLine_, "the " + what + " needs a file command");
        return false;
    }
    Take();
    const ScriptWord& word = next->words[1];
    if (!word.quoted && word.text == "cancel")
        return false;
    name = word.text;
    return true;
}

// A name the dialog refuses brings up its warning box, and the dialog waits for the next.
bool ScriptRun::ChooseFile(const FileDialogRequest& request, ShortString& fileName) {
    for (;;) {
        std::string name;
        if (!TakeFileAnswer("file dialog \"" + request.title.Str() + "\"", name))
            return false;
        const ShortString refusal = FileDialogRefusal(request, name);
        if (refusal.Empty()) {
            fileName = ShortString(name);
            return true;
        }
        MessageDlg(refusal, TMsgDlgType::Warning, TMsgDlgButtons::Ok, request.title);
    }
}

bool ScriptRun::ChooseFolder(const ShortString& prompt, std::string& folder) {
    return TakeFileAnswer("folder dialog \"" + prompt.Str() + "\"", folder);
}

bool ScriptRun::ChooseColour(TColor& colour) {
    if (stopped_)
        return false;
    const ScriptCommand* next = Peek();
    if (!next || next->Verb() != "colour") {
        Fail(currentLine_, "the colour dialog needs a colour command");
        return false;
    }
    Take();
    if (!next->words[1].quoted && next->Argument(0) == "cancel")
        return false;
    ColourOf(next->Argument(0), colour);
    return true;
}

void ScriptRun::Help(const ShortString& helpFile, int context) {
    Print("help: " + helpFile.Str() + " " + std::to_string(context));
}

void ScriptRun::Beep(int) {}

void ScriptRun::Notify(const ShortString& text) {
    Print("note: " + text.Str());
}

} // namespace oriel::ide
