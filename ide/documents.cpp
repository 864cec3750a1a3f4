/*
 * Holds the open documents and moves their text between memory and disk. Opening, saving and
 * rereading all finish with text equal to savedText. Open does not check whether the file is open
 * already, so a caller that wants one document per file asks Find first. The heap-allocated
 * documents keep their addresses while the list grows, until Close destroys them.
 */
#include "ide/documents.h"

#include "ide/project.h"
#include "platform/dos_file.h"

#include <algorithm>

namespace oriel::ide {

Document* Documents::Find(std::string_view fileName) const {
    for (const auto& document : documents_)
        if (SameFileName(document->path, fileName))
            return document.get();
    return nullptr;
}

Document& Documents::Open(const std::string& path) {
    auto document = std::make_unique<Document>();
    document->path = path;
    document->text = ReadWholeFile(path);
    document->savedText = document->text;
    // Joins the list only after the read succeeded, so a failing read leaves the list unchanged.
    documents_.push_back(std::move(document));
    return *documents_.back();
}

void Documents::Save(Document& document) {
    ReplaceFileAtomically(document.path, document.text);
    document.savedText = document.text;
    document.modified = false;
}

void Documents::SaveAs(Document& document, const std::string& path) {
    ReplaceFileAtomically(path, document.text);
    document.path = path;
    document.savedText = document.text;
    document.modified = false;
}

void Documents::Reread(Document& document) {
    document.text = ReadWholeFile(document.path);
    document.savedText = document.text;
    document.modified = false;
}

void Documents::Close(const Document& document) {
    // Matches by address, not by path; the caller's reference dangles afterwards.
    std::erase_if(documents_, [&](const auto& open) { return open.get() == &document; });
}

std::vector<Document*> Documents::Modified() const {
    std::vector<Document*> modified;
    for (const auto& document : documents_)
        if (document->modified)
            modified.push_back(document.get());
    return modified;
}

} // namespace oriel::ide
