// A host written from the slot tables alone, without any header of the project: it loads
// the expert library named on its command line, enters it with a services object whose
// operations are a plain struct of virtual slots in the documented order, reads every
// registered expert by slot and prints one line for each, then disposes of them, runs the
// termination procedure and unloads the library.
//
//   foreign_host LIBRARY    exit 0: all registered; 1: a registration failed; 2: no library
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace foreign {

struct ShortString {
    std::uint8_t length;
    char text[255];
};

std::string Str(const ShortString& text) {
    return std::string(text.text, text.length);
}

struct Stream;

// An expert object, slots 0 to 9.
struct Expert {
    virtual void Dispose() = 0;               // 0
    virtual std::int16_t Revision() = 0;      // 1
    virtual ShortString DisplayName() = 0;    // 2
    virtual ShortString Description() = 0;    // 3
    virtual void* GalleryBitmap() = 0;        // 4
    virtual std::uint8_t Kind() = 0;          // 5
    virtual std::uint8_t MenuState() = 0;     // 6
    virtual ShortString IdentityString() = 0; // 7
    virtual ShortString MenuCaption() = 0;    // 8
    virtual void Run() = 0;                   // 9
};

// The services, slots 0 to 25; the host answers as one with no project open.
struct ToolServices {
    virtual void Dispose() {}                                                                // 0
    virtual std::int16_t Revision() { return 0; }                                            // 1
    virtual bool ShutProject() { return Called("ShutProject"); }                             // 2
    virtual bool LoadProjectFrom(const ShortString&) { return Called("LoadProjectFrom"); }   // 3
    virtual void Slot4() { Called("slot 4"); }                                               // 4
    virtual bool StoreProject() { return Called("StoreProject"); }                           // 5
    virtual bool ShutFile(const ShortString&) { return Called("ShutFile"); }                 // 6
    virtual void Slot7() { Called("slot 7"); }                                               // 7
    virtual bool LoadFileInEditor(const ShortString&) { return Called("LoadFileInEditor"); } // 8
    virtual bool RereadFile(const ShortString&) { return Called("RereadFile"); }             // 9
    virtual void Slot10() { Called("slot 10"); }                                             // 10
    virtual bool AddNewModule(const ShortString&, Stream*, Stream*, std::uint16_t) {
        return Called("AddNewModule");
    }                                    // 11
    virtual std::uint16_t HostWindow() { // 12
        Called("HostWindow");
        return 4711;
    }
    virtual ShortString ProjectPath() { // 13
        Called("ProjectPath");
        return ShortString{};
    }
    virtual std::int16_t UnitTotal() { // 14
        Called("UnitTotal");
        return 0;
    }
    virtual ShortString UnitPath(std::int16_t) { // 15
        Called("UnitPath");
        return ShortString{};
    }
    virtual std::int16_t FormTotal() { // 16
        Called("FormTotal");
        return 0;
    }
    virtual ShortString FormPath(std::int16_t) { // 17
        Called("FormPath");
        return ShortString{};
    }
    virtual void Slot18() { Called("slot 18"); }  // 18
    virtual bool FileIsOpen(const ShortString&) { // 19
        Called("FileIsOpen");
        return false;
    }
    virtual bool ProposeModuleNames(ShortString&, ShortString&) {
        return Called("ProposeModuleNames");
    }                                                      // 20
    virtual void Slot21() { Called("slot 21"); }           // 21
    virtual void Slot22() { Called("slot 22"); }           // 22
    virtual void Slot23() { Called("slot 23"); }           // 23
    virtual void Slot24() { Called("slot 24"); }           // 24
    virtual void ReportError(const ShortString& message) { // 25
        std::printf("error: %s\n", Str(message).c_str());
    }

    bool Called(const char* operation) {
        std::printf("host: %s\n", operation);
        return true;
    }
};

using RegisterProc = bool (*)(Expert* expert);
using TerminateProc = void (*)();
using InitProc = bool (*)(ToolServices* services, RegisterProc registerProc,
                          TerminateProc* terminate);

std::vector<Expert*> Experts;

bool Register(Expert* expert) {
    Experts.push_back(expert);
    return true;
}

} // namespace foreign

int main(int argc, char** argv) {
    using namespace foreign;
    if (argc != 2) {
        std::fprintf(stderr, "usage: foreign_host LIBRARY\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    const auto entry =
        library ? reinterpret_cast<InitProc>(dlsym(library, "INITEXPERT0012")) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "foreign_host: %s\n", dlerror());
        return 2;
    }
    ToolServices services;
    TerminateProc terminate = nullptr;
    const bool registered = entry(&services, Register, &terminate);
    for (Expert* expert : Experts) {
        // One slot after the other, so that the host's own lines come in a fixed order.
        const std::string identity = Str(expert->IdentityString());
        const std::string name = Str(expert->DisplayName());
        const std::string caption = Str(expert->MenuCaption());
        const int kind = expert->Kind();
        const int state = expert->MenuState();
        const int revision = expert->Revision();
        std::printf("%s | %s | %s | kind %d | state %d | revision %d\n", identity.c_str(),
                    name.c_str(), caption.c_str(), kind, state, revision);
    }
    for (Expert* expert : Experts)
        expert->Dispose();
    if (terminate)
        terminate();
    dlclose(library);
    return registered ? 0 : 1;
}
