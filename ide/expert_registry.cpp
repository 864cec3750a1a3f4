/*
 * Keeps the experts that libraries hand over, sorted out by kind and identity, and lists them for
 * the Help menu and the gallery. Libraries get a plain function, RegisterExpert, which finds its
 * object through the file-wide live pointer. Kind and identity are asked once, at registration,
 * and the lists work from the stored answers.
 */
#include "ide/expert_registry.h"

#include "ide/expert_question.h"

#include <optional>
#include <utility>

namespace oriel::ide {

namespace {
ExpertRegistry* live = nullptr;
} // namespace

ExpertRegistry::ExpertRegistry(std::function<void(const ShortString& message)> reportError)
    : reportError_(std::move(reportError)) {
    live = this;
}

ExpertRegistry::~ExpertRegistry() {
    // A registry constructed later has taken over the pointer, and then it must stay.
    if (live == this)
        live = nullptr;
}

bool ExpertRegistry::RegisterExpert(TIExpert* expert) {
    return live && live->Register(expert);
}

bool ExpertRegistry::Register(TIExpert* expert) {
    if (!expert)
        return false;
    const std::optional<TExpertKind> kind =
        AskExpert(reportError_, std::optional<TExpertKind>(),
                  [expert] { return std::optional(expert->Kind()); });
    // An empty kind, left by a failed question, differs from all three values and is refused here
    // too.
    if (kind != TExpertKind::MenuItem && kind != TExpertKind::FormEntry &&
        kind != TExpertKind::ProjectEntry)
        return false;
    const std::optional<ShortString> identity =
        AskExpert(reportError_, std::optional<ShortString>(),
                  [expert] { return std::optional(expert->IdentityString()); });
    if (!identity)
        return false;
    for (const Entry& entry : experts_)
        if (entry.identity == *identity)
            return false;
    experts_.push_back({expert, *kind, *identity});
    return true;
}

std::vector<TIExpert*> ExpertRegistry::MenuItems() const {
    std::vector<TIExpert*> items;
    // Walked backwards: menu experts registered as A, B, C come out as C, B, A.
    for (auto it = experts_.rbegin(); it != experts_.rend(); ++it)
        if (it->kind == TExpertKind::MenuItem)
            items.push_back(it->expert);
    return items;
}

std::vector<TIExpert*> ExpertRegistry::GalleryEntries(TExpertKind kind) const {
    std::vector<TIExpert*> entries;
    for (const Entry& entry : experts_)
        if (entry.kind == kind)
            entries.push_back(entry.expert);
    return entries;
}

void ExpertRegistry::DisposeAll() {
    while (!experts_.empty()) {
        TIExpert* expert = experts_.back().expert;
        // Taken off the list first, so the registry no longer offers an expert that is being
        // disposed of.
        experts_.pop_back();
        expert->Dispose();
    }
}

} // namespace oriel::ide
