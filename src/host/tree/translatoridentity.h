// TranslatorIdentity: the identity stamp of a loaded tree or map. Holders compare stamps to
// notice that a tree was replaced by a newly loaded one.
//
// Stamps come from one process-wide counter that starts at 1, so two objects built in the same
// millisecond still differ, and 0 never names a loaded object (it is free to mean "none yet").
#pragma once

#include <cstdint>

class TranslatorIdentity {
public:
    // Takes the next stamp of the process.
    TranslatorIdentity();
    TranslatorIdentity(const TranslatorIdentity&) = delete;
    TranslatorIdentity& operator=(const TranslatorIdentity&) = delete;

    uint32_t Stamp() const { return mStamp; }
    bool SameIdentity(const TranslatorIdentity& other) const { return mStamp == other.mStamp; }

private:
    const uint32_t mStamp;
};
