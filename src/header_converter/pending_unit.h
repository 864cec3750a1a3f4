// The unit of one conversion, written into a temporary file beside its place: it takes the
// place of the unit only when committed, so a failed conversion leaves an existing unit as it
// was and no new one.
#pragma once

#include "platform/short_string.h"

#include <string>

namespace oriel {

class PendingUnit {
public:
    // Creates the temporary file beside the unit at unitPath; raises EInOutError when the
    // unit's place cannot take a file.
    explicit PendingUnit(const ShortString& unitPath);
    // Removes the temporary file unless it was committed.
    ~PendingUnit();
    PendingUnit(const PendingUnit&) = delete;
    PendingUnit& operator=(const PendingUnit&) = delete;

    // The native path to write the unit to.
    const std::string& TemporaryPath() const { return temporary_; }
    // Puts the written file in the unit's place; raises EInOutError when it cannot.
    void Commit();

private:
    std::string target_;
    std::string temporary_;
    bool committed_ = false;
};

} // namespace oriel
