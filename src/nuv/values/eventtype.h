// EventType: an event of the device: its priority and code, and the handle and value of its
// cause and of its effect.
#pragma once

#include "nuvstructure.h"

class EventType : public NUVTypeStructure {
public:
    NUV_VALUE_NAMES

    // A cause or effect handle that is neither an UnsignedType nor an ExtendedHandleType.
    class NotAHandle : public ZMXmsg {
    public:
        NotAHandle() : ZMXmsg("Not a handle") {}
    };

    // All six values must live in blob (FromWrongBlob); then causeHandle and effectHandle
    // must be handles by class name (NotAHandle). The others are not class-tested.
    EventType(MemoryBlob* blob, NUVType* priority, NUVType* eventCode, NUVType* causeHandle,
              NUVType* causeValue, NUVType* effectHandle, NUVType* effectValue);
    // The copy built by Clone: priority and code cloned as UnsignedType, the others as they are.
    EventType(MemoryBlob* blob, const EventType& source);

    const NUVType* Priority() const { return priority; }
    const NUVType* EventCode() const { return eventCode; }
    const NUVType* CauseHandle() const { return causeHandle; }
    const NUVType* CauseValue() const { return causeValue; }
    const NUVType* EffectHandle() const { return effectHandle; }
    const NUVType* EffectValue() const { return effectValue; }

    // NotAHandle unless value's class name is "UnsignedType" or "ExtendedHandleType".
    static void CheckHandle(const NUVType& value);

    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // The priority as a number, the five others by value.
    bool operator==(const NUVType& other) const override;
    void EncodeFields(NuvWriter& writer) const override;
    int32_t StructureKey() const override { return EVENT_KEY; }

private:
    NUVType* priority = nullptr;
    NUVType* eventCode = nullptr;
    NUVType* causeHandle = nullptr;
    NUVType* causeValue = nullptr;
    NUVType* effectHandle = nullptr;
    NUVType* effectValue = nullptr;
};
