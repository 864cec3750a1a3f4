// SHA-256 of bytes given in pieces, for the checksums of the distribution disk; libcrypto
// computes it (with the processor's SHA instructions where it has them).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace oriel {

class Sha256 {
public:
    Sha256();
    void Add(std::string_view bytes);
    // The digest of everything added; the object is used up.
    std::array<std::uint8_t, 32> Finish();
    // The same in lower-case hexadecimal, as sha256sum writes it.
    std::string FinishHex();

private:
    struct ContextDeleter {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, ContextDeleter> context_;
};

// The digest in lower-case hexadecimal, as sha256sum writes it.
std::string Sha256Hex(std::string_view bytes);
// The same for a whole file, read in blocks; raises EInOutError when it cannot be read.
std::string Sha256HexOfFile(std::string_view path);

} // namespace oriel
