// The structure arrays of the NUV binary decoder (see nuvdecoderstrucarray.h).
#include "nuvdecoderstrucarray.h"

#include "exceptiontype.h"
#include "nuvdecoderarena.h"
#include "nuvcodes.h"
#include "nuvstrucarray.h"

namespace {

template <class T>
NUVStrucArrayBase* MakeArray(NuvDecodeArena& arena)
{
    return arena.Make<NUVStrucArray<T>>();
}

// The cast is unchecked: array must come from MakeArray with the same T. The element is passed on
// uncast, which leaves accepting or refusing it to the array's own Append.
template <class T>
void AppendTo(NUVStrucArrayBase* array, NUVType* element, void* node)
{
    static_cast<NUVStrucArray<T>*>(array)->Append(element, static_cast<NUVTypeContainer::Node*>(node));
}

// Both pointers must belong to the same T, because append casts the array that make returned.
struct KindArray {
    NUVStrucArrayBase* (*make)(NuvDecodeArena& arena);
    void (*append)(NUVStrucArrayBase* array, NUVType* element, void* node);
};

template <class T>
constexpr KindArray kArrayOf = {&MakeArray<T>, &AppendTo<T>};

KindArray ArrayOfKind(int32_t key)
{
    switch (key) {
    case ALARM_KEY: return kArrayOf<AlarmType>;
    case EVENT_KEY: return kArrayOf<EventType>;
    case EXTENDED_HANDLE_KEY: return kArrayOf<ExtendedHandleType>;
    case LIST_KEY: return kArrayOf<NUVTypeList>;
    // Exceptions have no array class of their own; the log-record array stands in.
    case EXCEPTION_KEY:
    case LOG_RECORD_KEY: return kArrayOf<LogRecordType>;
    case METHOD_SECURITY_KEY: return kArrayOf<MethodSecurityType>;
    case RANGE_KEY: return kArrayOf<RangeType>;
    case STRING_ARRAY_KEY: return kArrayOf<StringArrayType>;
    case UNSIGNED_ARRAY_ARRAY_KEY: return kArrayOf<UnsignedArrayArrayType>;
    case WAVEFORM_KEY: return kArrayOf<WaveformType>;
    case DATE_KEY: return kArrayOf<DateType>;
    case CALENDAR_KEY: return kArrayOf<CalendarType>;
    case PROFILE_KEY: return kArrayOf<ProfileType>;
    // UNKNOWN_STRUCTURE_KEY ends up here, and so does any key without a case above, such as
    // RESERVED1.
    default: return kArrayOf<UnknownStructure>;
    }
}

} // namespace

NUVType* NuvEmptyStructureArray(NuvDecodeArena& arena, int32_t key)
{
    // This test comes before ArrayOfKind, which would answer the same key with an empty log-record
    // array.
    if (key == EXCEPTION_KEY) return arena.Make<ExceptionType>();
    return ArrayOfKind(key).make(arena);
}

NuvStructureArrayBuilder::NuvStructureArrayBuilder(NuvDecodeArena& arena, int32_t key)
    : mArena(arena)
{
    // One lookup supplies both the array and its append, so the two match for the builder's
    // lifetime and no element needs the switch again.
    const KindArray kind = ArrayOfKind(key);
    mArray = kind.make(arena);
    mAppend = kind.append;
}

void NuvStructureArrayBuilder::Append(NUVType* element)
{
    // The node is taken before the append runs, so an element that is refused has already used
    // arena memory for its node.
    mAppend(mArray, element, mArena.Take(sizeof(NUVTypeContainer::Node)));
}

NUVType* NuvStructureArrayBuilder::Value() const
{
    // This is the array itself and not a copy, so a later Append still changes what the caller
    // received.
    return mArray;
}
