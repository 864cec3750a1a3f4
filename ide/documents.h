// The files open in the editor: each one's text as bytes and whether it was changed since
// it was read or saved.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace oriel::ide {

struct Document {
    std::string path; // full native path
    std::string text; // the bytes as in the file
    bool modified = false;
};

class Documents {
public:
    // The open document of that file (whatever the spelling of its name); null when none.
    Document* Find(std::string_view fileName) const;

    // Reads the file into a new document; raises EInOutError when it cannot be read.
    Document& Open(const std::string& path);
    // Writes the document to its file (replaced atomically); raises EInOutError.
    static void Save(Document& document);
    // Reads the document's file again; raises EInOutError.
    static void Reread(Document& document);
    void Close(const Document& document);

    const std::vector<std::unique_ptr<Document>>& All() const { return documents_; }
    std::vector<Document*> Modified() const;

private:
    std::vector<std::unique_ptr<Document>> documents_;
};

} // namespace oriel::ide
