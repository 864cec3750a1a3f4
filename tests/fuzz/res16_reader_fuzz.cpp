// Feeds arbitrary bytes as a 16-bit resource file to both conversions: the bitmap one and the
// one of every type. Each converts the file or raises EResConv; a file the conversion of every
// type writes is a chain of 32-bit entries that ends where the file ends.
#include "fuzz_scratch.h"
#include "platform/dos_file.h"
#include "platform/ui_driver.h"
#include "resource_converter/convert_all_types.h"
#include "resource_converter/convert_res_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace oriel;

// Answers every message box (the bitmap conversion announces each bitmap in one).
class SilentDriver : public UiDriver {
public:
    int ShowModal(TForm&) override { return mrCancel; }
    int MessageDlg(const ShortString&, TMsgDlgType, TMsgDlgButtons, const ShortString&) override {
        return mrOk;
    }
    bool ChooseFile(const FileDialogRequest&, ShortString&) override { return false; }
    bool ChooseFolder(const ShortString&, std::string&) override { return false; }
    void Help(const ShortString&, int) override {}
    void Beep(int) override {}
    void Notify(const ShortString&) override {}
};

std::uint32_t LongAt(const std::string& bytes, std::size_t p) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value * 256 + static_cast<unsigned char>(bytes[p + static_cast<std::size_t>(i)]);
    return value;
}

// Every entry's header and data sizes lead, aligned to four, to the next one or to the end.
void CheckEntryChain(const std::string& file) {
    std::size_t p = 0;
    while (p < file.size()) {
        if (p + 8 > file.size())
            std::abort();
        const std::uint64_t end = std::uint64_t{p} + LongAt(file, p + 4) + LongAt(file, p);
        if (end > file.size())
            std::abort();
        p = static_cast<std::size_t>((end + 3) / 4 * 4);
    }
    if (p != file.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentDriver driver;
    SetDriver(&driver);
    const std::string& directory = fuzz::ScratchDirectory();
    const ShortString source(directory + "/in.res");
    const ShortString bitmaps(directory + "/bitmaps.res");
    const ShortString allTypes(directory + "/all.res");
    fuzz::WriteInput(source.Str(), data, size);
    try {
        ConvertResFile(source, bitmaps, true);
    } catch (const EResConv&) {
    }
    try {
        ConvertResFileAllTypes(source, allTypes, true);
        CheckEntryChain(ReadWholeFile(allTypes.View()));
    } catch (const EResConv&) {
    }
    return 0;
}
