/*
 * Finds options by spelling and lays out the help text, both from the rows of one table. Rows that
 * are hidden or have no help text are left out of the help, yet FindOption still matches them.
 */
#include "platform/option_table.h"

#include <algorithm>

namespace oriel {

namespace {

bool Shown(const OptionRow& row) {
    return !row.hidden && !row.help.empty();
}

// The row's first column on the help: its names and the value's name.
std::string Heading(const OptionRow& row) {
    std::string heading(row.names);
    if (!row.argument.empty())
        heading.append(" ").append(row.argument);
    return heading;
}

} // namespace

// The views point into the row's own text and must not outlive it. Only a comma with a space
// separates: "-h, --help" gives two names, "-h,--help" one.
std::vector<std::string_view> RowNames(const OptionRow& row) {
    std::vector<std::string_view> names;
    std::string_view rest = row.names;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(", ");
        names.push_back(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 2);
    }
    return names;
}

const OptionRow* FindOption(const OptionTable& table, std::string_view spelling,
                            OptionRow::Kind kind) {
    // The first match wins, so a spelling repeated within one kind hides the later row.
    for (const OptionRow& row : table.rows) {
        if (row.kind != kind)
            continue;
        const std::vector<std::string_view> names = RowNames(row);
        if (std::find(names.begin(), names.end(), spelling) != names.end())
            return &row;
    }
    return nullptr;
}

std::string HelpText(const OptionTable& table) {
    std::size_t width = 0;
    // If the widest shown heading has 7 characters, width is 9; after the indent of 2, help starts
    // behind 11 characters, as do its continuation lines.
    for (const OptionRow& row : table.rows)
        if (Shown(row))
            width = std::max(width, Heading(row).size() + 2);
    std::string text(table.usage);
    // The summary must bring its own final line break, or the first row joins it.
    text.append("\n").append(table.summary);
    for (const OptionRow& row : table.rows) {
        if (!Shown(row))
            continue;
        std::string heading = Heading(row);
        heading.resize(width, ' ');
        text.append("  ").append(heading);
        std::string_view help = row.help;
        for (std::size_t end; (end = help.find('\n')) != std::string_view::npos;) {
            text.append(help.substr(0, end)).append("\n").append(width + 2, ' ');
            help.remove_prefix(end + 1);
        }
        text.append(help).append("\n");
    }
    text.append(table.notes);
    return text;
}

} // namespace oriel
