// The invoker's slots of every object, every register and the plain register: class, names,
// parent, security levels, the register's value, and the register methods a tree refuses.
#include "teqmethodinvoker.h"

#include "invokerresults.h"
#include "memoryblob.h"
#include "numerictypes.h"
#include "registerobj.h"
#include "teqclassparents.h"
#include "teqmethodids.h"
#include "teqobj.h"

#include <array>
#include <span>

namespace XLTEQ {

namespace {
constexpr std::array<uint32_t, 2> kRegisterSecurityDefaults{TEQ_write_label, Register_write_value};
} // namespace

NUVType* TEQMethodInvoker::InvokeObjectMethod(const TEQObj& object, uint32_t methodId, NUVType* argument)
{
    const NUVType& arg = *argument;
    switch (methodId) {
    case TEQ_read_class: return InvokerResult::Unsigned(arg, object.ClassId());
    case TEQ_read_name: return InvokerResult::Text(arg, object.Name());
    case TEQ_read_label: return InvokerResult::Text(arg, object.GetLabelOrName());
    case TEQ_write_label: return InvokerResult::ErrorWithArgument(arg, kNotSupported);
    case TEQ_read_security_level: return InvokerResult::SecurityLevel(object, arg, nullptr);
    case TEQ_read_all_security_levels: return InvokerResult::AllSecurityLevels(object, arg, nullptr);
    case TEQ_read_parent_handle: return InvokerResult::Unsigned(arg, object.ParentHandle());
    case TEQ_read_owners:
    case TEQ_check_sanity: return InvokerResult::Error(arg, kNotSupported);
    case TEQ_isa: {
        const auto* ancestor = dynamic_cast<const UnsignedType*>(argument);
        if (!ancestor) return InvokerResult::ErrorWithArgument(arg, kWrongArgument);
        return InvokerResult::Boolean(arg, TeqIsa(object.ClassId(), ancestor->GetRaw()) ? 1u : 0u);
    }
    default: return InvokerResult::Error(arg, kMethodNotAnswered);
    }
}

NUVType* TEQMethodInvoker::InvokeAnyRegisterMethod(const RegisterObj& object, uint32_t methodId, NUVType* argument)
{
    const NUVType& arg = *argument;
    static constexpr std::span<const uint32_t> defaults(kRegisterSecurityDefaults);
    switch (methodId) {
    case Register_read_time:
    case Register_write_value:
    case Register_write_time: return InvokerResult::Error(arg, kNotSupported);
    case Register_read_value: {
        // A blob of another kind cannot hold a parsed value: GetValue refuses it as null.
        auto* blob = dynamic_cast<RegisteredMemoryBlob*>(InvokerResult::BlobOf(arg));
        return InvokerResult::OrNull([&] { return object.GetValue(blob); });
    }
    case TEQ_read_security_level: return InvokerResult::SecurityLevel(object, arg, &defaults);
    case TEQ_read_all_security_levels: return InvokerResult::AllSecurityLevels(object, arg, &defaults);
    default: return InvokeObjectMethod(object, methodId, argument);
    }
}

NUVType* TEQMethodInvoker::InvokeRegisterMethod(const RegisterObj& object, uint32_t methodId, NUVType* argument)
{
    // The log-view, database and formula methods work on the device alone.
    const bool deviceOnly = (methodId >= LogView_read_updates && methodId <= DBReg_fetch_updates) ||
                            (methodId >= FormReg_read_formula_value && methodId <= FormReg_write_reset_powerup_value);
    if (deviceOnly) return InvokerResult::Error(*argument, kNotSupported);
    return InvokeAnyRegisterMethod(object, methodId, argument);
}

} // namespace XLTEQ
