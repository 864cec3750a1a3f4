// One open file's page in the editor. The page takes the document's text only when it is
// first shown or asked for, so opening a big file costs nothing until someone looks at it;
// from then on it shows the document's text as that changes.
#pragma once

#include "ide/documents.h"

#include <QPlainTextEdit>

namespace oriel::ide {

class EditorPage : public QPlainTextEdit {
public:
    EditorPage(Document& document, QWidget* parent);

    Document& PageDocument() const { return document_; }
    // Puts the document's text in the editor when it is not there yet.
    void Fill();
    // After the document changed (read again, saved, edited by an expert): shows its new
    // text when the editor holds another one.
    void Follow();
    // The editor's text as the file's bytes, with the line end the file had.
    std::string StoredText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Load();

    Document& document_;
    bool filled_ = false;
    bool crlf_ = true;
};

} // namespace oriel::ide
