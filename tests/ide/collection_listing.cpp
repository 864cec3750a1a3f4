/*
 * Builds the expected IDE listing by making an expert from each table row while a TestHost is
 * installed as ToolServices, then sorting its line by kind.
 */
#include "collection_listing.h"

#include "frame/expert.h"
#include "host/library_state.h"
#include "ide_fixture.h"
#include "support/test_host.h"

#include <string_view>

namespace oriel::ide::test {

namespace {
std::string DescriptionLine(const ExpertRow& row) {
    const std::string_view description = row.description;
    return std::string(row.name) + " \u2014 " +
           std::string(description.substr(0, description.find_first_of("\r\n"))) + "\n";
}
} // namespace

OrielListing ListingOfTheCollection(const std::string& projectPath) {
    if (OrielLibrary().empty())
        return {};
    oriel::test::TestHost host;
    host.projectPath = projectPath;
    ToolServices = &host;
    OrielListing listing;
    for (const ExpertRow& row : ExpertTable) {
        TExpert expert(row);
        if (row.kind == TExpertKind::MenuItem) {
            const bool enabled = expert.MenuState() == TExpertState::Enabled;
            // Inserting at the front reverses the table: rows A and B give B above A.
            listing.helpMenu.insert(0, expert.MenuCaption().Str() + (enabled ? "" : " (disabled)") +
                                           "\n");
        } else {
            (row.kind == TExpertKind::ProjectEntry ? listing.projects : listing.forms) +=
                DescriptionLine(row);
        }
    }
    // The host is a local variable, so the global pointer must be cleared before it goes out of
    // scope.
    ToolServices = nullptr;
    return listing;
}

} // namespace oriel::ide::test
