// A form compared piece by piece with the bytes it should give, as written over later.
#include "form_file/form_comparison.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace oriel {
namespace {

// One step in writing the form; offset counts only when over is set.
struct Piece {
    bool over = false; // written over from offset, instead of after the bytes so far
    std::uint64_t offset = 0;
    std::string bytes;
};

TEST(FormComparisonTest, TheBytesAsFinallyWrittenAreComparedWithTheExpectedOnes) {
    const std::string expected = "LEN!abcdefgh";
    // A wrong byte matters only if it is still there at the end. Zeros later replaced by "LEN!",
    // or an X at 11 replaced by "h", leave the bytes the same, while "AN" at 1 turns a right
    // beginning into "LAN!". A byte too few or too many is a difference as well.
    const struct {
        std::vector<Piece> pieces;
        bool same;
    } cases[] = {
        {{{false, 0, "LEN!abcd"}, {false, 0, "efgh"}}, true},
        {{{false, 0, std::string(4, '\0') + "abcd"}, {false, 0, "efgh"}, {true, 0, "LEN!"}}, true},
        {{{false, 0, std::string(4, '\0') + "abXd"}, {false, 0, "efgh"}, {true, 0, "LEN!"}}, false},
        {{{false, 0, "LEN!abcd"}, {false, 0, "efgh"}, {true, 1, "AN"}}, false},
        {{{false, 0, "LEN!abcd"}, {false, 0, "efgX"}, {true, 11, "h"}}, true},
        {{{false, 0, "LEN!abcd"}, {false, 0, "efg"}}, false},
        {{{false, 0, "LEN!abcd"}, {false, 0, "efgh!"}}, false},
        {{{false, 0, std::string(4, '\0') + "abcdefgh!"}, {true, 0, "LEN!"}}, false},
    };
    for (const auto& c : cases) {
        std::vector<std::uint64_t> passed;
        FormComparison comparison(expected, [&](std::uint64_t n) { passed.push_back(n); });
        std::string shown;
        for (const Piece& piece : c.pieces) {
            if (piece.over)
                comparison.WriteAt(piece.offset, piece.bytes);
            else
                comparison.Write(piece.bytes);
            shown += (piece.over ? "@" + std::to_string(piece.offset) + ":" : "+") + piece.bytes;
        }
        EXPECT_EQ(comparison.Same(), c.same) << shown;
        // The last count reported must not pass the 12 expected bytes, even where 13 are written.
        // The callback must have run by now, since back() needs an element.
        EXPECT_LE(passed.back(), expected.size()) << shown;
    }
}

} // namespace
} // namespace oriel
