// The IDE's help viewer: one window that shows the help file at the section of the context
// asked for, with links between sections, Back and Forward, the contents and a search field.
// A missing help file or section is said in the window's status line. A modal dialog does not
// block it: the viewer belongs to the dialog in front while one is up, so help asked for in a
// dialog can be read, searched and followed beside it.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace oriel::ide {

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* owner);

    // Opens the file at the context's section and brings the window to the front. The file
    // is found as the path layer finds any file (drive letters, letter case).
    void ShowTopic(const QString& helpFile, int context);

    // The file and context last asked for, "FILE CONTEXT".
    QString Topic() const;
    // What the status line says: empty while the section asked for is shown.
    QString Status() const;
    // The anchor the text was last moved to ("context-7"), empty when none.
    QString ShownAnchor() const;
    QTextBrowser* Text() const { return text_; }

    // Selects the next place holding the search field's text, from the start again after
    // the last one; says so in the status line when there is none.
    void FindNext();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetStatus(const QString& status);
    void CentreOnOwner();
    void StandByTheWindowInFront();

    QLabel* status_;
    QLineEdit* search_;
    QTextBrowser* text_;
    QString file_;
    int context_ = 0;
    bool placed_ = false;
    QPointer<QWidget> dialog_; // the modal dialog the viewer belongs to now
};

} // namespace oriel::ide
