// The concrete scalar values: signed and unsigned 32-bit integers, characters, booleans, 32-
// and 64-bit floating numbers (Float80Type holds a 64-bit double too) and fixed-point numbers.
//
// Each is built in a blob: `new (blob) SignedType(blob, -7)`. Constructors store the raw
// value as given (a BooleanType built from 2 holds 2).
#pragma once

#include "numerictype.h"

class SignedType : public SimpleNumericType<int32_t> {
public:
    NUV_VALUE_NAMES
    SignedType(MemoryBlob* blob, int32_t raw) : SimpleNumericType(blob, raw) {}
    void Encode(NuvWriter& writer) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    int DefaultDigits() const override { return 5; }
};

// An unsigned integer; also object handles, method ids and codes. Prints with the "u" mark.
class UnsignedType : public SimpleNumericType<uint32_t> {
public:
    NUV_VALUE_NAMES
    UnsignedType(MemoryBlob* blob, uint32_t raw) : SimpleNumericType(blob, raw) {}
    void Encode(NuvWriter& writer) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    int DefaultDigits() const override { return 5; }
};

// A character code; prints as its number.
class CharType : public SimpleNumericType<uint32_t> {
public:
    NUV_VALUE_NAMES
    CharType(MemoryBlob* blob, uint32_t raw) : SimpleNumericType(blob, raw) {}
    void Encode(NuvWriter& writer) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    int DefaultDigits() const override { return 3; }
};

// False when the raw value is 0, true otherwise; prints "true" or "false".
class BooleanType : public SimpleNumericType<uint32_t> {
public:
    NUV_VALUE_NAMES
    BooleanType(MemoryBlob* blob, uint32_t raw) : SimpleNumericType(blob, raw) {}
    void Encode(NuvWriter& writer) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    int DefaultDigits() const override { return 1; }
    void PrintValue(std::ostream& out, const char* separator) const override;
};

// Float32Type, Float64Type and FixedPointType print with precision 16 whatever the stream's.
class Float32Type : public SimpleNumericType<float> {
public:
    NUV_VALUE_NAMES
    Float32Type(MemoryBlob* blob, float raw) : SimpleNumericType(blob, raw) {}
    void Encode(NuvWriter& writer) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    int DefaultDigits() const override { return 7; }
    void PrintValue(std::ostream& out, const char* separator) const override;
};

class Float64Type : public SimpleNumericType<double> {
public:
    NUV_VALUE_NAMES
    Float64Type(MemoryBlob* blob, double raw) : SimpleNumericType(blob, raw) {}
    void Encode(NuvWriter& writer) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    int DefaultDigits() const override { return 15; }
    void PrintValue(std::ostream& out, const char* separator) const override;
};

// The extended floating number, held and written as a 64-bit double; prints with the
// stream's own precision (in the stored form, with as many digits as reading it back needs).
class Float80Type : public SimpleNumericLongDouble {
public:
    NUV_VALUE_NAMES
    Float80Type(MemoryBlob* blob, double raw) : SimpleNumericType(blob, raw) {}
    void Encode(NuvWriter& writer) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    int DefaultDigits() const override { return 19; }
    void PrintValue(std::ostream& out, const char* separator) const override;
};

class FixedPointType : public SimpleNumericType<FixedPoint> {
public:
    NUV_VALUE_NAMES
    FixedPointType(MemoryBlob* blob, FixedPoint raw) : SimpleNumericType(blob, raw) {}
    void Encode(NuvWriter& writer) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    int DefaultDigits() const override { return 15; }
    void PrintValue(std::ostream& out, const char* separator) const override;
};
