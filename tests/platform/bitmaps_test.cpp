/*
 * Checks that LoadBitmap finds a resource whatever the case of its name, gives a separate handle
 * with an equal image on each call, and returns null for an unknown, empty or null name.
 */
#include "platform/bitmaps.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

// PROBE is a 60 x 40, 16-colour bitmap in the test program's resources.
TEST(BitmapsTest, EachLoadGivesANewHandleOnTheNamedBitmap) {
    HBITMAP first = LoadBitmap("PROBE");
    HBITMAP second = LoadBitmap("probe");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->image.size(), QSize(60, 40));
    EXPECT_EQ(first->image, second->image);
    DeleteObject(first);
    DeleteObject(second);
}

TEST(BitmapsTest, AMissingBitmapGivesNoHandle) {
    EXPECT_EQ(LoadBitmap("NOSUCHBITMAP"), nullptr);
    EXPECT_EQ(LoadBitmap(""), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr), nullptr);
    DeleteObject(nullptr);
}

} // namespace
} // namespace oriel
