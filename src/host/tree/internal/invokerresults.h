// The results the method invoker builds: error results with their codes, scalars, texts, lists
// and the security-level answers. Each builds in the blob of the statement's argument and
// gives null when the blob has no memory for it (std::bad_alloc is taken here, so the slots
// can hand null on as their contract says).
#pragma once

#include "zmstring.h"

#include <cstdint>
#include <new>
#include <span>
#include <vector>

class MemoryBlob;
class NUVType;
class TEQObj;

namespace XLTEQ {

// The error codes of the invoker's results.
enum InvokerErrorCode : uint32_t {
    kWrongArgument = 3,
    kNotSupported = 4,
    kNotAvailable = 5,
    kMethodNotAnswered = 6,
    kInvalidObject = 9,
};

class InvokerResult {
public:
    // Runs build, giving null in place of std::bad_alloc.
    template <class F>
    static NUVType* OrNull(F&& build) noexcept
    {
        try {
            return build();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }

    // ExceptionType with a VoidType value and an empty message.
    static NUVType* Error(const NUVType& argument, uint32_t code);
    // ExceptionType with a clone of the argument as its value and the message (empty when
    // none is given).
    static NUVType* ErrorWithArgument(const NUVType& argument, uint32_t code, const ZMString& message = ZMString());

    static NUVType* Unsigned(const NUVType& argument, uint32_t value);
    // BooleanType holding raw as it is (a raw of 2 stays 2).
    static NUVType* Boolean(const NUVType& argument, uint32_t raw);
    // Char08Array of the text's bytes and a terminating zero.
    static NUVType* Text(const NUVType& argument, const ZMString& text);
    static NUVType* Texts(const NUVType& argument, const std::vector<ZMString>& texts);
    static NUVType* Unsigneds(const NUVType& argument, const std::vector<uint32_t>& values);
    // Float64Array of two elements.
    static NUVType* Pair(const NUVType& argument, double first, double second);

    // TEQ_read_security_level: the argument must be an UnsignedType (else code 3). With the
    // object's own table, its level; without one, GetSecurityLevel's 0 when there is no
    // default list (defaults null), 1 for a method of the list and code 3 for any other.
    static NUVType* SecurityLevel(const TEQObj& object, const NUVType& argument,
                                  const std::span<const uint32_t>* defaults);
    // TEQ_read_all_security_levels: the object's own table in its order; without one, code 5
    // when there is no default list, the list with level 1 each otherwise.
    static NUVType* AllSecurityLevels(const TEQObj& object, const NUVType& argument,
                                      const std::span<const uint32_t>* defaults);

    static MemoryBlob* BlobOf(const NUVType& argument);
};

} // namespace XLTEQ
