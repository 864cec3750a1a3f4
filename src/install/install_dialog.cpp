/*
 * Builds the installer's dialog in code and hands the typed directory to InstallLibrary. The
 * constructor creates and lays out the controls, then SetupWindow fills in the proposed directory.
 * Each OK stores its result in outcome_, which main reads after ShowModal to choose the exit
 * status.
 */
#include "install/install_dialog.h"

#include "install/ide_search.h"
#include "platform/control_text.h"
#include "platform/ui_driver.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace oriel {

namespace {

// Shared by the pixmap and the label's fixed size, so that the banner is neither cropped nor
// padded.
constexpr int PictureWidth = 384;
constexpr int PictureHeight = 121;

// The collection's banner: its name on a teal gradient.
QPixmap Banner() {
    // A QPixmap needs a running QApplication, so the dialog can be built only after main has
    // created one.
    QPixmap picture(PictureWidth, PictureHeight);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, PictureWidth, PictureHeight);
    gradient.setColorAt(0, QColor(0x00, 0x80, 0x80));
    gradient.setColorAt(1, QColor(0x00, 0x20, 0x40));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    QFont title("Times New Roman", 22, QFont::Bold, true);
    painter.setFont(title);
    // The title is centred in rows 10 to 69 and the subtitle in rows 66 to 105: the boxes overlap
    // by four rows, but their centres lie 46 apart.
    painter.drawText(QRect(0, 10, PictureWidth, 60), Qt::AlignCenter,
                     QStringLiteral("Oriel's Collection"));
    QFont subtitle("MS Sans Serif", 12);
    painter.setFont(subtitle);
    painter.drawText(QRect(0, 66, PictureWidth, 40), Qt::AlignCenter,
                     QStringLiteral("of Delphi 1.0 Experts"));
    return picture;
}

void SetControlId(QWidget* control, int id) {
    control->setProperty("controlId", id);
}

} // namespace

TInstallDialog::TInstallDialog(std::string sourceDirectory, QWidget* owner)
    : TForm(owner), sourceDirectory_(std::move(sourceDirectory)) {
    setObjectName(QStringLiteral("INSTALL"));
    setWindowTitle(QStringLiteral("Install"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    Picture = new QLabel(this);
    Picture->setObjectName(QStringLiteral("Picture"));
    Picture->setPixmap(Banner());
    Picture->setFixedSize(PictureWidth, PictureHeight);
    SetControlId(Picture, IdPicture);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame"));
    auto* prompt =
        new QLabel(QStringLiteral("Enter the name and place of the directory on your disk where "
                                  "ORIEL.DLL with \"Oriel's Collection of Delphi 1.0 Experts\" "
                                  "will be installed:"),
                   frame);
    prompt->setObjectName(QStringLiteral("PromptText"));
    prompt->setWordWrap(true);
    auto* targetLabel = new QLabel(QStringLiteral("Target dir:"), frame);
    targetLabel->setObjectName(QStringLiteral("TargetLabel"));
    // This text is only a placeholder: SetupWindow replaces it before the constructor returns.
    TargetDir = new QLineEdit(QStringLiteral("C:\\DELPHI\\ORIEL"), frame);
    TargetDir->setObjectName(QStringLiteral("TargetDir"));
    SetControlId(TargetDir, IdTargetDir);
    targetLabel->setBuddy(TargetDir);

    OkButton = AddBitBtn("OkButton", TBitBtnKind::Ok);
    SetControlId(OkButton, IdOk);
    SetClickHandler(OkButton, [this] { OkClick(); });
    CancelButton = AddBitBtn("CancelButton", TBitBtnKind::Cancel);
    CancelButton->setText(QStringLiteral("&Cancel"));
    SetControlId(CancelButton, IdCancel);

    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(targetLabel);
    targetRow->addWidget(TargetDir, 1);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(prompt);
    frameLayout->addLayout(targetRow);
    auto* buttons = new QHBoxLayout;
    // Equal stretches on both sides keep the two buttons centred at any width.
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture, 0, Qt::AlignHCenter);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // Must come after the controls are created, since it writes through TargetDir.
    SetupWindow();
}

// Calling this again discards whatever the user has typed.
void TInstallDialog::SetupWindow() {
    TargetDir->setText(ControlText(ProposedTargetDirectory().View()));
}

void TInstallDialog::OkClick() {
    // The text goes on as typed; InstallLibrary itself resolves a relative path and drops one
    // trailing separator. A later attempt overwrites the earlier outcome, so Cancel after a failed
    // OK still leaves DirectoryFailed, and main returns 1.
    outcome_ = InstallLibrary(ControlBytes(TargetDir->text()), sourceDirectory_);
    if (*outcome_ == InstallOutcome::DirectoryFailed) {
        // Nothing was installed, so the modal result is cleared to keep the dialog open for
        // another directory; the other outcomes leave it alone.
        SetModalResult(mrNone);
        TargetDir->setFocus();
    }
}

} // namespace oriel
