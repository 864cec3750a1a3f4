// The files of one directory that match a mask, as a list in byte order. The directory it
// shows is also the process's current directory.
#pragma once

#include "platform/list_box.h"

#include <string>

namespace oriel {

class TFileListBox : public TListBox {
public:
    explicit TFileListBox(QWidget* parent = nullptr);

    // "*.bmp": matched without regard to case. Setting it lists the directory again.
    const std::string& Mask() const { return mask_; }
    void SetMask(const std::string& mask);
    // The directory shown, full path; empty until one was set.
    const std::string& Directory() const { return directory_; }
    // Makes the directory current and lists its files. Raises EInOutError when it cannot be
    // made current; the list then stays as it was.
    void SetDirectory(const std::string& directory);
    // The selected file's bare name (bytes); empty when none is selected.
    std::string FileName() const;
    // Lists the directory's matching files again; nothing is selected afterwards.
    void Update();

private:
    std::string mask_ = "*.*";
    std::string directory_;
};

} // namespace oriel
