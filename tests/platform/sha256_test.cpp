// SHA-256 against the published test vectors, whole and fed in pieces.
#include "platform/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace oriel::test {
namespace {

// The digest is written as 64 lower-case hex digits and compared as text, so the case of the
// digits matters.
struct Vector {
    std::string message;
    const char* digest;
};

const Vector Vectors[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmn"
     "opqrsmnopqrstnopqrstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    // 55, 56 and 64 bytes: the length fits in the last block, just does not, and a full block.
    {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
};

TEST(Sha256, PublishedVectors) {
    for (const Vector& vector : Vectors)
        EXPECT_EQ(Sha256Hex(vector.message), vector.digest) << vector.message.size() << " bytes";
}

TEST(Sha256, PiecesGiveTheDigestOfTheWhole) {
    for (const Vector& vector : Vectors) {
        // SHA-256 works on blocks of 64 bytes. Pieces of 1, 7 and 63 bytes fill a block over
        // several calls, and 65 overruns it by one, so the remainder must carry over correctly
        // between calls.
        for (const std::size_t piece : {1u, 7u, 63u, 65u}) {
            Sha256 sum;
            // The empty message never enters the loop, so Finish without any Add must give the
            // digest of no bytes. For the others substr shortens the last piece: 64 bytes by 63
            // become calls with 63 and 1.
            for (std::size_t at = 0; at < vector.message.size(); at += piece)
                sum.Add(std::string_view(vector.message).substr(at, piece));
            std::string hex;
            for (const std::uint8_t b : sum.Finish()) {
                // The high half of the byte comes first: 0xe3 becomes "e3".
                static constexpr char Digits[] = "0123456789abcdef";
                hex += Digits[b >> 4];
                hex += Digits[b & 15];
            }
            EXPECT_EQ(hex, vector.digest) << vector.message.size() << " bytes by " << piece;
        }
    }
}

} // namespace
} // namespace oriel::test
