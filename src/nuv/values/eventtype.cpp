// The event structure.
#include "eventtype.h"

#include "extendedhandletype.h"
#include "numerictypes.h"

// Implements the event structure, which refers to six values in its blob. Construction tests where
// the values live, then whether the two handles are of a handle class, and only then stores the
// pointers. Cloning, comparing and encoding each treat the fields differently, because the handles
// may be of two classes and the cause and effect values of any class.
NUV_DEFINE_VALUE_NAMES(EventType, "EventType", "EventType")

EventType::EventType(MemoryBlob* blob, NUVType* priorityValue, NUVType* eventCodeValue,
                     NUVType* causeHandleValue, NUVType* causeValueValue,
                     NUVType* effectHandleValue, NUVType* effectValueValue)
    : NUVTypeStructure(blob)
{
    Checked(priorityValue);
    Checked(eventCodeValue);
    Checked(causeHandleValue);
    Checked(causeValueValue);
    Checked(effectHandleValue);
    Checked(effectValueValue);
    // The handle test follows the blob test of all six values, so when both would fail, the blob
    // error is the one reported. The fields are still null if either test throws.
    CheckHandle(*causeHandleValue);
    CheckHandle(*effectHandleValue);
    priority = priorityValue;
    eventCode = eventCodeValue;
    causeHandle = causeHandleValue;
    causeValue = causeValueValue;
    effectHandle = effectHandleValue;
    effectValue = effectValueValue;
}

EventType::EventType(MemoryBlob* blob, const EventType& source)
    : NUVTypeStructure(blob),
      priority(CastClone<UnsignedType>(*source.priority, blob)),
      eventCode(CastClone<UnsignedType>(*source.eventCode, blob)),
      causeHandle(PlainClone(*source.causeHandle, blob)),
      causeValue(PlainClone(*source.causeValue, blob)),
      effectHandle(PlainClone(*source.effectHandle, blob)),
      effectValue(PlainClone(*source.effectValue, blob))
{
}

void EventType::CheckHandle(const NUVType& value)
{
    // The class is compared by name and not by cast, so a derived class that reports a name of its
    // own is refused.
    const ZMString& name = value.ClassName();
    if (name != UnsignedType::StaticClassNameRef() && name != ExtendedHandleType::StaticClassNameRef())
        throw NotAHandle();
}

NUVType* EventType::Clone(MemoryBlob* blob) const
{
    return CloneInto(blob, *this);
}

bool EventType::operator==(const NUVType& other) const
{
    const auto* event = dynamic_cast<const EventType*>(&other);
    if (!event) return false;
    // Only the priority is compared through SameNumber; the event code, though also cloned as an
    // unsigned number, is compared as a value.
    return SameNumber(priority, event->priority) && SameValue(eventCode, event->eventCode) &&
           SameValue(causeHandle, event->causeHandle) && SameValue(causeValue, event->causeValue) &&
           SameValue(effectHandle, event->effectHandle) && SameValue(effectValue, event->effectValue);
}

void EventType::EncodeFields(NuvWriter& writer) const
{
    WriteField(writer, priority);
    WriteField(writer, eventCode);
    WriteField(writer, causeHandle);
    // The cause and effect values, whose class the constructor leaves open, go through
    // WriteSingleValueField; the other four fields use WriteField.
    WriteSingleValueField(writer, causeValue);
    WriteField(writer, effectHandle);
    WriteSingleValueField(writer, effectValue);
}
