// The library's own streams, handed to the host through its stream interface. They are
// created with new and destroyed by Dispose.
#pragma once

#include "host/host_interface.h"

namespace oriel {

// A stream over memory the stream owns.
class TIMemoryStream final : public Disposable<TIMemoryStream, TIStream> {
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

private:
    friend class Disposable<TIMemoryStream, TIStream>;
    ~TIMemoryStream();
    void Reserve(std::int32_t capacity);

    char* data_ = nullptr;
    std::int32_t size_ = 0;
    std::int32_t capacity_ = 0;
    std::int32_t position_ = 0;
    std::int32_t modifyTime_ = 0;
};

// A stream over a file, opened for reading or created for writing.
class TIFileStream final : public Disposable<TIFileStream, TIStream> {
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

private:
    friend class Disposable<TIFileStream, TIStream>;
    ~TIFileStream();

    int fd_ = -1;
};

} // namespace oriel
