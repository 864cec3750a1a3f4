// What an expert library needs of the IDE stand-in, and nothing more: the objects that cross
// between the IDE and a library are C++ classes whose virtual operations sit in fixed slots
// (the order of their declaration below), texts are 8-bit strings of at most 255 bytes, and the
// library exports one function, INITEXPERT0012. Copy this header and unit_list_expert.cpp to
// start an expert of your own; build it with g++ or clang++ as a shared object:
//
//     g++ -std=c++20 -shared -fPIC -fvisibility=hidden -o MYEXPERT.DLL my_expert.cpp
//
// Rules of the boundary:
// - Never add, remove or reorder a virtual operation: the IDE calls them by their place.
// - No virtual destructor either (it would take slots of its own); slot 0, Dispose, destroys
//   the object instead.
// - Only these types cross: ShortString, integers, bool, pointers and the interfaces here.
// - The IDE keeps the expert objects it accepted and disposes of them before it unloads the
//   library; it calls everything on its one user-interface thread.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace expert {

// An 8-bit text: a length byte, then up to 255 bytes (no terminating zero); a longer text is
// cut at 255.
struct ShortString {
    std::uint8_t length = 0;
    char text[255];

    ShortString() = default;
    ShortString(std::string_view from) {
        length = static_cast<std::uint8_t>(from.size() < 255 ? from.size() : 255);
        std::memcpy(text, from.data(), length);
    }
    ShortString(const char* from) : ShortString(std::string_view(from)) {}
    ShortString(const std::string& from) : ShortString(std::string_view(from)) {}
    std::string_view View() const { return {text, length}; }
};

// What each registered object is.
enum class ExpertKind : std::uint8_t {
    MenuItem = 0,     // an item of the Help menu (MenuCaption, MenuState)
    FormEntry = 1,    // an entry on the Forms page of File > New (DisplayName, Description)
    ProjectEntry = 2, // an entry on the Projects page of File > New
};
enum class ExpertState : std::uint8_t { Disabled = 0, Enabled = 1 };

// A stream the host reads during AddNewModule; this sample hands it none.
class TIStream;
// The gallery picture; an expert that has none returns nullptr.
struct TBitmapObject;

// An expert: the library makes one object per entry and hands it to the registration procedure.
class TIExpert {
public:
    virtual void Dispose() = 0;                   // 0: destroys the object
    virtual std::int16_t Revision() { return 0; } // 1
    virtual ShortString DisplayName() = 0;        // 2: its name in the gallery
    virtual ShortString Description() = 0;        // 3: the gallery's description
    virtual TBitmapObject* GalleryBitmap() = 0;   // 4: the gallery's picture, or nullptr
    virtual ExpertKind Kind() = 0;                // 5
    virtual ExpertState MenuState() = 0;          // 6: asked each time the Help menu opens
    virtual ShortString IdentityString() = 0;     // 7: a name no other expert has
    virtual ShortString MenuCaption() = 0;        // 8: "&" marks the access key; "-" a line
    virtual void Run() = 0;                       // 9: the user picked it

protected:
    ~TIExpert() = default;
};

// The IDE's services, handed to the entry point. Slots marked reserved are never to be called.
class TIToolServices {
public:
    virtual void Dispose() = 0;                                     // 0
    virtual std::int16_t Revision() = 0;                            // 1
    virtual bool ShutProject() = 0;                                 // 2: true: closed
    virtual bool LoadProjectFrom(const ShortString& fileName) = 0;  // 3: opens it as the project
    virtual void Reserved4() = 0;                                   // 4
    virtual bool StoreProject() = 0;                                // 5: true: saved
    virtual bool ShutFile(const ShortString& fileName) = 0;         // 6: closes its editor page
    virtual void Reserved7() = 0;                                   // 7
    virtual bool LoadFileInEditor(const ShortString& fileName) = 0; // 8: opens it in the editor
    virtual bool RereadFile(const ShortString& fileName) = 0;       // 9: reads it again from disk
    virtual void Reserved10() = 0;                                  // 10
    // Writes the unit (and its form) and adds it to the project; flags: 0x01 name it in the
    // uses clause, 0x02 open it, 0x04 create its form at start, 0x80 the unit is on disk.
    virtual bool AddNewModule(const ShortString& fileName, TIStream* source, TIStream* form,
                              std::uint16_t flags) = 0;         // 11
    virtual std::uint16_t HostWindow() = 0;                     // 12: the main window
    virtual ShortString ProjectPath() = 0;                      // 13: empty: no project
    virtual std::int16_t UnitTotal() = 0;                       // 14: units are 1 .. total
    virtual ShortString UnitPath(std::int16_t index) = 0;       // 15: 0 is the project file
    virtual std::int16_t FormTotal() = 0;                       // 16: forms are 0 .. total - 1
    virtual ShortString FormPath(std::int16_t index) = 0;       // 17
    virtual void Reserved18() = 0;                              // 18
    virtual bool FileIsOpen(const ShortString& fileName) = 0;   // 19
    virtual bool ProposeModuleNames(ShortString& unitName,      // 20: a fresh unit name
                                    ShortString& fileName) = 0; //     and its file
    virtual void Reserved21() = 0;                              // 21
    virtual void Reserved22() = 0;                              // 22
    virtual void Reserved23() = 0;                              // 23
    virtual void Reserved24() = 0;                              // 24
    virtual void ReportError(const ShortString& message) = 0;   // 25: an error box

protected:
    ~TIToolServices() = default;
};

// The entry point's arguments: the services, the procedure that registers one expert (false:
// refused; the library then disposes of it itself), and a variable for the procedure the IDE
// calls before it unloads the library.
using RegisterProc = bool (*)(TIExpert* expert);
using TerminateProc = void (*)();

} // namespace expert
