// An index from words to the lines that hold them, for a table of many lines read once: the
// lines are kept elsewhere, and the index holds only their 32-bit references in open-addressed
// slots (linear probing), each with a byte of its word's hash so that a probe looks at a line
// only when that byte matches. The slots are sized once, for the most words the caller will
// add, so a word's chain never moves: every line on it before the word's own was added
// earlier. A full index adds nothing more: the caller makes a larger one and adds its lines to
// it again, in their order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace oriel {

class WordIndex {
public:
    // Room for up to words additions.
    explicit WordIndex(std::size_t words);

    std::size_t Room() const { return room_; }

    // Adds line under word unless a line met on word's chain already holds it (holds(line) is
    // true): the word keeps its earlier line. False, and nothing added, when the index is full.
    template <typename Holds> bool Add(std::string_view word, std::uint32_t line, Holds holds) {
        const std::size_t hash = HashOf(word);
        const std::uint8_t mark = MarkOf(hash);
        std::size_t slot = hash & mask_;
        for (; marks_[slot] != 0; slot = (slot + 1) & mask_)
            if (marks_[slot] == mark && holds(lines_[slot]))
                return true;
        if (added_ == room_)
            return false;
        ++added_;
        lines_[slot] = line;
        marks_[slot] = mark;
        return true;
    }

    // The first line on word's chain that holds it; nothing when none does. With lines added
    // in their order, that is the first line added under the word.
    template <typename Holds>
    std::optional<std::uint32_t> Find(std::string_view word, Holds holds) const {
        const std::size_t hash = HashOf(word);
        const std::uint8_t mark = MarkOf(hash);
        for (std::size_t slot = hash & mask_; marks_[slot] != 0; slot = (slot + 1) & mask_)
            if (marks_[slot] == mark && holds(lines_[slot]))
                return lines_[slot];
        return std::nullopt;
    }

private:
    static std::size_t HashOf(std::string_view word) { return std::hash<std::string_view>()(word); }
    // A byte of the hash other than those that choose the slot; never 0, which marks a free
    // slot.
    static std::uint8_t MarkOf(std::size_t hash) {
        const auto mark = static_cast<std::uint8_t>(hash >> (8 * sizeof hash - 8));
        return mark == 0 ? 1 : mark;
    }

    std::size_t room_;
    std::size_t added_ = 0;
    std::size_t mask_;
    std::vector<std::uint32_t> lines_;
    std::vector<std::uint8_t> marks_;
};

} // namespace oriel
