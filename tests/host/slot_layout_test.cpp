// Each operation of the boundary sits in its documented slot. A pointer to a virtual member
// function holds 1 + the slot's byte offset in the table of virtual operations (the Itanium
// C++ ABI, which this compiler follows), which tells the slot without calling anything.
#include "host/host_interface.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace oriel::test {
namespace {

// With 8-byte pointers, slot 2 lies at byte 16 and is held as 17, so (17 - 1) / 8 gives 2. The
// bytes are copied out because a member pointer cannot be cast to an integer.
template <class Member> std::ptrdiff_t SlotOf(Member member) {
    struct Representation {
        std::ptrdiff_t pointer;
        std::ptrdiff_t adjustment;
    } representation;
    static_assert(sizeof(Member) == sizeof(Representation));
    std::memcpy(&representation, &member, sizeof representation);
    // A non-virtual member holds its function's address instead, which is not expected to leave a
    // remainder of 1.
    EXPECT_EQ(representation.pointer % static_cast<std::ptrdiff_t>(sizeof(void*)), 1)
        << "not a virtual operation";
    // An adjustment other than 0 would mean the operation belongs to a base at another place in
    // the object, and its slot would count in that base's table.
    EXPECT_EQ(representation.adjustment, 0);
    return (representation.pointer - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// These operations fill slots 0 to 9 without a gap, so a virtual function declared between two of
// them moves those that follow and fails here.
TEST(SlotLayout, ExpertOperations) {
    EXPECT_EQ(SlotOf(&TIExpert::Dispose), 0);
    EXPECT_EQ(SlotOf(&TIExpert::Revision), 1);
    EXPECT_EQ(SlotOf(&TIExpert::DisplayName), 2);
    EXPECT_EQ(SlotOf(&TIExpert::Description), 3);
    EXPECT_EQ(SlotOf(&TIExpert::GalleryBitmap), 4);
    EXPECT_EQ(SlotOf(&TIExpert::Kind), 5);
    EXPECT_EQ(SlotOf(&TIExpert::MenuState), 6);
    EXPECT_EQ(SlotOf(&TIExpert::IdentityString), 7);
    EXPECT_EQ(SlotOf(&TIExpert::MenuCaption), 8);
    EXPECT_EQ(SlotOf(&TIExpert::Run), 9);
}

// Slots 4, 7, 10, 18 and 21 to 24 are not checked by name, but the numbers after them hold only
// while those places stay taken.
TEST(SlotLayout, ServicesOperations) {
    EXPECT_EQ(SlotOf(&TIToolServices::Dispose), 0);
    EXPECT_EQ(SlotOf(&TIToolServices::Revision), 1);
    EXPECT_EQ(SlotOf(&TIToolServices::ShutProject), 2);
    EXPECT_EQ(SlotOf(&TIToolServices::LoadProjectFrom), 3);
    EXPECT_EQ(SlotOf(&TIToolServices::StoreProject), 5);
    EXPECT_EQ(SlotOf(&TIToolServices::ShutFile), 6);
    EXPECT_EQ(SlotOf(&TIToolServices::LoadFileInEditor), 8);
    EXPECT_EQ(SlotOf(&TIToolServices::RereadFile), 9);
    EXPECT_EQ(SlotOf(&TIToolServices::AddNewModule), 11);
    EXPECT_EQ(SlotOf(&TIToolServices::HostWindow), 12);
    EXPECT_EQ(SlotOf(&TIToolServices::ProjectPath), 13);
    EXPECT_EQ(SlotOf(&TIToolServices::UnitTotal), 14);
    EXPECT_EQ(SlotOf(&TIToolServices::UnitPath), 15);
    EXPECT_EQ(SlotOf(&TIToolServices::FormTotal), 16);
    EXPECT_EQ(SlotOf(&TIToolServices::FormPath), 17);
    EXPECT_EQ(SlotOf(&TIToolServices::FileIsOpen), 19);
    EXPECT_EQ(SlotOf(&TIToolServices::ProposeModuleNames), 20);
    EXPECT_EQ(SlotOf(&TIToolServices::ReportError), 25);
}

// Dispose and Revision take slots 0 and 1 here, as in the two interfaces above.
TEST(SlotLayout, StreamOperations) {
    EXPECT_EQ(SlotOf(&TIStream::Dispose), 0);
    EXPECT_EQ(SlotOf(&TIStream::Revision), 1);
    EXPECT_EQ(SlotOf(&TIStream::Read), 2);
    EXPECT_EQ(SlotOf(&TIStream::Write), 3);
    EXPECT_EQ(SlotOf(&TIStream::Seek), 4);
    EXPECT_EQ(SlotOf(&TIStream::GetModifyTime), 5);
    EXPECT_EQ(SlotOf(&TIStream::SetModifyTime), 6);
}

} // namespace
} // namespace oriel::test
