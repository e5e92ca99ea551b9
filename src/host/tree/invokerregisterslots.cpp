// The invoker's slots of the register classes with fields of their own: bounds, boolean state
// texts, enumerations, calendars, arrays, logs, event logs and allowed address classes.
#include "teqmethodinvoker.h"

#include "addressregisterobj.h"
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "calendarobj.h"
#include "enumobj.h"
#include "invokerresults.h"
#include "memoryblob.h"
#include "numerictypes.h"
#include "datetypes.h"
#include "stringarraytype.h"
#include "teqmethodids.h"

#include <array>
#include <span>
#include <vector>

namespace XLTEQ {

namespace {

constexpr std::array<uint32_t, 4> kBoolSecurityDefaults{TEQ_write_label, BVReg_write_on_label,
                                                        BVReg_write_off_label, Register_write_value};

const ZMString& FirstOf(const ZMString* first, const ZMString* second, const ZMString& fallback)
{
    if (first) return *first;
    return second ? *second : fallback;
}

RegisteredMemoryBlob* RegisteredBlobOf(const NUVType& argument)
{
    return dynamic_cast<RegisteredMemoryBlob*>(InvokerResult::BlobOf(argument));
}

} // namespace

NUVType* TEQMethodInvoker::InvokeBoundedMethod(const BoundedObj& object, uint32_t methodId, NUVType* argument)
{
    switch (methodId) {
    case NBReg_read_bounds: {
        // A list read from a file may hold fewer than two bounds: that is no bounds.
        double lower = 0;
        double upper = 0;
        if (!object.GetBounds(lower, upper)) return InvokerResult::Error(*argument, kNotAvailable);
        return InvokerResult::Pair(*argument, lower, upper);
    }
    case NBReg_write_bounds: return InvokerResult::Error(*argument, kNotSupported);
    default: return InvokeAnyRegisterMethod(object, methodId, argument);
    }
}

NUVType* TEQMethodInvoker::InvokeBoolMethod(const BoolObj& object, uint32_t methodId, NUVType* argument)
{
    static const ZMString kOn("On");
    static const ZMString kOff("Off");
    static constexpr std::span<const uint32_t> defaults(kBoolSecurityDefaults);
    const NUVType& arg = *argument;
    switch (methodId) {
    case BVReg_read_on_name: return InvokerResult::Text(arg, FirstOf(object.OnName(), nullptr, kOn));
    case BVReg_read_off_name: return InvokerResult::Text(arg, FirstOf(object.OffName(), nullptr, kOff));
    case BVReg_read_on_label: return InvokerResult::Text(arg, FirstOf(object.OnLabel(), object.OnName(), kOn));
    case BVReg_read_off_label:
        return InvokerResult::Text(arg, FirstOf(object.OffLabel(), object.OffName(), kOff));
    case BVReg_current_state_label: {
        // Only a boolean value has a state; no value, an error value and a text that does not
        // parse have none.
        const NUVType* value = InvokerResult::OrNull([&] { return object.GetValue(RegisteredBlobOf(arg)); });
        const auto* state = dynamic_cast<const BooleanType*>(value);
        if (!state) return InvokerResult::Error(arg, kNotAvailable);
        if (state->AsBool()) return InvokerResult::Text(arg, FirstOf(object.OnLabel(), object.OnName(), kOn));
        return InvokerResult::Text(arg, FirstOf(object.OffLabel(), object.OffName(), kOff));
    }
    case TEQ_read_security_level: return InvokerResult::SecurityLevel(object, arg, &defaults);
    case TEQ_read_all_security_levels: return InvokerResult::AllSecurityLevels(object, arg, &defaults);
    case BVReg_write_on_label:
    case BVReg_write_off_label: return InvokerResult::Error(arg, kNotSupported);
    default: return InvokeAnyRegisterMethod(object, methodId, argument);
    }
}

NUVType* TEQMethodInvoker::InvokeEnumMethod(const EnumObj& object, uint32_t methodId, NUVType* argument)
{
    if (methodId != ENReg_read_enumerations) return InvokeAnyRegisterMethod(object, methodId, argument);
    const EnumObj::OptionTable* options = object.Options();
    if (!options) return InvokerResult::Error(*argument, kNotAvailable);
    std::vector<ZMString> texts;
    texts.reserve(options->Entries());
    for (const auto& option : *options) texts.push_back(option.value);
    return InvokerResult::Texts(*argument, texts);
}

NUVType* TEQMethodInvoker::InvokeCalendarMethod(const CalendarObj& object, uint32_t methodId, NUVType* argument)
{
    const NUVType& arg = *argument;
    switch (methodId) {
    case CalReg_read_calendar_value:
        return InvokerResult::OrNull([&]() -> NUVType* { return object.GetCalendarValue(RegisteredBlobOf(arg)); });
    case CalReg_read_profile_value:
        return InvokerResult::OrNull([&]() -> NUVType* { return object.GetProfileValue(RegisteredBlobOf(arg)); });
    case CalReg_read_profile_labels:
        return InvokerResult::OrNull([&]() -> NUVType* { return object.GetProfileLabels(RegisteredBlobOf(arg)); });
    case CalReg_read_profile_names:
        return InvokerResult::OrNull([&]() -> NUVType* { return object.GetProfileNames(RegisteredBlobOf(arg)); });
    case CalReg_read_activity_depth: return InvokerResult::Unsigned(arg, object.ActivityDepth());
    case CalReg_write_calendar_value:
    case CalReg_write_profile_value:
    case CalReg_write_profile_labels: return InvokerResult::Error(arg, kNotSupported);
    default: return InvokeAnyRegisterMethod(object, methodId, argument);
    }
}

NUVType* TEQMethodInvoker::InvokeArrayRegisterMethod(const ArrayRegisterObj& object, uint32_t methodId,
                                                     NUVType* argument)
{
    switch (methodId) {
    case ArrayReg_read_depth: return InvokerResult::Unsigned(*argument, object.Depth());
    case ArrayReg_write_depth: return InvokerResult::Error(*argument, kNotSupported);
    case ArrayReg_read_rollover: return InvokerResult::Unsigned(*argument, object.Rollover());
    default: return InvokeAnyRegisterMethod(object, methodId, argument);
    }
}

NUVType* TEQMethodInvoker::InvokeLogRegisterMethod(const LogRegisterObj& object, uint32_t methodId,
                                                   NUVType* argument)
{
    switch (methodId) {
    case LogReg_read_position: return InvokerResult::Unsigned(*argument, object.Position());
    case LogReg_write_position: return InvokerResult::Error(*argument, kNotSupported);
    default: return InvokeAnyRegisterMethod(object, methodId, argument);
    }
}

NUVType* TEQMethodInvoker::InvokeEventLogRegisterMethod(const EventLogRegisterObj& object, uint32_t methodId,
                                                        NUVType* argument)
{
    switch (methodId) {
    case EventLogReg_read_alarms:
    case EventLogReg_write_alarms: return InvokerResult::Error(*argument, kNotSupported);
    case EventLogReg_read_alarm_count_rollover: return InvokerResult::Unsigned(*argument, object.AlarmRollover());
    default: return InvokeLogRegisterMethod(object, methodId, argument);
    }
}

NUVType* TEQMethodInvoker::InvokeAddressRegisterMethod(const AddressRegisterObj& object, uint32_t methodId,
                                                       NUVType* argument)
{
    if (methodId != ADReg_read_allowed_classes) return InvokeAnyRegisterMethod(object, methodId, argument);
    const AddressRegisterObj::ClassList* classes = object.AllowedClasses();
    if (!classes) return InvokerResult::Error(*argument, kNotAvailable);
    return InvokerResult::Unsigneds(*argument, *classes);
}

} // namespace XLTEQ
