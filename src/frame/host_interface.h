// The boundary between the host IDE and an expert library: plain abstract classes whose
// virtual operations are declared in slot order, so that separately built libraries and
// hosts agree on the layout. Only ShortString, integers, pointers and these interfaces cross.
//
// Stream ownership: the caller of AddNewModule owns the streams it passes and releases them
// after the call returns; the host only reads them during the call.
#pragma once

#include "platform/short_string.h"

#include <cstdint>

namespace oriel {

using HWND = std::uint16_t;
struct TBitmapObject;
using HBITMAP = TBitmapObject*;

class TInterface {
public:
    // Slot 0: destroys the object.
    virtual void Dispose() { delete this; }
    // Slot 1.
    virtual std::int16_t Revision() { return 0; }

protected:
    virtual ~TInterface() = default;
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
};

// Seek origins.
enum : std::uint16_t { soFromBeginning = 0, soFromCurrent = 1, soFromEnd = 2 };

class TIStream : public TInterface {
public:
    virtual std::int32_t Read(void* buffer, std::int32_t count) = 0;
    virtual std::int32_t Write(const void* buffer, std::int32_t count) = 0;
    virtual std::int32_t Seek(std::int32_t offset, std::uint16_t origin) = 0;
    virtual std::int32_t GetModifyTime() = 0;
    virtual void SetModifyTime(std::int32_t time) = 0;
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
};

using TExpertRegisterProc = bool (*)(TIExpert* expert);
using TExpertTerminateProc = void (*)();
using TExpertInitProc = bool (*)(TIToolServices* services, TExpertRegisterProc registerProc,
                                 TExpertTerminateProc* terminate);

// The entry point's exported name.
inline constexpr const char* ExpertEntryPointName = "INITEXPERT0012";

// A stream over memory the stream owns.
class TIMemoryStream : public TIStream {
public:
    TIMemoryStream() = default;
    TIMemoryStream(const void* data, std::int32_t size);
    TIMemoryStream(const TIMemoryStream&) = delete;
    TIMemoryStream& operator=(const TIMemoryStream&) = delete;
    std::int32_t Read(void* buffer, std::int32_t count) override;
    std::int32_t Write(const void* buffer, std::int32_t count) override;
    std::int32_t Seek(std::int32_t offset, std::uint16_t origin) override;
    std::int32_t GetModifyTime() override { return modifyTime_; }
    void SetModifyTime(std::int32_t time) override { modifyTime_ = time; }
    const char* Memory() const { return data_; }
    std::int32_t Size() const { return size_; }

protected:
    ~TIMemoryStream() override;

private:
    void Reserve(std::int32_t capacity);

    char* data_ = nullptr;
    std::int32_t size_ = 0;
    std::int32_t capacity_ = 0;
    std::int32_t position_ = 0;
    std::int32_t modifyTime_ = 0;
};

// A stream over a file, opened for reading or created for writing.
class TIFileStream : public TIStream {
public:
    enum class Mode { Read, Create };
    // Raises EInOutError when the file cannot be opened.
    TIFileStream(const ShortString& fileName, Mode mode);
    TIFileStream(const TIFileStream&) = delete;
    TIFileStream& operator=(const TIFileStream&) = delete;
    std::int32_t Read(void* buffer, std::int32_t count) override;
    std::int32_t Write(const void* buffer, std::int32_t count) override;
    std::int32_t Seek(std::int32_t offset, std::uint16_t origin) override;
    std::int32_t GetModifyTime() override;
    void SetModifyTime(std::int32_t time) override;

protected:
    ~TIFileStream() override;

private:
    int fd_ = -1;
};

} // namespace oriel
