// The rows of the TEQ method invoker's table: one statement each (an object of the KV6240
// fixture tree or a hand-made one of treefixture.h, a method, an argument) with the result the
// invoker gives, the builders of their values, the wire form of a program of rows and the hex
// bytes of each result of a reply, for every test that runs the rows through a translator.
#pragma once

#include "treefixture.h"

#include "arraytype.h"
#include "exceptiontype.h"
#include "extendedhandletype.h"
#include "memoryblob.h"
#include "numerictypes.h"
#include "nuvdecoder.h"
#include "nuvprogram.h"
#include "nuvstrucarray.h"
#include "nuvtypecontainer.h"
#include "nuvwriter.h"
#include "pairtypes.h"
#include "statement.h"
#include "stringarraytype.h"
#include "voidtype.h"
#include "wirehex.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace invokerrows {

using namespace treefixture;

// Builds a value in the blob.
using Build = std::function<NUVType*(MemoryBlob*)>;

inline Char08Array* Chars(MemoryBlob* b, const std::string& text)
{
    auto* chars = new (b) Char08Array(b, static_cast<uint32_t>(text.size() + 1));
    std::copy(text.begin(), text.end(), chars->Elements());
    return chars;
}

inline Build Void() { return [](MemoryBlob* b) -> NUVType* { return new (b) VoidType(b); }; }
inline Build U(uint32_t v) { return [v](MemoryBlob* b) -> NUVType* { return new (b) UnsignedType(b, v); }; }
inline Build F64(double v) { return [v](MemoryBlob* b) -> NUVType* { return new (b) Float64Type(b, v); }; }
inline Build Bool(bool v) { return [v](MemoryBlob* b) -> NUVType* { return new (b) BooleanType(b, v ? 1 : 0); }; }
inline Build Txt(std::string text)
{
    return [text](MemoryBlob* b) -> NUVType* { return Chars(b, text); };
}
// An error result with a VoidType value and an empty message.
inline Build Err(uint32_t code)
{
    return [code](MemoryBlob* b) -> NUVType* {
        return new (b) ExceptionType(b, new (b) UnsignedType(b, code), new (b) VoidType(b));
    };
}
// An error result that carries the argument (and a message when one is given).
inline Build ErrWith(uint32_t code, Build value, std::string message = "")
{
    return [=](MemoryBlob* b) -> NUVType* {
        if (message.empty()) return new (b) ExceptionType(b, code, *value(b));
        return new (b) ExceptionType(b, code, *value(b), ZMString(message.c_str()));
    };
}
inline Build Reals(std::vector<double> values)
{
    return [values](MemoryBlob* b) -> NUVType* {
        auto* array = new (b) Float64Array(b, static_cast<uint32_t>(values.size()));
        std::copy(values.begin(), values.end(), array->Elements());
        return array;
    };
}
inline Build Uints(std::vector<uint32_t> values)
{
    return [values](MemoryBlob* b) -> NUVType* {
        auto* array = new (b) Uint32Array(b, static_cast<uint32_t>(values.size()));
        std::copy(values.begin(), values.end(), array->Elements());
        return array;
    };
}
inline Build Texts(std::vector<std::string> texts)
{
    return [texts](MemoryBlob* b) -> NUVType* {
        auto* strings = new (b) StringArrayType(b);
        for (const std::string& text : texts) strings->Strings()->Append(Chars(b, text));
        return strings;
    };
}
inline Build UintLists(std::vector<std::vector<uint32_t>> lists)
{
    return [lists](MemoryBlob* b) -> NUVType* {
        auto* arrays = new (b) UnsignedArrayArrayType(b);
        for (const auto& list : lists) arrays->Arrays()->Append(Uints(list)(b));
        return arrays;
    };
}
// {method, level} entries.
inline Build Levels(std::vector<std::pair<uint32_t, uint32_t>> entries)
{
    return [entries](MemoryBlob* b) -> NUVType* {
        auto* levels = new (b) MethodSecurityArrayType(b);
        for (const auto& [method, level] : entries)
            levels->Append(new (b) MethodSecurityType(b, new (b) UnsignedType(b, method), new (b) UnsignedType(b, level)));
        return levels;
    };
}
// {handle, node} entries; an empty node gives the handle alone.
inline Build Handles(std::vector<std::pair<uint32_t, std::string>> entries)
{
    return [entries](MemoryBlob* b) -> NUVType* {
        auto* handles = new (b) ExtendedHandleArrayType(b);
        for (const auto& [handle, node] : entries) {
            handles->Append(node.empty() ? new (b) ExtendedHandleType(b, new (b) UnsignedType(b, handle), nullptr)
                                         : new (b) ExtendedHandleType(b, handle, ZMString(node.c_str())));
        }
        return handles;
    };
}

