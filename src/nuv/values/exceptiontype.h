// ExceptionType: the error result of the system: an error code, the value the failed
// operation was given and, where there is one, the error text as a character array.
#pragma once

#include "nuvstructure.h"

class ExceptionType : public NUVTypeStructure {
public:
    NUV_VALUE_NAMES

    // Code 0, value UnsignedType 0 and an empty (0-element) Char08Array message.
    explicit ExceptionType(MemoryBlob* blob);
    // A new code, a clone of value (from any blob) and a Char08Array message over a copy of
    // the text whose last element is the terminating NUL ("abc" gives 4 elements).
    ExceptionType(MemoryBlob* blob, uint32_t code, const NUVType& value, const ZMString& message);
    // As above with an empty (0-element) message.
    ExceptionType(MemoryBlob* blob, uint32_t code, const NUVType& value);
    // Stores code and value as they are (the caller passes values of blob) with an empty
    // message.
    ExceptionType(MemoryBlob* blob, NUVType* code, NUVType* value);
    // Stores all three as they are; a null message leaves the message absent.
    ExceptionType(MemoryBlob* blob, NUVType* code, NUVType* value, NUVType* message);
    // The copy built by Clone: code cloned as UnsignedType, value as it is, a present message
    // as a char array.
    ExceptionType(MemoryBlob* blob, const ExceptionType& source);

    const NUVType* Code() const { return code; }
    const NUVType* Value() const { return value; }
    // Null when the message is absent.
    const NUVType* Message() const { return message; }

    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // The code as a number, value and message by value; an absent message equals only an
    // absent one.
    bool operator==(const NUVType& other) const override;
    void EncodeFields(NuvWriter& writer) const override;
    int32_t StructureKey() const override { return EXCEPTION_KEY; }

private:
    NUVType* code = nullptr;
    NUVType* value = nullptr;
    NUVType* message = nullptr;
};
