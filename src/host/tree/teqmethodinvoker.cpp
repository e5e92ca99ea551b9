// XLTEQ::TEQMethodInvoker::InvokeMethod: the object's look-up under the tree's shared lock and
// the dispatch to the slot of the object's class.
#include "teqmethodinvoker.h"

#include "addressregisterobj.h"
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "calendarobj.h"
#include "enumobj.h"
#include "invokerresults.h"
#include "managerobj.h"
#include "moduleobj.h"
#include "nuvtype.h"
#include "registerobj.h"
#include "teqobjvisitor.h"
#include "translationtree.h"
#include "translationtreereader.h"
#include "zmxmsg.h"

#include <charconv>

namespace XLTEQ {

namespace {

// Every class of the model names its own Visit, so the most-derived class picks the slot:
// managers before modules, event logs before logs before arrays, and so on, as the class
// hierarchy orders them.
class SlotDispatch final : public TEQObjVisitor {
public:
    SlotDispatch(TEQMethodInvoker& invoker, uint32_t methodId, NUVType* argument)
        : mInvoker(invoker), mMethodId(methodId), mArgument(argument)
    {
    }

    NUVType* Result() const { return mResult; }

    void Visit(const TEQObj& o) override { mResult = mInvoker.InvokeObjectMethod(o, mMethodId, mArgument); }
    void Visit(const ModuleObj& o) override { mResult = mInvoker.InvokeModuleMethod(o, mMethodId, mArgument); }
    void Visit(const ManagerObj& o) override { mResult = mInvoker.InvokeManagerMethod(o, mMethodId, mArgument); }
    void Visit(const RegisterObj& o) override { mResult = mInvoker.InvokeRegisterMethod(o, mMethodId, mArgument); }
    void Visit(const CalendarObj& o) override { mResult = mInvoker.InvokeCalendarMethod(o, mMethodId, mArgument); }
    void Visit(const ArrayRegisterObj& o) override
    {
        mResult = mInvoker.InvokeArrayRegisterMethod(o, mMethodId, mArgument);
    }
    void Visit(const LogRegisterObj& o) override
    {
        mResult = mInvoker.InvokeLogRegisterMethod(o, mMethodId, mArgument);
    }
    void Visit(const EventLogRegisterObj& o) override
    {
        mResult = mInvoker.InvokeEventLogRegisterMethod(o, mMethodId, mArgument);
    }
    void Visit(const BoundedObj& o) override { mResult = mInvoker.InvokeBoundedMethod(o, mMethodId, mArgument); }
    void Visit(const EnumObj& o) override { mResult = mInvoker.InvokeEnumMethod(o, mMethodId, mArgument); }
    void Visit(const AddressRegisterObj& o) override
    {
        mResult = mInvoker.InvokeAddressRegisterMethod(o, mMethodId, mArgument);
    }
    void Visit(const BoolObj& o) override { mResult = mInvoker.InvokeBoolMethod(o, mMethodId, mArgument); }

private:
    TEQMethodInvoker& mInvoker;
    uint32_t mMethodId;
    NUVType* mArgument;
    NUVType* mResult = nullptr;
};

ZMString InvalidObjectText(uint32_t handle)
{
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, handle, 16).ptr;
    ZMString text("Invalid object ");
    text.Append(digits, static_cast<size_t>(end - digits));
    return text;
}

NUVType* NeverNull(NUVType* result)
{
    if (!result) throw std::bad_alloc();
    return result;
}

// The object's look-up through the base's reads (no hold of their own: the caller holds the
// tree's lock) and the slot of its class.
NUVType* Dispatch(TEQMethodInvoker& invoker, uint32_t handle, const TreeReader& reader, uint32_t methodId,
                  NUVType* argument)
{
    TEQObj* object = nullptr;
    if (!reader.TreeReader::Lookup(handle, object) || !object)
        return NeverNull(InvokerResult::ErrorWithArgument(*argument, kInvalidObject, InvalidObjectText(handle)));
    SlotDispatch dispatch(invoker, methodId, argument);
    object->Accept(dispatch);
    if (NUVType* result = dispatch.Result()) return result;
    return NeverNull(InvokerResult::ErrorWithArgument(*argument, kWrongArgument, ZMString("Unknown error")));
}

} // namespace

NUVType* TEQMethodInvoker::InvokeMethod(uint32_t handle, const IRefPtr<TranslationTree>& tree, uint32_t methodId,
                                        NUVType* argument)
{
    NonNull(argument);
    const TranslationTree& shared = *NonNull(tree.get());
    // One shared hold for the call; the look-up is the base's, which takes none of its own.
    const ReaderWriterLock::SharedGuard hold(&shared.Lock());
    return Dispatch(*this, handle, shared, methodId, argument);
}

NUVType* TEQMethodInvoker::InvokeMethod(uint32_t handle, const TranslationTreeReader& held, uint32_t methodId,
                                        NUVType* argument)
{
    NonNull(argument);
    return Dispatch(*this, handle, held, methodId, argument);
}

} // namespace XLTEQ