struct Row {
    const char* name;
    uint32_t handle;
    uint32_t method;
    Build argument;
    Build expected;
};

// Classes of the fixture (the class table's ids).
inline constexpr uint32_t kTEQ = 1;
inline constexpr uint32_t kRegisterClass = 20;
inline constexpr uint32_t kMinimumModule = 511;

inline const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        // Every object (the tree's root, a TEQ object).
        {"RootClass", 0x1, 1, Void(), U(kTEQ)},
        {"RootName", 0x1, 2, Void(), Txt("KV6240")},
        {"RootLabel", 0x1, 3, Void(), Txt("KV6240 power meter")},
        {"RootWriteLabelCarriesTheArgument", 0x1, 128, Txt("New"), ErrWith(4, Txt("New"))},
        {"RootLevelWithoutTableIsZero", 0x1, 129, U(22), U(0)},
        {"RootAllLevelsWithoutTableNotAvailable", 0x1, 130, Void(), Err(5)},
        {"RootParent", 0x1, 131, Void(), U(0)},
        {"RootOwnersRefused", 0x1, 132, Void(), Err(4)},
        {"RootIsaItself", 0x1, 133, U(kTEQ), Bool(true)},
        {"RootIsaNotARegister", 0x1, 133, U(kRegisterClass), Bool(false)},
        {"RootSanityRefused", 0x1, 134, Void(), Err(4)},
        {"RootUnknownMethod", 0x1, 9999, Void(), Err(6)},
        {"AbsentHandle", 0x1A2B, 1, Void(), ErrWith(9, Void(), "Invalid object 1a2b")},
        {"AbsentHandleCarriesTheArgument", 0xABCDEF01, 21, U(3), ErrWith(9, U(3), "Invalid object abcdef01")},

        // Registers.
        {"RegisterValue", 0x3001, 21, Void(), F64(230.125)},
        {"RegisterLabel", 0x3001, 3, Void(), Txt("Voltage phase A")},
        {"RegisterParent", 0x3001, 131, Void(), U(0x1)},
        {"RegisterIsaRegister", 0x3001, 133, U(kRegisterClass), Bool(true)},
        {"RegisterIsaWithTextArgument", 0x3001, 133, Txt("Numeric"), ErrWith(3, Txt("Numeric"))},
        {"RegisterReadTimeRefused", 0x3001, 20, Void(), Err(4)},
        {"RegisterWriteValueRefused", 0x3001, 22, F64(1.5), Err(4)},
        {"RegisterWriteTimeRefused", 0x3001, 300, Void(), Err(4)},
        {"RegisterDefaultLevelOfListedMethod", 0x3001, 129, U(22), U(1)},
        {"RegisterDefaultLevelOfUnlistedMethod", 0x3001, 129, U(21), ErrWith(3, U(21))},
        {"RegisterLevelWithTextArgument", 0x3001, 129, Txt("22"), ErrWith(3, Txt("22"))},
        {"RegisterDefaultLevels", 0x3001, 130, Void(), Levels({{128, 1}, {22, 1}})},
        {"RegisterDatabaseMethodRefused", 0x3001, 588, Void(), Err(4)},
        {"RegisterFormulaMethodRefused", 0x3001, 622, Void(), Err(4)},
        {"RegisterWithoutValueText", 0x4001, 21, Void(), Err(5)},
        {"OwnTableLevel", 0x4001, 129, U(21), U(5)},
        {"OwnTableLevelOfMethodWithoutEntry", 0x4001, 129, U(128), U(0)},
        {"OwnTableLevels", 0x4001, 130, Void(), Levels({{21, 5}, {22, 5}})},
        {"HandMadeOwnTableInItsOrder", kOwnSecurity, 130, Void(), Levels({{21, 7}, {22, 5}})},
        {"HandMadeOwnTableLevel", kOwnSecurity, 129, U(22), U(5)},
        {"HandMadeValue", kOwnSecurity, 21, Void(), U(12)},
        {"ValueTextThatDoesNotParse", kUnparsedValue, 21, Void(), ErrWith(3, Void(), "Unknown error")},

        // Bounded registers.
        {"Bounds", 0x4005, 540, Void(), Reals({1.0, 3600.0})},
        {"BoundedValue", 0x4005, 21, Void(), U(900)},
        {"WriteBoundsRefused", 0x4005, 541, Reals({0, 1}), Err(4)},
        {"OneBoundIsNoBounds", kOneBound, 540, Void(), Err(5)},
        {"BoundedFallsBackToRegisters", 0x4005, 130, Void(), Levels({{128, 1}, {22, 1}})},

        // Boolean registers.
        {"OnName", 0x4022, 28, Void(), Txt("Closed")},
        {"OffName", 0x4022, 29, Void(), Txt("Open")},
        {"OnLabel", 0x4022, 30, Void(), Txt("CLOSED ")},
        {"OffLabelFallsBackToOffName", 0x4022, 31, Void(), Txt("Open")},
        {"CurrentStateTrue", 0x4022, 32, Void(), Txt("CLOSED ")},
        {"BareOnName", kBareBool, 28, Void(), Txt("On")},
        {"BareOffName", kBareBool, 29, Void(), Txt("Off")},
        {"BareOnLabel", kBareBool, 30, Void(), Txt("On")},
        {"BareOffLabel", kBareBool, 31, Void(), Txt("Off")},
        {"BareCurrentStateWithoutValue", kBareBool, 32, Void(), Err(5)},
        {"BareValue", kBareBool, 21, Void(), Err(5)},
        {"BareDefaultLevels", kBareBool, 130, Void(), Levels({{128, 1}, {500, 1}, {501, 1}, {22, 1}})},
        {"BareDefaultLevelOfWriteOnLabel", kBareBool, 129, U(500), U(1)},
        {"BareDefaultLevelOfUnlistedMethod", kBareBool, 129, U(21), ErrWith(3, U(21))},
        {"BareWriteOnLabelRefused", kBareBool, 500, Txt("x"), Err(4)},
        {"BareWriteOffLabelRefused", kBareBool, 501, Txt("x"), Err(4)},
        {"EmptyTableLevelIsZero", kEmptySecurity, 129, U(500), U(0)},
        {"EmptyTableHasNoLevels", kEmptySecurity, 130, Void(), Levels({})},
        {"CurrentStateLabelFallsBackToOnName", kEmptySecurity, 32, Void(), Txt("Closed")},
        {"OffLabelOwn", kEmptySecurity, 31, Void(), Txt("OPEN")},
        {"CurrentStateOfUnparsedValue", kUnparsedBool, 32, Void(), Err(5)},
        {"CurrentStateOfNumber", kNumberBool, 32, Void(), Err(5)},
        {"BoolFallsBackToObjects", kBareBool, 2, Void(), Txt("Bare bool")},

        // Enumerated, calendar, array, log, event-log and address registers.
        {"Enumerations", 0x4006, 520, Void(), Texts({"Free Run", "Hour", "Day"})},
        {"EnumValue", 0x4006, 21, Void(), U(1)},
        {"ActivityDepth", 0x4019, 608, Void(), U(24)},
        {"ProfileLabels", 0x4019, 605, Void(), Texts({"Off-peak rate", "Peak rate"})},
        {"ProfileNames", 0x4019, 607, Void(), Texts({"Off-peak", "Peak"})},
        {"CalendarWriteRefused", 0x4019, 602, Void(), Err(4)},
        {"ProfileWriteRefused", 0x4019, 604, Void(), Err(4)},
        {"ProfileLabelsWriteRefused", 0x4019, 606, Void(), Err(4)},
        {"ArrayDepth", 0x400e, 35, Void(), U(3)},
        {"ArrayRollover", 0x400e, 37, Void(), U(0)},
        {"ArrayWriteDepthRefused", 0x400e, 36, U(4), Err(4)},
        {"LogPosition", 0x4013, 40, Void(), U(5)},
        {"LogWritePositionRefused", 0x4013, 41, U(1), Err(4)},
        {"LogDoesNotAnswerArrayDepth", 0x4013, 35, Void(), Err(6)},
        {"EventLogRollover", 0x401c, 560, Void(), U(0)},
        {"EventLogPositionThroughLogs", 0x401c, 40, Void(), U(3)},
        {"EventLogReadAlarmsRefused", 0x401c, 45, Void(), Err(4)},
        {"EventLogWriteAlarmsRefused", 0x401c, 46, Void(), Err(4)},
        {"AllowedClasses", 0x4012, 627, Void(), Uints({0, 1, 2, 23, 26})},

        // Modules.
        {"ModuleSetupCounter", 0x7001, 80, Void(), U(3)},
        {"ModuleUpdateCounter", 0x7001, 81, Void(), U(0)},
        {"ModuleOwnLevels", 0x7001, 130, Void(), Levels({{1020, 3}, {128, 2}})},
        {"ModuleOwnTableLevelOfUnlistedMethod", 0x7001, 129, U(1001), U(0)},
        {"ModuleInputHandles", 0x7001, 1000, Void(), Handles({{0x3001, ""}})},
        {"ModuleInputClasses", 0x7001, 1002, Void(), UintLists({{23, 26}, {21}})},
        {"ModuleOutputHandles", 0x7001, 1003, Void(), Uints({0x4003, 0x4004, 0x41f9})},
        {"ModuleSetupHandles", 0x7001, 1004, Void(), Uints({0x4005, 0x4006})},
        {"ModuleUpdatePeriod", 0x7001, 1005, Void(), Txt("1 s")},
        {"ModuleInputNames", 0x7001, 1007, Void(), Texts({"Source", "Enable"})},
        {"ModuleState", 0x7001, 1030, Void(), Bool(true)},
        {"ModuleSecurityRefused", 0x7001, 1006, Void(), Err(4)},
        {"ModuleWriteInputsRefused", 0x7001, 1001, Void(), Err(4)},
        {"ModuleWriteStateRefused", 0x7001, 1031, Bool(false), Err(4)},
        {"ModuleRearmRefused", 0x7001, 1032, Void(), Err(4)},
        {"ModuleFallsBackToObjects", 0x7001, 3, Void(), Txt("Minimum module 1")},
        {"LinkedModuleInputs", kLinkedModule, 1000, Void(), Handles({{0x3003, "plant.KV6240_B"}, {0, ""}, {0x3001, ""}})},
        {"LinkedModuleWithoutOutputs", kLinkedModule, 1003, Void(), Err(5)},
        {"LinkedModuleWithoutSetups", kLinkedModule, 1004, Void(), Err(5)},
        {"LinkedModuleWithoutUpdatePeriod", kLinkedModule, 1005, Void(), Err(5)},
        {"LinkedModuleWithoutInputNames", kLinkedModule, 1007, Void(), Err(5)},
        {"LinkedModuleWithoutInputClasses", kLinkedModule, 1002, Void(), Err(5)},
        {"LinkedModuleState", kLinkedModule, 1030, Void(), Bool(false)},
        {"LinkedModuleDefaultLevels", kLinkedModule, 130, Void(), Levels({{128, 1}, {1001, 1}})},
        {"LinkedModuleDefaultLevel", kLinkedModule, 129, U(1001), U(1)},

        // Managers.
        {"ManagerAggregateSetupCounter", 0x6001, 100, Void(), U(2)},
        {"ManagerManagedClass", 0x6001, 1502, Void(), U(kMinimumModule)},
        {"ManagerCollectiveState", 0x6001, 1505, Void(), Bool(true)},
        {"ManagerCapacityIsABoolean", 0x6001, 1506, Void(), Bool(true)},
        {"ManagerAggregateUpdateCounterRefused", 0x6001, 101, Void(), Err(4)},
        {"ManagerCreateRefused", 0x6001, 1500, Void(), Err(4)},
        {"ManagerDestroyRefused", 0x6001, 1501, U(0x7001), Err(4)},
        {"ManagerAggregateWritesRefused", 0x6001, 1504, U(1), Err(4)},
        {"ManagerDefaultLevels", 0x6001, 130, Void(), Levels({{128, 1}, {1501, 1}, {1500, 1}})},
        {"ManagerDefaultLevel", 0x6001, 129, U(1500), U(1)},
        {"ManagerDefaultLevelOfModuleMethod", 0x6001, 129, U(1001), ErrWith(3, U(1001))},
        {"ManagerModuleCounterThroughModules", 0x6001, 80, Void(), U(0)},
        {"ManagerOutputsThroughModules", 0x6001, 1003, Void(), Uints({0x7001})},
        {"ManagerModuleSecurityThroughModules", 0x6001, 1006, Void(), Err(4)},
        {"ManagerUnknownMethodThroughEverySlot", 0x6001, 9999, Void(), Err(6)},
    };
    return rows;
}

