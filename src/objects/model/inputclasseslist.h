// InputClassesList: the input classes of a module, one entry per module input, and the
// reading of an entry as range, input type and class ids.
//
// An entry with three or more values reads [start range, end range, input type, class id...].
// A shorter entry is the short form: range 1 to 1, input type local_only when it has values
// and pre_programmed when it is empty, and every value a class id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Input types of an input-class entry.
enum : uint32_t {
    kInputPreProgrammed = 0,
    kInputLocalOnly = 1,
    kInputLocalExtended = 2,
    kInputExtendedOnly = 3,
};

// The keyword of an input type: "pre_programmed" (0), "local_extended" (2), "extended_only"
// (3) and "local_only" for every other value, 1 included.
const char* InputTypeName(uint32_t inputType);

// One entry read out; classes points into the entry it was read from.
struct InputClassEntry {
    uint32_t startRange;
    uint32_t endRange;
    uint32_t inputType;
    std::span<const uint32_t> classes;
};

class InputClassesList {
public:
    using Values = std::vector<uint32_t>;

    // Room for three entries.
    InputClassesList();

    void Append(Values entry) { mEntries.push_back(std::move(entry)); }
    size_t Entries() const { return mEntries.size(); }
    bool IsEmpty() const { return mEntries.empty(); }
    // The raw values of entry i; an index at or past the end throws the bounds ZMXmsg.
    const Values& At(size_t i) const;
    // Entry i read by the long or the short form.
    InputClassEntry Read(size_t i) const { return ReadEntry(At(i)); }
    static InputClassEntry ReadEntry(const Values& entry);

    std::vector<Values>::const_iterator begin() const { return mEntries.begin(); }
    std::vector<Values>::const_iterator end() const { return mEntries.end(); }

private:
    std::vector<Values> mEntries;
};
