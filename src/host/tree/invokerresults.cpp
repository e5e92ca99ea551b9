// The invoker's result builders.
#include "invokerresults.h"

#include "arraytype.h"
#include "exceptiontype.h"
#include "numerictypes.h"
#include "nuvstrucarray.h"
#include "nuvtypecontainer.h"
#include "pairtypes.h"
#include "stringarraytype.h"
#include "teqobj.h"
#include "voidtype.h"

#include <algorithm>
#include <cstring>

namespace XLTEQ {

namespace {

Char08Array* NewText(MemoryBlob* blob, const ZMString& text)
{
    // The text's own length, so bytes after an inner NUL are kept; the zeroed storage gives
    // the terminating zero.
    auto* chars = new (blob) Char08Array(blob, static_cast<uint32_t>(text.length() + 1));
    if (text.length()) std::memcpy(chars->Elements(), text.data(), text.length());
    return chars;
}

} // namespace

MemoryBlob* InvokerResult::BlobOf(const NUVType& argument)
{
    return argument.OwningBlob();
}

NUVType* InvokerResult::Error(const NUVType& argument, uint32_t code)
{
    MemoryBlob* blob = BlobOf(argument);
    return OrNull([&]() -> NUVType* {
        return new (blob) ExceptionType(blob, new (blob) UnsignedType(blob, code), new (blob) VoidType(blob));
    });
}

NUVType* InvokerResult::ErrorWithArgument(const NUVType& argument, uint32_t code, const ZMString& message)
{
    MemoryBlob* blob = BlobOf(argument);
    return OrNull([&]() -> NUVType* {
        if (message.length()) return new (blob) ExceptionType(blob, code, argument, message);
        return new (blob) ExceptionType(blob, code, argument);
    });
}

NUVType* InvokerResult::Unsigned(const NUVType& argument, uint32_t value)
{
    MemoryBlob* blob = BlobOf(argument);
    return new (blob, std::nothrow) UnsignedType(blob, value);
}

NUVType* InvokerResult::Boolean(const NUVType& argument, uint32_t raw)
{
    MemoryBlob* blob = BlobOf(argument);
    return new (blob, std::nothrow) BooleanType(blob, raw);
}

NUVType* InvokerResult::Text(const NUVType& argument, const ZMString& text)
{
    MemoryBlob* blob = BlobOf(argument);
    return OrNull([&]() -> NUVType* { return NewText(blob, text); });
}

NUVType* InvokerResult::Texts(const NUVType& argument, const std::vector<ZMString>& texts)
{
    MemoryBlob* blob = BlobOf(argument);
    return OrNull([&]() -> NUVType* {
        auto* strings = new (blob) StringArrayType(blob);
        for (const ZMString& text : texts) strings->Strings()->Append(NewText(blob, text));
        return strings;
    });
}

NUVType* InvokerResult::Unsigneds(const NUVType& argument, const std::vector<uint32_t>& values)
{
    MemoryBlob* blob = BlobOf(argument);
    return OrNull([&]() -> NUVType* {
        auto* array = new (blob) Uint32Array(blob, static_cast<uint32_t>(values.size()));
        std::copy(values.begin(), values.end(), array->Elements());
        return array;
    });
}

NUVType* InvokerResult::Pair(const NUVType& argument, double first, double second)
{
    MemoryBlob* blob = BlobOf(argument);
    return OrNull([&]() -> NUVType* {
        auto* array = new (blob) Float64Array(blob, 2);
        array->Elements()[0] = first;
        array->Elements()[1] = second;
        return array;
    });
}

NUVType* InvokerResult::SecurityLevel(const TEQObj& object, const NUVType& argument,
                                      const std::span<const uint32_t>* defaults)
{
    const auto* method = dynamic_cast<const UnsignedType*>(&argument);
    if (!method) return ErrorWithArgument(argument, kWrongArgument);
    const uint32_t methodId = method->GetRaw();
    if (object.SecurityLevels() || !defaults) return Unsigned(argument, object.GetSecurityLevel(methodId));
    if (std::find(defaults->begin(), defaults->end(), methodId) == defaults->end())
        return ErrorWithArgument(argument, kWrongArgument);
    return Unsigned(argument, 1);
}

NUVType* InvokerResult::AllSecurityLevels(const TEQObj& object, const NUVType& argument,
                                          const std::span<const uint32_t>* defaults)
{
    const TEQObj::SecurityLevelTable* table = object.SecurityLevels();
    if (!table && !defaults) return Error(argument, kNotAvailable);
    MemoryBlob* blob = BlobOf(argument);
    return OrNull([&]() -> NUVType* {
        auto* levels = new (blob) MethodSecurityArrayType(blob);
        const auto add = [&](uint32_t methodId, uint32_t level) {
            levels->Append(new (blob) MethodSecurityType(blob, new (blob) UnsignedType(blob, methodId),
                                                         new (blob) UnsignedType(blob, level)));
        };
        if (table) {
            for (const auto& entry : *table) add(entry.key, entry.value);
        } else {
            for (const uint32_t methodId : *defaults) add(methodId, 1);
        }
        return levels;
    });
}

} // namespace XLTEQ
