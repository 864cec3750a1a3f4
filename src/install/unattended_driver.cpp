/*
 * Answers the requests for dialogs by writing to a stream. Each kind of request adds its own
 * prefix and then goes through Line, which flattens the text and ends the output line, so a script
 * reading the stream gets one line per message. Questions get a fixed agreeing answer, while
 * choices of a file or folder are reported as cancelled.
 */
#include "install/unattended_driver.h"

#include <algorithm>
#include <string>

namespace oriel {

namespace {

// A message of several lines becomes one: its lines joined by spaces.
std::string OneLine(std::string_view text) {
    std::string line(text);
    // One blank stands for each line feed, so an empty line between two paragraphs leaves two
    // blanks. Only the text goes through here; a caption is written as it stands.
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

} // namespace

void UnattendedDriver::Line(const ShortString& caption, const ShortString& text) {
    if (!caption.Empty())
        out_ << caption.View() << ": ";
    // std::endl also flushes, so a message is out before the installation goes on, even when the
    // stream is a pipe or a file.
    out_ << OneLine(text.View()) << std::endl;
}

int UnattendedDriver::MessageDlg(const ShortString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                 const ShortString& caption) {
    // An error captioned "Setup" with the text "Disk\nfull" comes out as "install: Setup: Disk
    // full". Types other than Error, Warning and Information get the caption but not the "install:
    // " prefix.
    if (type == TMsgDlgType::Error || type == TMsgDlgType::Warning)
        out_ << "install: ";
    Line(type == TMsgDlgType::Information ? ShortString() : caption, text);
    // Only the exact button set YesNo is answered with mrYes; every other set gets mrOk, whatever
    // buttons it holds.
    return buttons == TMsgDlgButtons::YesNo ? mrYes : mrOk;
}

// Only the title of the request is printed. The file name is left as the caller passed it, so the
// false result is the only sign that nothing was chosen.
bool UnattendedDriver::ChooseFile(const FileDialogRequest& request, ShortString&) {
    Line(ShortString(), request.title);
    return false;
}

bool UnattendedDriver::ChooseFolder(const ShortString& prompt, std::string&) {
    Line(ShortString(), prompt);
    return false;
}

void UnattendedDriver::Say(const ShortString& text) {
    // The prefix is written here and the caption left empty, so a note has the same form as an
    // error without a caption.
    out_ << "install: ";
    Line(ShortString(), text);
}

} // namespace oriel