// The rows of the given names, in that order; a name without a row is left out (callers
// compare the counts).
inline std::vector<Row> RowsNamed(const std::vector<std::string>& names)
{
    std::vector<Row> rows;
    for (const std::string& name : names) {
        const auto found = std::find_if(Rows().begin(), Rows().end(), [&](const Row& r) { return name == r.name; });
        if (found != Rows().end()) rows.push_back(*found);
    }
    return rows;
}

inline std::vector<uint8_t> Encode(const NUVType& value)
{
    NuvWriter writer;
    value.Encode(writer);
    return writer.Bytes();
}

// The wire form of a program of the rows' statements.
inline std::vector<uint8_t> ProgramOf(const std::vector<Row>& rows)
{
    RegisteredMemoryBlob blob(8192);
    auto* program = new (&blob) Program(&blob);
    for (const Row& row : rows)
        program->Append(new (&blob) Statement(&blob, row.handle,
                                              new (&blob) MethodInvocation(&blob, row.method, row.argument(&blob))));
    return Encode(*program);
}

// The hex bytes of the row's expected result.
inline std::string Expected(const Row& row)
{
    RegisteredMemoryBlob blob(1024);
    return ToHex(Encode(*row.expected(&blob)));
}

// The hex bytes of each value of a reply's result bytes, decoded with the codec and written
// again; a single "not a value list" when they do not decode to a list.
inline std::vector<std::string> ResultHexes(std::span<const uint8_t> bytes)
{
    MemoryBlob* slot = nullptr;
    NUVType* decoded = NuvBinaryDecode(bytes.data(), static_cast<uint32_t>(bytes.size()), &slot);
    const std::unique_ptr<MemoryBlob> blob(slot);
    const auto* values = dynamic_cast<const NUVTypeContainer*>(decoded);
    if (!values) return {"not a value list"};
    std::vector<std::string> results;
    for (int32_t i = 0; i < values->Count(); ++i) results.push_back(ToHex(Encode(*values->At(static_cast<uint32_t>(i)))));
    return results;
}

} // namespace invokerrows
