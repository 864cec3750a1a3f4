/*
 * Shows the project and form experts as two pages of icons and tells the caller which one was
 * picked. Each list item carries its expert's address and description, so after construction the
 * dialog needs no further calls to the host. The page in front and its current item decide both
 * the description shown and the result of Chosen.
 */
#include "ide/gallery_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

namespace oriel::ide {

namespace {

constexpr int ExpertRole = Qt::UserRole;
constexpr int DescriptionRole = Qt::UserRole + 1;

// The length is passed explicitly, so a NUL byte inside the text does not cut it short.
QString Text(const ShortString& text) {
    return QString::fromLatin1(text.Data(), text.Length());
}

} // namespace

GalleryDialog::GalleryDialog(IdeHost& host, QWidget* owner) : QDialog(owner) {
    setObjectName("Gallery");
    setProperty("oriel.ideWindow", true);
    setWindowTitle("New Items");
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_);
    // The pages' lists are made before the buttons, so Tab goes from the tab bar to the list.
    QListWidget* const lists[] = {AddPage(host, TExpertKind::ProjectEntry, "Projects"),
                                  AddPage(host, TExpertKind::FormEntry, "Forms")};
    description_ = new QLabel(this);
    description_->setObjectName("Description");
    description_->setWordWrap(true);
    description_->setMinimumHeight(48);
    layout->addWidget(description_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (QListWidget* page : lists) {
        connect(page, &QListWidget::currentItemChanged, this, &GalleryDialog::ShowDescription);
        // Activating an item closes the dialog as OK does, with that item as the choice.
        connect(page, &QListWidget::itemActivated, this, &QDialog::accept);
    }
    connect(pages_, &QTabWidget::currentChanged, this, &GalleryDialog::ShowDescription);
    // Needed once by hand: AddPage selected the first rows before the signals were connected.
    ShowDescription();
    resize(520, 360);
}

// Builds one page and appends its tab. The constructor's braced list is evaluated left to right,
// so Projects comes before Forms.
QListWidget* GalleryDialog::AddPage(IdeHost& host, TExpertKind kind, const QString& title) {
    auto* page = new QListWidget(pages_);
    page->setObjectName(title);
    page->setViewMode(QListView::IconMode);
    page->setIconSize(QSize(60, 40));
    page->setGridSize(QSize(140, 84));
    page->setResizeMode(QListView::Adjust);
    page->setMovement(QListView::Static);
    page->setWordWrap(true);
    for (const IdeHost::GalleryEntry& entry : host.Gallery(kind)) {
        // An expert without a picture still gets an item, with an empty icon.
        const QImage picture = host.GalleryPicture(entry.expert);
        auto* item =
            new QListWidgetItem(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)),
                                Text(entry.name), page);
        // Stored as an untyped pointer, which Chosen casts back. The item does not own the expert,
        // so the expert must still exist when the caller uses the choice.
        item->setData(ExpertRole, QVariant::fromValue(static_cast<void*>(entry.expert)));
        item->setData(DescriptionRole, Text(entry.description));
    }
    // With a first row selected, OK has something to return straight away; an empty page has no
    // current item.
    if (page->count() > 0)
        page->setCurrentRow(0);
    pages_->addTab(page, title);
    return page;
}

// Takes no item from the signals but looks at the page in front, so one slot serves both a new
// selection and a change of tab.
void GalleryDialog::ShowDescription() {
    const auto* page = qobject_cast<QListWidget*>(pages_->currentWidget());
    const QListWidgetItem* item = page ? page->currentItem() : nullptr;
    description_->setText(item ? item->data(DescriptionRole).toString() : QString());
}

// Also null after OK when the page in front is empty.
TIExpert* GalleryDialog::Chosen() const {
    if (result() != QDialog::Accepted)
        return nullptr;
    const auto* page = qobject_cast<QListWidget*>(pages_->currentWidget());
    const QListWidgetItem* item = page ? page->currentItem() : nullptr;
    return item ? static_cast<TIExpert*>(item->data(ExpertRole).value<void*>()) : nullptr;
}

} // namespace oriel::ide
