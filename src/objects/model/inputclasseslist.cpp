// InputClassesList: the entry reading rule and the input-type keywords.
#include "inputclasseslist.h"

#include "zmxmsg.h"

#include <cstdio>

const char* InputTypeName(uint32_t inputType)
{
    switch (inputType) {
    case kInputPreProgrammed: return "pre_programmed";
    case kInputLocalExtended: return "local_extended";
    case kInputExtendedOnly: return "extended_only";
    default: return "local_only";
    }
}

InputClassesList::InputClassesList()
{
    mEntries.reserve(3);
}

const InputClassesList::Values& InputClassesList::At(size_t i) const
{
    if (i >= mEntries.size()) {
        // The collection's own bounds message; the list never ends the process.
        char message[96];
        std::snprintf(message, sizeof message, "[INDEX] Index (%u) out of range [0->%u]",
                      static_cast<unsigned>(i), static_cast<unsigned>(mEntries.size() - 1));
        throw ZMXmsg(message);
    }
    return mEntries[i];
}

InputClassEntry InputClassesList::ReadEntry(const Values& entry)
{
    if (entry.size() >= 3) {
        return InputClassEntry{entry[0], entry[1], entry[2], std::span<const uint32_t>(entry).subspan(3)};
    }
    const uint32_t type = entry.empty() ? kInputPreProgrammed : kInputLocalOnly;
    return InputClassEntry{1, 1, type, std::span<const uint32_t>(entry)};
}
