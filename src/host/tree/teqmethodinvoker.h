// XLTEQ::TEQMethodInvoker: answers a method of a NUV statement from the object of a device's
// tree. InvokeMethod finds the object under the tree's shared lock and calls the slot of the
// object's class; each slot answers the methods its class offers from the object's own fields
// and hands every other method to the slot of the class above it (through the virtual slot,
// so an override in a subclass is honoured there too).
//
// Every result is built in the argument's blob. What a tree cannot answer becomes an error
// result (ExceptionType) instead of an exception:
//   3  the argument has the wrong type, or a security level is asked for a method without one
//      (value: the argument); also "Unknown error" when a slot gives no result at all;
//   4  the method would change the device or is not offered (value: VoidType, the argument
//      for TEQ_write_label);
//   5  the object has no such data (value: VoidType);
//   6  no class on the way answers the method number (value: VoidType);
//   9  no object with the handle: "Invalid object " and the handle in lowercase hexadecimal
//      (value: the argument).
// What the tree's value parsers throw, and NUVType::InvalidType, pass through.
//
// The tree translators derive from it, so a translator may replace the answers of one class.
#pragma once

#include "refbase.h"

#include <cstdint>

class NUVType;
class TEQObj;
class ModuleObj;
class ManagerObj;
class RegisterObj;
class CalendarObj;
class ArrayRegisterObj;
class LogRegisterObj;
class EventLogRegisterObj;
class BoundedObj;
class EnumObj;
class AddressRegisterObj;
class BoolObj;
class TranslationTree;
class TranslationTreeReader;

namespace XLTEQ {

class TEQMethodInvoker {
public:
    TEQMethodInvoker() = default;
    virtual ~TEQMethodInvoker() = default;
    TEQMethodInvoker(const TEQMethodInvoker&) = delete;
    TEQMethodInvoker& operator=(const TEQMethodInvoker&) = delete;

    // The result of methodId on the object with handle in tree, built in argument's blob;
    // never null (std::bad_alloc when the blob cannot give even the error result). The tree's
    // lock is held shared for the whole call, and the caller's reference keeps the tree alive
    // meanwhile: the call itself changes no count, so threads sharing a tree touch no common
    // word but the lock's. A null tree or argument throws the null-pointer ZMXmsg.
    NUVType* InvokeMethod(uint32_t handle, const IRefPtr<TranslationTree>& tree, uint32_t methodId,
                          NUVType* argument);
    // The same over a tree whose lock the reader already holds (a program's statements, all
    // answered under one hold): the call takes no hold of its own.
    NUVType* InvokeMethod(uint32_t handle, const TranslationTreeReader& held, uint32_t methodId, NUVType* argument);

    // The slots, one per object class; each returns null only when the blob gives no memory.
    virtual NUVType* InvokeObjectMethod(const TEQObj& object, uint32_t methodId, NUVType* argument);
    virtual NUVType* InvokeAnyRegisterMethod(const RegisterObj& object, uint32_t methodId, NUVType* argument);
    virtual NUVType* InvokeBoundedMethod(const BoundedObj& object, uint32_t methodId, NUVType* argument);
    virtual NUVType* InvokeBoolMethod(const BoolObj& object, uint32_t methodId, NUVType* argument);
    virtual NUVType* InvokeEnumMethod(const EnumObj& object, uint32_t methodId, NUVType* argument);
    virtual NUVType* InvokeCalendarMethod(const CalendarObj& object, uint32_t methodId, NUVType* argument);
    virtual NUVType* InvokeArrayRegisterMethod(const ArrayRegisterObj& object, uint32_t methodId,
                                               NUVType* argument);
    virtual NUVType* InvokeLogRegisterMethod(const LogRegisterObj& object, uint32_t methodId,
                                             NUVType* argument);
    virtual NUVType* InvokeEventLogRegisterMethod(const EventLogRegisterObj& object, uint32_t methodId,
                                                  NUVType* argument);
    virtual NUVType* InvokeAddressRegisterMethod(const AddressRegisterObj& object, uint32_t methodId,
                                                 NUVType* argument);
    virtual NUVType* InvokeRegisterMethod(const RegisterObj& object, uint32_t methodId, NUVType* argument);
    virtual NUVType* InvokeModuleMethod(const ModuleObj& object, uint32_t methodId, NUVType* argument);
    virtual NUVType* InvokeManagerMethod(const ManagerObj& object, uint32_t methodId, NUVType* argument);
};

} // namespace XLTEQ
