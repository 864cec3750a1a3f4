/*
 * Feeds bytes to a libcrypto digest context owned by each object: the constructor starts it, Add
 * extends it and Finish ends it, so one object gives one digest. The free functions run that
 * sequence over a string or a file.
 */
#include "platform/sha256.h"

#include "platform/dos_file.h"

#include <openssl/evp.h>

#include <new>
#include <stdexcept>

namespace oriel {

void Sha256::ContextDeleter::operator()(evp_md_ctx_st* context) const {
    EVP_MD_CTX_free(context);
}

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
    if (!context_)
        throw std::bad_alloc();
    if (EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("libcrypto offers no SHA-256");
}

void Sha256::Add(std::string_view bytes) {
    EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size());
}

std::array<std::uint8_t, 32> Sha256::Finish() {
    std::array<std::uint8_t, 32> digest{};
    EVP_DigestFinal_ex(context_.get(), digest.data(), nullptr);
    return digest;
}

std::string Sha256::FinishHex() {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : Finish()) {
        // High half first: the byte 0xA7 gives 'a', then '7'.
        hex += Digits[byte >> 4];
        hex += Digits[byte & 15];
    }
    return hex;
}

std::string Sha256Hex(std::string_view bytes) {
    Sha256 sum;
    sum.Add(bytes);
    return sum.FinishHex();
}

std::string Sha256HexOfFile(std::string_view path) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    Sha256 sum;
    char buffer[65536];
    // A read of 0 bytes ends the loop, so an empty file gives the digest of no bytes.
    while (const std::size_t n = file.Read(buffer, sizeof buffer))
        sum.Add(std::string_view(buffer, n));
    return sum.FinishHex();
}

} // namespace oriel
