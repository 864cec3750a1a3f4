// The files open in the editor: each one's text as bytes and whether it differs from what
// was last read or saved.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace oriel::ide {

struct Document {
    std::string path;      // full native path
    std::string text;      // the bytes as in the editor
    std::string savedText; // the bytes as last read or saved
    bool modified = false; // text differs from savedText
};

class Documents {
public:
    // The open document of that file (whatever the spelling of its name); null when none.
    Document* Find(std::string_view fileName) const;

    // Reads the file into a new document; raises EInOutError when it cannot be read.
    Document& Open(const std::string& path);
    // Writes the document to its file (replaced atomically); raises EInOutError.
    static void Save(Document& document);
    // Writes the document to another file (replaced atomically), which becomes its file;
    // raises EInOutError and keeps the document as it was.
    static void SaveAs(Document& document, const std::string& path);
    // Reads the document's file again; raises EInOutError.
    static void Reread(Document& document);
    void Close(const Document& document);

    const std::vector<std::unique_ptr<Document>>& All() const { return documents_; }
    std::vector<Document*> Modified() const;

private:
    std::vector<std::unique_ptr<Document>> documents_;
};

} // namespace oriel::ide
