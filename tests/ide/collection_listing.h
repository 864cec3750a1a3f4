// What the IDE lists of the collection, derived from the expert library's own table (linked
// into the tests): the Help menu's lines top-down, each gallery page's entries.
//
//   const OrielListing collection = ListingOfTheCollection(project);
//   EXPECT_EQ(run.out, "Help menu:\n" + collection.helpMenu + "Projects:\n" + ...);
#pragma once

#include <string>

namespace oriel::ide::test {

struct OrielListing {
    std::string helpMenu; // caption lines, a disabled item marked " (disabled)"
    std::string projects; // "name — first line of the description" lines
    std::string forms;
};

// Each item registered goes to the top of the Help menu; the gallery pages keep the order of
// registration. Captions and states are the experts' own answers to a host with the project
// projectPath open (none when empty). All empty when ORIEL.DLL has not been built.
OrielListing ListingOfTheCollection(const std::string& projectPath = "");

} // namespace oriel::ide::test
