#include "platform/interactive_driver.h"

#include "platform/application.h"
#include "platform/file_dialog_columns.h"
#include "platform/file_dialog_filters.h"
#include "platform/forms.h"
#include "platform/ui_driver.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

namespace oriel {

namespace {

// Texts are bytes; shown as UTF-8 when they are, else as Latin-1.
QString Text(const ShortString& text) {
    // Stateless makes a sequence cut off at the end an error instead of leaving it pending for a
    // next call. The decoding happens when the QString is made, so hasError is asked after that. A
    // lone byte 0xE9 is invalid UTF-8 and is shown as Latin-1 "é".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(QByteArrayView(text.Data(), text.Length()));
    return utf8.hasError() ? QString::fromLatin1(text.Data(), text.Length()) : decoded;
}

// File names go to and from the file system's own encoding.
QString PathText(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString CaptionOrTitle(const ShortString& caption) {
    return caption.Empty() ? QGuiApplication::applicationDisplayName() : Text(caption);
}

// Turns the dialog's file name box into an editable combo box whose drop-down list holds the
// names chosen earlier. The box stays the dialog's own edit, now inside the combo box, so the
// dialog reads the name from it as before.
void OfferHistory(QFileDialog& dialog, const std::vector<ShortString>& history) {
    // These are names of Qt's internal widgets. If either is not found, or the edit is not
    // directly in that grid, the dialog stays as it is, without a history list.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* grid = dialog.findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    const int at = name && grid ? grid->indexOf(name) : -1;
    if (at < 0)
        return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // The position must be read before takeAt, which removes the item and makes the index
    // meaningless.
    grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    // takeAt hands over the layout item, so it is deleted here; the edit widget itself survives.
    delete grid->takeAt(at);
    auto* box = new QComboBox(&dialog);
    box->setObjectName(QStringLiteral("fileNameHistory"));
    box->setEditable(true);
    // Pressing Enter must not add the typed name to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    {
        // Filling the list must not reach the dialog as typing; the box keeps its text.
        const QSignalBlocker quiet(name);
        const QString typed = name->text();
        // The combo box takes ownership of the edit and becomes its parent; the dialog owns the
        // combo box.
        box->setLineEdit(name);
        for (const ShortString& earlier : history)
            box->addItem(PathText(earlier.View()));
        // Adding the first item to an empty combo box selects it and overwrites the edit's text.
        // The selection is cleared and the saved text put back.
        box->setCurrentIndex(-1);
        name->setText(typed);
    }
    grid->addWidget(box, row, column, rowSpan, columnSpan);
    name->setFocus();
}

class InteractiveDriver : public UiDriver {
public:
    int ShowModal(TForm& form) override {
        form.SetInModalLoop(true);
        form.exec();
        form.SetInModalLoop(false);
        // A form closed without setting a result counts as cancelled, so callers do not get mrNone
        // from here.
        return form.ModalResult() == mrNone ? mrCancel : form.ModalResult();
    }

    int MessageDlg(const ShortString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                   const ShortString& caption) override {
        QMessageBox box(IconOf(type), CaptionOrTitle(caption), Text(text), QMessageBox::NoButton,
                        Application().MainWindow());
        switch (buttons) {
        case TMsgDlgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case TMsgDlgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            // The escape button is what Escape or closing the window answers. For YesNo that is
            // No, so the caller gets mrNo and not mrCancel.
            box.setEscapeButton(QMessageBox::No);
            break;
        case TMsgDlgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case TMsgDlgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Yes:
            return mrYes;
        case QMessageBox::No:
            return mrNo;
        case QMessageBox::Cancel:
            return mrCancel;
        // Covers the Ok button of both the Ok and OkCancel sets.
        default:
            return mrOk;
        }
    }

    bool ChooseFile(const FileDialogRequest& request, ShortString& fileName) override {
        QFileDialog dialog(Application().MainWindow(), Text(request.title),
                           PathText(request.initialDir.View()));
        const bool open = request.kind == FileDialogRequest::Kind::Open;
        dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        const QStringList filters = QtNameFilters(Text(request.filter));
        if (!filters.isEmpty()) {
            dialog.setOption(QFileDialog::HideNameFilterDetails);
            dialog.setNameFilters(filters);
            dialog.selectNameFilter(filters.value(request.filterIndex - 1, filters.front()));
        }
        dialog.setDefaultSuffix(Text(request.defaultExt));
        if (!request.history.empty()) {
            // The file name box is the dialog's own only in Qt's widget dialog.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            OfferHistory(dialog, request.history);
        }
        if (!request.fileName.Empty())
            dialog.selectFile(PathText(request.fileName.View()));
        if (request.showHelp)
            AddHelpButton(dialog, request.helpFile, request.helpContext);
        FitColumnsToHeadings(dialog);
        // A name refused (too long, or a pipe where a file must exist) brings up its warning
        // box, and the dialog opens again on it.
        for (;;) {
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return false;
            const std::string chosen = PathBytes(dialog.selectedFiles().front());
            const ShortString refusal = FileDialogRefusal(request, chosen);
            if (refusal.Empty()) {
                fileName = ShortString(chosen);
                return true;
            }
            MessageDlg(refusal, TMsgDlgType::Warning, TMsgDlgButtons::Ok, request.title);
            dialog.selectFile(PathText(chosen));
        }
    }

