// The invoker's slots of modules and managers: counters, state, the handle lists that link a
// module to its inputs, outputs and setup registers, and the manager's own fields.
#include "teqmethodinvoker.h"

#include "arraytype.h"
#include "extendedhandletype.h"
#include "invokerresults.h"
#include "managerobj.h"
#include "moduleobj.h"
#include "numerictypes.h"
#include "nuvstrucarray.h"
#include "nuvtypecontainer.h"
#include "stringarraytype.h"
#include "teqmethodids.h"

#include <algorithm>
#include <array>
#include <span>

namespace XLTEQ {

namespace {

constexpr std::array<uint32_t, 2> kModuleSecurityDefaults{TEQ_write_label, Module_write_input_handles};
constexpr std::array<uint32_t, 3> kManagerSecurityDefaults{TEQ_write_label, Manager_destroy_module,
                                                           Manager_create_module};

// One element per input in list order: the handle with its node's name, or the handle alone
// for an input of the own node (an unlinked input is handle 0 there).
NUVType* InputHandles(const ModuleObj::InputList& inputs, const NUVType& argument)
{
    MemoryBlob* blob = InvokerResult::BlobOf(argument);
    return InvokerResult::OrNull([&]() -> NUVType* {
        auto* handles = new (blob) ExtendedHandleArrayType(blob);
        for (const CompleteObjectHandle& input : inputs) {
            NUVType* element =
                input.Node().length()
                    ? new (blob) ExtendedHandleType(blob, input.Handle(), input.Node())
                    : new (blob) ExtendedHandleType(blob, new (blob) UnsignedType(blob, input.Handle()), nullptr);
            handles->Append(element);
        }
        return handles;
    });
}

// One Uint32Array of allowed class ids per input group, read by the entry's long or short form.
NUVType* InputClasses(const InputClassesList& groups, const NUVType& argument)
{
    MemoryBlob* blob = InvokerResult::BlobOf(argument);
    return InvokerResult::OrNull([&]() -> NUVType* {
        auto* arrays = new (blob) UnsignedArrayArrayType(blob);
        for (const InputClassesList::Values& group : groups) {
            const InputClassEntry entry = InputClassesList::ReadEntry(group);
            auto* classes = new (blob) Uint32Array(blob, static_cast<uint32_t>(entry.classes.size()));
            std::copy(entry.classes.begin(), entry.classes.end(), classes->Elements());
            arrays->Arrays()->Append(classes);
        }
        return arrays;
    });
}

} // namespace

NUVType* TEQMethodInvoker::InvokeModuleMethod(const ModuleObj& object, uint32_t methodId, NUVType* argument)
{
    static constexpr std::span<const uint32_t> defaults(kModuleSecurityDefaults);
    const NUVType& arg = *argument;
    switch (methodId) {
    case Module_read_setup_counter: return InvokerResult::Unsigned(arg, object.SetupCounter());
    case Module_read_update_counter: return InvokerResult::Unsigned(arg, object.UpdateCounter());
    case TEQ_read_security_level: return InvokerResult::SecurityLevel(object, arg, &defaults);
    case TEQ_read_all_security_levels: return InvokerResult::AllSecurityLevels(object, arg, &defaults);
    case Module_read_input_handles:
        if (!object.Inputs()) return InvokerResult::Error(arg, kNotAvailable);
        return InputHandles(*object.Inputs(), arg);
    case Module_read_input_classes:
        if (!object.InputClasses()) return InvokerResult::Error(arg, kNotAvailable);
        return InputClasses(*object.InputClasses(), arg);
    case Module_read_output_handles:
        if (!object.Outputs()) return InvokerResult::Error(arg, kNotAvailable);
        return InvokerResult::Unsigneds(arg, *object.Outputs());
    case Module_read_setup_handles:
        if (!object.Setups()) return InvokerResult::Error(arg, kNotAvailable);
        return InvokerResult::Unsigneds(arg, *object.Setups());
    case Module_read_update_period:
        if (!object.UpdatePeriod()) return InvokerResult::Error(arg, kNotAvailable);
        return InvokerResult::Text(arg, *object.UpdatePeriod());
    case Module_read_input_names:
        if (!object.InputNames()) return InvokerResult::Error(arg, kNotAvailable);
        return InvokerResult::Texts(arg, *object.InputNames());
    case Module_read_state: return InvokerResult::Boolean(arg, static_cast<uint32_t>(object.State()));
    case Module_write_input_handles:
    case Module_read_module_security:
    case Module_write_setup_counter:
    case Module_write_update_counter:
    case Module_write_update_period:
    case Module_write_state:
    case RecorderModule_write_rearm: return InvokerResult::Error(arg, kNotSupported);
    default: return InvokeObjectMethod(object, methodId, argument);
    }
}

NUVType* TEQMethodInvoker::InvokeManagerMethod(const ManagerObj& object, uint32_t methodId, NUVType* argument)
{
    static constexpr std::span<const uint32_t> defaults(kManagerSecurityDefaults);
    const NUVType& arg = *argument;
    switch (methodId) {
    case Manager_read_aggregate_setup_counter: return InvokerResult::Unsigned(arg, object.AggregateSetupCounter());
    case Manager_read_managed_class: return InvokerResult::Unsigned(arg, object.ManagedClass());
    case Manager_read_collective_state:
        return InvokerResult::Boolean(arg, static_cast<uint32_t>(object.CollectiveState()));
    // The capacity answers as a boolean, as the device's own method does.
    case Manager_read_capacity: return InvokerResult::Boolean(arg, object.Capacity());
    case Manager_read_aggregate_update_counter:
    case Manager_create_module:
    case Manager_destroy_module:
    case Manager_write_aggregate_setup_counter:
    case Manager_write_aggregate_update_counter: return InvokerResult::Error(arg, kNotSupported);
    case TEQ_read_security_level: return InvokerResult::SecurityLevel(object, arg, &defaults);
    case TEQ_read_all_security_levels: return InvokerResult::AllSecurityLevels(object, arg, &defaults);
    default: return InvokeModuleMethod(object, methodId, argument);
    }
}

} // namespace XLTEQ
