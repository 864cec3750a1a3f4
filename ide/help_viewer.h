// The IDE's help viewer: one window that names the help file and the context asked for.
#pragma once

#include <QWidget>

class QLabel;

namespace oriel::ide {

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* owner);

    // Names the file and context, and brings the window to the front, centred on its owner
    // when it opens. Esc closes it.
    void ShowTopic(const QString& helpFile, int context);

    QString Topic() const;

private:
    void CentreOnOwner();

    QLabel* file_;
    QLabel* context_;
};

} // namespace oriel::ide
