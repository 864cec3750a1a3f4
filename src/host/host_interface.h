// The boundary between the host IDE and an expert library: plain abstract classes whose
// virtual operations are declared in slot order, so that separately built libraries and
// hosts agree on the layout. Only ShortString, integers, pointers and these interfaces cross.
//
// The classes have no virtual destructor: it would take table entries of its own and move
// every slot after it. Slot 0, Dispose, destroys the object instead; a concrete class gets
// it from Disposable. Slots the callers never use are kept as placeholders.
//
// Stream ownership: the caller of AddNewModule owns the streams it passes and releases them
// after the call returns; the host only reads them during the call.
#pragma once

#include "platform/short_string.h"

#include <cstdint>
#include <type_traits>

namespace oriel {

using HWND = std::uint16_t;
struct TBitmapObject;
using HBITMAP = TBitmapObject*;

class TInterface {
public:
    virtual void Dispose() = 0;                   // slot 0: destroys the object
    virtual std::int16_t Revision() { return 0; } // slot 1

protected:
    ~TInterface() = default;
};

// Slot 0 for a concrete class: deletes the object as what it is. The class is final, so
// nothing derived from it could be cut short.
template <class Concrete, class Interface> class Disposable : public Interface {
public:
    void Dispose() override { delete static_cast<Concrete*>(this); }
};

enum class TExpertKind : std::uint8_t { MenuItem = 0, FormEntry = 1, ProjectEntry = 2 };
enum class TExpertState : std::uint8_t { Disabled = 0, Enabled = 1 };

class TIExpert : public TInterface {
public:
    virtual ShortString DisplayName() = 0;    // slot 2
    virtual ShortString Description() = 0;    // slot 3
    virtual HBITMAP GalleryBitmap() = 0;      // slot 4; the host owns the bitmap
    virtual TExpertKind Kind() = 0;           // slot 5
    virtual TExpertState MenuState() = 0;     // slot 6
    virtual ShortString IdentityString() = 0; // slot 7
    virtual ShortString MenuCaption() = 0;    // slot 8
    virtual void Run() = 0;                   // slot 9

protected:
    ~TIExpert() = default;
};

// Seek origins.
enum : std::uint16_t { soFromBeginning = 0, soFromCurrent = 1, soFromEnd = 2 };

class TIStream : public TInterface {
public:
    virtual std::int32_t Read(void* buffer, std::int32_t count) = 0;          // slot 2
    virtual std::int32_t Write(const void* buffer, std::int32_t count) = 0;   // slot 3
    virtual std::int32_t Seek(std::int32_t offset, std::uint16_t origin) = 0; // slot 4
    virtual std::int32_t GetModifyTime() = 0;                                 // slot 5
    virtual void SetModifyTime(std::int32_t time) = 0;                        // slot 6

protected:
    ~TIStream() = default;
};

// AddNewModule flags.
enum : std::uint16_t { cmfUnitAndForm = 0x07, cmfUnitOnly = 0x83 };

class TIToolServices : public TInterface {
public:
    virtual bool ShutProject() = 0;                                 // slot 2
    virtual bool LoadProjectFrom(const ShortString& fileName) = 0;  // slot 3
    virtual void Reserved4() {}                                     // slot 4
    virtual bool StoreProject() = 0;                                // slot 5
    virtual bool ShutFile(const ShortString& fileName) = 0;         // slot 6
    virtual void Reserved7() {}                                     // slot 7
    virtual bool LoadFileInEditor(const ShortString& fileName) = 0; // slot 8
    virtual bool RereadFile(const ShortString& fileName) = 0;       // slot 9
    virtual void Reserved10() {}                                    // slot 10
    virtual bool AddNewModule(const ShortString& fileName, TIStream* source, TIStream* form,
                              std::uint16_t flags) = 0;                                // slot 11
    virtual HWND HostWindow() = 0;                                                     // slot 12
    virtual ShortString ProjectPath() = 0;                                             // slot 13
    virtual std::int16_t UnitTotal() = 0;                                              // slot 14
    virtual ShortString UnitPath(std::int16_t index) = 0;                              // slot 15
    virtual std::int16_t FormTotal() = 0;                                              // slot 16
    virtual ShortString FormPath(std::int16_t index) = 0;                              // slot 17
    virtual void Reserved18() {}                                                       // slot 18
    virtual bool FileIsOpen(const ShortString& fileName) = 0;                          // slot 19
    virtual bool ProposeModuleNames(ShortString& unitName, ShortString& fileName) = 0; // slot 20
    virtual void Reserved21() {}                                                       // slot 21
    virtual void Reserved22() {}                                                       // slot 22
    virtual void Reserved23() {}                                                       // slot 23
    virtual void Reserved24() {}                                                       // slot 24
    virtual void ReportError(const ShortString& message) = 0;                          // slot 25

protected:
    ~TIToolServices() = default;
};

// Nothing but the documented slots: no destructor entries, texts as they are in memory.
static_assert(!std::has_virtual_destructor_v<TIExpert> &&
              !std::has_virtual_destructor_v<TIStream> &&
              !std::has_virtual_destructor_v<TIToolServices>);
static_assert(std::is_trivially_copyable_v<ShortString> && sizeof(ShortString) == 256);

using TExpertRegisterProc = bool (*)(TIExpert* expert);
using TExpertTerminateProc = void (*)();
using TExpertInitProc = bool (*)(TIToolServices* services, TExpertRegisterProc registerProc,
                                 TExpertTerminateProc* terminate);

// The entry point's exported name.
inline constexpr const char* ExpertEntryPointName = "INITEXPERT0012";

} // namespace oriel