    bool ChooseFolder(const ShortString& prompt, std::string& folder) override {
        // folder is both the directory shown at first and the result.
        const QString chosen = QFileDialog::getExistingDirectory(Application().MainWindow(),
                                                                 Text(prompt), PathText(folder));
        if (chosen.isEmpty())
            return false;
        folder = PathBytes(chosen);
        return true;
    }

    bool ChooseColour(TColor& colour) override {
        const QColor chosen = QColorDialog::getColor(ColourOf(colour), Application().MainWindow());
        if (!chosen.isValid())
            return false;
        // Red lies in the lowest byte, then green, then blue; the shifts bind tighter than the
        // ors. Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. ColourOf is the reverse.
        colour = TColor(chosen.red() | chosen.green() << 8 | chosen.blue() << 16);
        return true;
    }

    // There is no Windows help engine here: the request is named in a message so the user
    // knows which topic was asked for.
    void Help(const ShortString& helpFile, int context) override {
        QMessageBox::information(Application().MainWindow(), QStringLiteral("Help"),
                                 QStringLiteral("No help viewer is available.\n\nHelp file: %1\n"
                                                "Context: %2")
                                     .arg(PathText(helpFile.View()))
                                     .arg(context));
    }

    void Beep(int) override { QApplication::beep(); }

    void Notify(const ShortString& text) override {
        // note_ turns null by itself when the closed box is deleted, so a later call makes a new
        // one. While the box is still open, the new text replaces the old in the same window.
        if (!note_) {
            note_ =
                new QMessageBox(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                                QString(), QMessageBox::Ok, Application().MainWindow());
            // show() on a non-modal box returns at once, so the caller carries on while the note
            // is visible.
            note_->setModal(false);
            note_->setAttribute(Qt::WA_DeleteOnClose);
        }
        note_->setText(Text(text));
        note_->show();
    }

private:
    // Qt's own file dialog has the button box to put it in.
    static void AddHelpButton(QFileDialog& dialog, const ShortString& helpFile, int context) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (!buttons)
            return;
        buttons->addButton(QDialogButtonBox::Help);
        QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog,
                         [helpFile, context] { Driver().Help(helpFile, context); });
    }

    static QMessageBox::Icon IconOf(TMsgDlgType type) {
        switch (type) {
        case TMsgDlgType::Warning:
            return QMessageBox::Warning;
        case TMsgDlgType::Error:
            return QMessageBox::Critical;
        case TMsgDlgType::Information:
            return QMessageBox::Information;
        case TMsgDlgType::Confirmation:
            return QMessageBox::Question;
        case TMsgDlgType::Custom:
            return QMessageBox::NoIcon;
        }
        // Reached for a value outside the enumerators.
        return QMessageBox::NoIcon;
    }

    static QColor ColourOf(TColor colour) {
        // Bits above the lowest 24 are ignored.
        return QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
    }

    QPointer<QMessageBox> note_;
};

// The installed driver is kept where every copy of this code in the process sees it, a
// property of the application object, so that an expert library's dialogs are answered by
// the host's driver.
constexpr const char* DriverProperty = "oriel.uiDriver";

// False means that no application object exists or nothing was published yet, and driver is then
// left alone. A published null pointer returns true with driver set to null, so the two cases stay
// distinct.
bool LookUp(UiDriver*& driver) {
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    const QVariant slot = application->property(DriverProperty);
    if (!slot.isValid())
        return false;
    // The pointer travels as a plain unsigned integer, which needs no type registered with
    // QVariant; Publish makes the matching conversion.
    driver = reinterpret_cast<UiDriver*>(static_cast<quintptr>(slot.toULongLong()));
    return true;
}

// The pointer is stored without ownership, so the driver must outlive its use through the
// property.
void Publish(UiDriver* driver) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->setProperty(DriverProperty, QVariant::fromValue(static_cast<qulonglong>(
                                                     reinterpret_cast<quintptr>(driver))));
}

UiDriver& Interactive() {
    // Built at the first call, not when the program or library is loaded.
    static InteractiveDriver driver;
    return driver;
}

} // namespace

void UseInteractiveDriver() {
    // This hands over the functions without calling them, so no driver is created or published at
    // this point.
    SetDriverHooks({&LookUp, &Publish, &Interactive});
}

} // namespace oriel
