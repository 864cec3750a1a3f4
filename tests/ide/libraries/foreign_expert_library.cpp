// An expert library written from the slot tables alone, without any header of the project:
// the host's services and the expert object are plain structs of virtual operations in the
// documented order, a text is a length byte and 255 characters. It registers one menu item
// and one gallery entry; the menu item's Run asks for the project by slot 13 and reports it
// by slot 25.
#include <cstdint>
#include <cstring>

// The interface types have external linkage: in an unnamed namespace the compiler would see
// that nothing here derives from ToolServices and take its calls for calls of pure slots.
namespace foreign {

struct ShortString {
    std::uint8_t length;
    char text[255];
};

ShortString Text(const char* text) {
    ShortString result{};
    result.length = static_cast<std::uint8_t>(std::strlen(text));
    std::memcpy(result.text, text, result.length);
    return result;
}

struct Stream;

// The host's services, slots 0 to 25.
struct ToolServices {
    virtual void Dispose() = 0;                                     // 0
    virtual std::int16_t Revision() = 0;                            // 1
    virtual bool ShutProject() = 0;                                 // 2
    virtual bool LoadProjectFrom(const ShortString& fileName) = 0;  // 3
    virtual void Slot4() = 0;                                       // 4
    virtual bool StoreProject() = 0;                                // 5
    virtual bool ShutFile(const ShortString& fileName) = 0;         // 6
    virtual void Slot7() = 0;                                       // 7
    virtual bool LoadFileInEditor(const ShortString& fileName) = 0; // 8
    virtual bool RereadFile(const ShortString& fileName) = 0;       // 9
    virtual void Slot10() = 0;                                      // 10
    virtual bool AddNewModule(const ShortString& fileName, Stream* source, Stream* form,
                              std::uint16_t flags) = 0;                        // 11
    virtual std::uint16_t HostWindow() = 0;                                    // 12
    virtual ShortString ProjectPath() = 0;                                     // 13
    virtual std::int16_t UnitTotal() = 0;                                      // 14
    virtual ShortString UnitPath(std::int16_t index) = 0;                      // 15
    virtual std::int16_t FormTotal() = 0;                                      // 16
    virtual ShortString FormPath(std::int16_t index) = 0;                      // 17
    virtual void Slot18() = 0;                                                 // 18
    virtual bool FileIsOpen(const ShortString& fileName) = 0;                  // 19
    virtual bool ProposeModuleNames(ShortString& unit, ShortString& file) = 0; // 20
    virtual void Slot21() = 0;                                                 // 21
    virtual void Slot22() = 0;                                                 // 22
    virtual void Slot23() = 0;                                                 // 23
    virtual void Slot24() = 0;                                                 // 24
    virtual void ReportError(const ShortString& message) = 0;                  // 25
};

namespace {
ToolServices* Services = nullptr;
} // namespace

// An expert object, slots 0 to 9.
struct Expert final {
    Expert(const char* identity, std::uint8_t kind, const char* caption)
        : identity_(identity), kind_(kind), caption_(caption) {}

    virtual void Dispose() { delete this; }                                            // 0
    virtual std::int16_t Revision() { return 0; }                                      // 1
    virtual ShortString DisplayName() { return Text("Foreign Expert"); }               // 2
    virtual ShortString Description() { return Text("Written from the slot tables"); } // 3
    virtual void* GalleryBitmap() { return nullptr; }                                  // 4
    virtual std::uint8_t Kind() { return kind_; }                                      // 5
    virtual std::uint8_t MenuState() { return 1; }                                     // 6
    virtual ShortString IdentityString() { return Text(identity_); }                   // 7
    virtual ShortString MenuCaption() { return Text(caption_); }                       // 8
    virtual void Run() {                                                               // 9
        if (!Services)
            return;
        const ShortString project = Services->ProjectPath();
        ShortString message = Text("Foreign expert sees ");
        const int room = 255 - message.length;
        const int n = project.length < room ? project.length : room;
        std::memcpy(message.text + message.length, project.text, static_cast<std::size_t>(n));
        message.length = static_cast<std::uint8_t>(message.length + n);
        Services->ReportError(message);
    }

private:
    const char* identity_;
    std::uint8_t kind_;
    const char* caption_;
};

using RegisterProc = bool (*)(Expert* expert);
using TerminateProc = void (*)();

void Terminate() {
    Services = nullptr;
}

} // namespace foreign

using namespace foreign;

extern "C" __attribute__((visibility("default"))) bool
INITEXPERT0012(ToolServices* services, RegisterProc registerProc, TerminateProc* terminate) {
    Services = services;
    *terminate = Terminate;
    Expert* experts[] = {new Expert("Foreign.Menu", 0, "&Foreign Expert..."),
                         new Expert("Foreign.Project", 2, "")};
    for (Expert* expert : experts)
        if (!registerProc(expert)) {
            expert->Dispose();
            return false;
        }
    return true;
}
