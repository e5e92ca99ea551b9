// The structure arrays the NUV binary decoder builds: the array class of each structure kind,
// grown one decoded element at a time through the class's typed append.
#pragma once

#include <cstdint>

class NuvDecodeArena;
class NUVType;
class NUVStrucArrayBase;

// The value of an array of kind key (a structure key token) without elements: an empty array
// of the kind's class, or for the exception kind, which has no array class, one default
// ExceptionType.
NUVType* NuvEmptyStructureArray(NuvDecodeArena& arena, int32_t key);

// A new empty array of the class of kind key, and the typed append of that class. The
// exception kind borrows the log-record array and the unknown kind has UnknownStructureArray,
// so both refuse every element they are offered with NUVType::InvalidType.
class NuvStructureArrayBuilder {
public:
    NuvStructureArrayBuilder(NuvDecodeArena& arena, int32_t key);
    // The element's node comes from the arena, so growing the array takes no lock.
    void Append(NUVType* element);
    NUVType* Value() const;

private:
    using AppendFunction = void (*)(NUVStrucArrayBase* array, NUVType* element, void* node);
    NuvDecodeArena& mArena;
    NUVStrucArrayBase* mArray;
    AppendFunction mAppend;
};
