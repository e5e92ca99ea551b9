// The decoded values that the wire form cannot carry back as they are, by the system's own
// rules; the decoder's fuzz target does not check their round trip. Each rule is one function.
#pragma once

#include "eventtype.h"
#include "exceptiontype.h"
#include "logrecordtype.h"
#include "nuvstrucarray.h"
#include "nuvtypecontainer.h"
#include "nuvtypelist.h"
#include "statement.h"
#include "voidtype.h"

#include <initializer_list>

namespace wirerules {

// How many values value writes: a container writes those of its items one after another, with
// no framing of its own; any other value writes one.
inline int ValueCount(const NUVType& value)
{
    const auto* items = dynamic_cast<const NUVTypeContainer*>(&value);
    if (!items) return 1;
    int count = 0;
    items->ForEach([&](NUVType* item) { count += ValueCount(*item); });
    return count;
}

// Rule: a container as a method's argument reads back as its values, so one that writes more
// than one runs into the statements after it. One writing no value leaves the method without
// value, which reads back (as a void argument). (A structure's one-value field, such as an
// exception's value, writes such a container as a void, which reads back.)
inline bool IsUnframedArgument(const NUVType* value)
{
    return value && ValueCount(*value) > 1;
}

// The one value a container writing exactly one writes (the value itself for any other).
inline const NUVType* OnlyWrittenValue(const NUVType* value)
{
    const auto* items = dynamic_cast<const NUVTypeContainer*>(value);
    if (!items) return value;
    const NUVType* found = nullptr;
    items->ForEach([&found](NUVType* item) {
        if (ValueCount(*item) == 1) found = OnlyWrittenValue(item);
    });
    return found;
}

// Rule: a container whose only value is a void, as a method's argument, is written as a method
// with that void value; it reads back as a void argument, which is written as a method without
// value: two spellings of one statement.
inline bool IsContainedVoidArgument(const NUVType* value)
{
    if (!dynamic_cast<const NUVTypeContainer*>(value) || ValueCount(*value) != 1) return false;
    return dynamic_cast<const VoidType*>(OnlyWrittenValue(value)) != nullptr;
}

// True when value or any value inside it falls under one of the rules.
inline bool BreaksWireRule(const NUVType* value)
{
    if (!value) return false;
    bool breaks = false;
    const auto any = [&breaks](NUVType* item) { breaks = breaks || BreaksWireRule(item); };
    if (const auto* items = dynamic_cast<const NUVTypeContainer*>(value)) {
        items->ForEach(any);
    } else if (const auto* array = dynamic_cast<const NUVStrucArrayBase*>(value)) {
        array->ForEach(any); // a program's statements too
    } else if (const auto* statement = dynamic_cast<const Statement*>(value)) {
        const NUVType* argument = statement->invocation->argument;
        breaks = IsUnframedArgument(argument) || IsContainedVoidArgument(argument) || BreaksWireRule(argument);
    } else if (const auto* list = dynamic_cast<const NUVTypeList*>(value)) {
        breaks = BreaksWireRule(list->Items());
    } else if (const auto* exception = dynamic_cast<const ExceptionType*>(value)) {
        breaks = BreaksWireRule(exception->Value());
    } else if (const auto* event = dynamic_cast<const EventType*>(value)) {
        for (const NUVType* field : {event->CauseValue(), event->EffectValue()})
            breaks = breaks || BreaksWireRule(field);
    } else if (const auto* log = dynamic_cast<const LogRecordType*>(value)) {
        breaks = BreaksWireRule(log->Values());
    }
    return breaks;
}

} // namespace wirerules
