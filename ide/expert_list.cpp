#include "ide/expert_list.h"

#include <string>

namespace oriel::ide {

namespace {

void PrintGalleryPage(IdeHost& host, TExpertKind kind, const char* title, std::string& text) {
    text += title;
    text += "\n";
    for (const IdeHost::GalleryEntry& entry : host.Gallery(kind))
        text += entry.name.Str() + " \u2014 " + FirstLine(entry.description).Str() + "\n";
}

} // namespace

void PrintExpertList(IdeHost& host, std::FILE* out) {
    std::string text = "Help menu:\n";
    for (const IdeHost::MenuEntry& item : host.HelpMenu())
        text += item.caption.Str() + (item.enabled ? "" : " (disabled)") + "\n";
    PrintGalleryPage(host, TExpertKind::ProjectEntry, "Projects:", text);
    PrintGalleryPage(host, TExpertKind::FormEntry, "Forms:", text);
    // Written whole: a NUL byte in a caption must not end the list there.
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
}

} // namespace oriel::ide
