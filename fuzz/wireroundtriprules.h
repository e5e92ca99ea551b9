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

// Rule: a container where the reader takes exactly one value (an exception's value, an event's
// cause and effect values) reads back as its values, so one that does not write exactly one
// runs into the fields after it. A method's argument is the same, except that a container
// writing no value leaves the method without value, which reads back (as a void argument).
inline bool IsUnframedContainer(const NUVType* value, bool noneAllowed)
{
    if (!value) return false;
    const int count = ValueCount(*value);
    return count > 1 || (count == 0 && !noneAllowed);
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
        breaks = IsUnframedContainer(argument, true) || BreaksWireRule(argument);
    } else if (const auto* list = dynamic_cast<const NUVTypeList*>(value)) {
        breaks = BreaksWireRule(list->Items());
    } else if (const auto* exception = dynamic_cast<const ExceptionType*>(value)) {
        breaks = IsUnframedContainer(exception->Value(), false) || BreaksWireRule(exception->Value());
    } else if (const auto* event = dynamic_cast<const EventType*>(value)) {
        for (const NUVType* field : {event->CauseValue(), event->EffectValue()})
            breaks = breaks || IsUnframedContainer(field, false) || BreaksWireRule(field);
    } else if (const auto* log = dynamic_cast<const LogRecordType*>(value)) {
        breaks = BreaksWireRule(log->Values());
    }
    return breaks;
}

} // namespace wirerules
