/*
 * Turns a text table into a registry of classes that is searched by name and asked for published
 * properties. FromTable cuts the text into lines, ClassOf takes the three leading words of a line,
 * and PropertyOf reads each piece between semicolons; a fault in any of them throws, so no
 * half-read registry is returned. The classes lie in a vector in table order, and a map leads from
 * the upper-case name to the index there, so both must be filled together. Parents are stored as
 * names and looked up when needed, which lets a class stand before its parent.
 */
#include "platform/class_registry.h"

#include "platform/exceptions.h"

#include <algorithm>
#include <set>

namespace oriel {

namespace {

// Touches only a to z, whatever the locale, and leaves all other bytes as they are. Keys and
// searched names must both pass through here to match.
std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// "\r" counts as blank so that a table with CR LF line ends reads the same; "\n" never gets this
// far, as FromTable splits at it.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The result is a view into the same characters, valid only as long as they are.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The next blank-separated word of text, which loses it.
std::string_view NextWord(std::string_view& text) {
    // Leading blanks go first. A text with nothing but blanks gives an empty word, which is how
    // callers notice a missing one.
    text = Trimmed(text);
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// The comparison is exact, so "Class" is not a kind although class names ignore case. When the
// word is unknown, kind keeps its former value.
bool KindOf(std::string_view word, TTypeKind& kind) {
    static const std::pair<const char*, TTypeKind> kinds[] = {
        {"integer", TTypeKind::Integer},
        {"char", TTypeKind::Char},
        {"enumeration", TTypeKind::Enumeration},
        {"float", TTypeKind::Float},
        {"string", TTypeKind::String},
        {"set", TTypeKind::Set},
        {"class", TTypeKind::Class},
        {"method", TTypeKind::Method},
    };
    for (const auto& [name, value] : kinds)
        if (word == name) {
            kind = value;
            return true;
        }
    return false;
}

[[noreturn]] void Fault(int line, const std::string& what) {
    throw Exception("class table line " + std::to_string(line) + ": " + what);
}

// "Name: kind Type"
PublishedProperty PropertyOf(std::string_view item, int line) {
    // For "Font: class TFont" the name is "Font", the kind "class" and the type "TFont".
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos)
        Fault(line, "property \"" + std::string(Trimmed(item)) + "\" has no \":\"");
    PublishedProperty property;
    property.name = Trimmed(item.substr(0, colon));
    std::string_view rest = item.substr(colon + 1);
    const std::string_view kind = NextWord(rest);
    property.typeName = NextWord(rest);
    // A missing kind shows up as an empty type name, since the words are taken in order. Anything
    // left after the type, as in "Font: class TFont x", is a fault as well.
    if (property.name.empty() || property.typeName.empty() || !Trimmed(rest).empty())
        Fault(line, "property \"" + std::string(Trimmed(item)) + "\" is not \"Name: kind Type\"");
    if (!KindOf(kind, property.kind))
        Fault(line, "unknown type kind \"" + std::string(kind) + "\"");
    return property;
}

RegisteredClass ClassOf(std::string_view text, int line) {
    RegisteredClass registered;
    registered.name = NextWord(text);
    registered.parent = NextWord(text);
    registered.unit = NextWord(text);
    // Words are taken from left to right, so a missing name or parent also leaves the unit empty,
    // and this one test covers all three.
    if (registered.unit.empty())
        Fault(line, "a class needs its name, its parent and its unit");
    // The empty parent stands for none: Find("") gives null, because every class read here has a
    // name.
    if (registered.parent == "-")
        registered.parent.clear();
    text = Trimmed(text);
    while (!text.empty()) {
        // Without a further ";" the item reaches to the end of the text.
        const std::size_t end = std::min(text.find(';'), text.size());
        registered.ownProperties.push_back(PropertyOf(text.substr(0, end), line));
        // Drops the item with its ";". The limit matters for the last item, which may have no ";"
        // behind it: removing more than the view holds would be undefined. A single ";" at the end
        // is accepted, but two in a row make an empty item, which PropertyOf refuses.
        text.remove_prefix(std::min(end + 1, text.size()));
        text = Trimmed(text);
    }
    return registered;
}

} // namespace

ClassRegistry ClassRegistry::FromTable(std::string_view table) {
    ClassRegistry registry;
    int line = 0;
    while (!table.empty()) {
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // line's place in the text, starting at 1.
        ++line;
        const std::size_t end = std::min(table.find('\n'), table.size());
        std::string_view text = table.substr(0, end);
        table.remove_prefix(std::min(end + 1, table.size()));
        // The comment is cut off first, so a line holding only a comment is blank to the test
        // below. No "#" can therefore be part of an entry.
        text = text.substr(0, std::min(text.find('#'), text.size()));
        if (Trimmed(text).empty())
            continue;
        RegisteredClass registered = ClassOf(text, line);
        const std::string key = UpperAscii(registered.name);
        // The key is in upper case, so "TFont" and "TFONT" are the same class and the second is
        // refused.
        if (registry.byName_.count(key))
            Fault(line, "class " + registered.name + " is listed twice");
        // The size before the push is the index the class is about to get, so this line must stay
        // ahead of the push.
        registry.byName_.emplace(key, registry.classes_.size());
        registry.classes_.push_back(std::move(registered));
    }
    // A class that is its own ancestor would have no end of properties.
    for (const RegisteredClass& registered : registry.classes_) {
        // Pointers into classes_ can serve as identities because the vector no longer grows.
        std::set<const RegisteredClass*> seen;
        // Follows the parents until one is not registered. If A names B as its parent and B names
        // A, the walk from A meets A, B and A again, and the failed insertion raises the
        // exception. PublishedProperties relies on this check for its recursion to end.
        for (const RegisteredClass* c = &registered; c; c = registry.Find(c->parent))
            if (!seen.insert(c).second)
                throw Exception("class table: " + registered.name + " is an ancestor of itself");
    }
    return registry;
}

// The pointer leads into the registry's own vector, so it must not outlive the registry.
const RegisteredClass* ClassRegistry::Find(std::string_view name) const {
    const auto found = byName_.find(UpperAscii(name));
    return found == byName_.end() ? nullptr : &classes_[found->second];
}

// The recursion reaches the most distant registered ancestor first and each descendant then adds
// its own, so the result is built anew on every call.
std::vector<PublishedProperty>
ClassRegistry::PublishedProperties(const RegisteredClass& registered) const {
    std::vector<PublishedProperty> properties;
    // Null for a class without a parent and also for a parent the table does not list, such as
    // TObject; the list then starts empty.
    if (const RegisteredClass* parent = Find(registered.parent))
        properties = PublishedProperties(*parent);
    for (const PublishedProperty& own : registered.ownProperties) {
        const auto same = std::find_if(
            properties.begin(), properties.end(), [&](const PublishedProperty& inherited) {
                return UpperAscii(inherited.name) == UpperAscii(own.name);
            });
        // A property published again replaces the inherited entry where it stands. With A and B
        // inherited, and B and C its own, a class gets A, B, C, where B has the kind and type of
        // its own declaration.
        if (same != properties.end())
            *same = own;
        else
            properties.push_back(own);
    }
    return properties;
}

const ClassRegistry& ComponentLibraryClasses() {
    // Read once, even when several threads ask at the same time. If the table has a fault, the
    // exception reaches the caller and the next call reads it again.
    static const ClassRegistry registry = ClassRegistry::FromTable(ComponentLibraryClassTable);
    return registry;
}

} // namespace oriel
