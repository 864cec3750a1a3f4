#include "ide/script_run.h"

#include "ide/dialog_controls.h"
#include "platform/application.h"
#include "platform/forms.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <cctype>

namespace oriel::ide {

namespace {

struct CommandForm {
    const char* verb;
    int arguments;
    const char* usage;
};

constexpr CommandForm CommandForms[] = {
    {"menu", 1, "menu \"CAPTION\""},
    {"new", 2, "new project|form \"NAME\""},
    {"set", 2, "set CONTROL \"TEXT\""},
    {"tick", 2, "tick CONTROL on|off"},
    {"select", 2, "select CONTROL \"ITEM\""},
    {"cell", 4, "cell CONTROL COL ROW \"TEXT\""},
    {"click", 1, "click CONTROL"},
    {"close", 0, "close"},
    {"answer", 1, "answer Yes|No|OK|Cancel"},
    {"file", 1, "file \"PATH\" or file cancel"},
};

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

std::string Escaped(std::string_view text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            escaped += "\\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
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
        if (command.ArgumentCount() != form.arguments)
            return std::string("expected ") + form.usage;
        if (command.Verb() == "new" && command.Argument(0) != "project" &&
            command.Argument(0) != "form")
            return std::string("expected ") + form.usage;
        if (command.Verb() == "tick" && command.Argument(1) != "on" && command.Argument(1) != "off")
            return std::string("expected ") + form.usage;
        if (command.Verb() == "cell" &&
            (!IsNumber(command.Argument(1)) || !IsNumber(command.Argument(2))))
            return std::string("expected ") + form.usage;
        if (command.Verb() == "answer" && AnswerOf(command.Argument(0)) == mrNone)
            return std::string("expected ") + form.usage;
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
    if (verb == "menu" || verb == "new") {
        if (dialog)
            return Fail(command.line, "the dialog " + WindowName(*dialog) + " is shown");
        return verb == "menu" ? PickMenuItem(command) : PickGalleryEntry(command);
    }
    if (verb == "answer")
        return Fail(command.line, "no message box is shown");
    if (verb == "file")
        return Fail(command.line, "no file dialog is shown");
    if (verb == "close")
        return Close(command, dialog);
    ActOnControl(command, dialog);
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

void ScriptRun::ActOnControl(const ScriptCommand& command, QWidget* dialog) {
    const std::string& name = command.Argument(0);
    QWidget* control = nullptr;
    if (dialog) {
        control = FindControl(*dialog, name);
        if (!control)
            return Fail(command.line,
                        "the dialog " + WindowName(*dialog) + " has no control " + name);
    } else {
        const std::vector<QWidget*> windows = OpenWindows();
        if (windows.empty())
            return Fail(command.line, "no dialog is shown");
        for (QWidget* window : windows)
            if (QWidget* found = FindControl(*window, name)) {
                if (control)
                    return Fail(command.line, "more than one open window has a control " + name);
                control = found;
            }
        if (!control)
            return Fail(command.line, "no open window has a control " + name);
    }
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
    else
        reason = oriel::ide::Click(*control);
    if (!reason.empty())
        Fail(command.line, reason);
}

void ScriptRun::Close(const ScriptCommand& command, QWidget* dialog) {
    if (!dialog) {
        const std::vector<QWidget*> windows = OpenWindows();
        if (windows.size() != 1)
            return Fail(command.line,
                        windows.empty() ? "no dialog is shown" : "more than one window is open");
        dialog = windows.front();
    }
    dialog->close();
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

int ScriptRun::MessageDlg(const ShortString& text, TMsgDlgType, TMsgDlgButtons buttons,
                          const ShortString&) {
    if (stopped_)
        return CarefulAnswer(buttons);
    Print("message: " + text.Str());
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

bool ScriptRun::ChooseFile(const FileDialogRequest& request, ShortString& fileName) {
    std::string name;
    if (!TakeFileAnswer("file dialog \"" + request.title.Str() + "\"", name))
        return false;
    fileName = ShortString(name);
    return true;
}

bool ScriptRun::ChooseFolder(const ShortString& prompt, std::string& folder) {
    return TakeFileAnswer("folder dialog \"" + prompt.Str() + "\"", folder);
}

void ScriptRun::Help(const ShortString& helpFile, int context) {
    Print("help: " + helpFile.Str() + " " + std::to_string(context));
}

void ScriptRun::Beep(int) {}

void ScriptRun::Notify(const ShortString& text) {
    Print("note: " + text.Str());
}

} // namespace oriel::ide
