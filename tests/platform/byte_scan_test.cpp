// The mask of wanted bytes in a block is the one a byte-by-byte look gives, for blocks with
// wanted bytes at every place and with bytes above 127.
#include "platform/byte_scan.h"

#include <gtest/gtest.h>

#include <random>

namespace oriel {
namespace {

TEST(ByteScan, MarksEachWantedByteOfTheBlock) {
    std::mt19937 random(3);
    const char alphabet[] = {' ', '*', 't', '(', 'x', '\0', '\xa0', '\xff'};
    for (int round = 0; round < 2000; ++round) {
        char block[ByteBlockSize];
        for (char& c : block)
            c = alphabet[random() % sizeof alphabet];
        std::uint32_t expected = 0;
        for (int i = 0; i < ByteBlockSize; ++i)
            if (block[i] == ' ' || block[i] == '*' || block[i] == '\xff')
                expected |= 1u << i;
        ASSERT_EQ((BytesAmong<' ', '*', '\xff'>(block)), expected);
    }
}

} // namespace
} // namespace oriel
