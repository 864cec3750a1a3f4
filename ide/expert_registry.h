// The experts the libraries registered, in the order of registration. The IDE owns them and
// disposes of them before it terminates the libraries.
#pragma once

#include "host/host_interface.h"

#include <functional>
#include <vector>

namespace oriel::ide {

class ExpertRegistry {
public:
    // A failing question to an expert goes to reportError.
    explicit ExpertRegistry(std::function<void(const ShortString& message)> reportError);
    ~ExpertRegistry();
    ExpertRegistry(const ExpertRegistry&) = delete;
    ExpertRegistry& operator=(const ExpertRegistry&) = delete;

    // Accepts an expert of a known kind whose identity no accepted expert has yet. An expert
    // whose Kind or IdentityString fails is refused.
    bool Register(TIExpert* expert);

    // The menu experts in the order the Help menu shows them: each one registered later
    // stands above those registered before it.
    std::vector<TIExpert*> MenuItems() const;
    // The gallery experts of one kind, in the order of registration.
    std::vector<TIExpert*> GalleryEntries(TExpertKind kind) const;

    // Disposes of every expert, last registered first.
    void DisposeAll();

    // The registration procedure handed to the libraries; it registers with the live
    // registry (there is one per IDE).
    static bool RegisterExpert(TIExpert* expert);

private:
    struct Entry {
        TIExpert* expert;
        TExpertKind kind;
        ShortString identity;
    };
    std::function<void(const ShortString& message)> reportError_;
    std::vector<Entry> experts_;
};

} // namespace oriel::ide
