// The abstract numeric value classes: NumericType (the numeric operations every number offers),
// RealType and SimpleNumericType<T>, the holder of one raw value of type T that implements
// every numeric operation for its T.
#pragma once

#include "fixedpoint.h"
#include "nuvtype.h"

#include <complex>
#include <cstdint>
#include <iosfwd>

class NumericType : public NUVType {
public:
    NUV_ABSTRACT_NAMES

    // Conversions; none has undefined behaviour for NaN or out-of-range values (see the
    // conversion rules in numerictype.cpp).
    virtual float AsFloat() const = 0;
    virtual double AsDouble() const = 0;
    // Long double is a 64-bit double in this system: the same as AsDouble.
    virtual double AsLongDouble() const = 0;
    virtual uint32_t AsUnsignedLong() const = 0;
    virtual int32_t AsLong() const = 0;
    virtual std::complex<double> AsComplex() const = 0;
    virtual bool AsBool() const = 0;
    // Throws FixedPoint::FloatOutOfRange where the conversion from double does.
    virtual FixedPoint AsFixedPoint() const = 0;
    // Adds the low 16 bits of flags to the stream's flags and writes the raw value; the
    // precision is left as the stream has it.
    virtual void PrintRaw(std::ostream& out, int flags) const = 0;
    // The type's number of significant digits for ToString's significant-digit mode.
    virtual int DefaultDigits() const = 0;
    // -1, 0 or 1 against a value of the same class; 0 for a different class or a NaN.
    virtual int Compare(const NumericType& other) const = 0;

    // True when other is a number with an equal AsLongDouble (a NaN equals nothing).
    bool operator==(const NUVType& other) const override;
    // The short value text: with digits >= 0, PrintRaw at that precision (at most 1023
    // characters); with digits < 0, DefaultDigits significant digits with trailing zeros and
    // point trimmed. squeeze is not used.
    ZMString ToString(int flags, int digits, bool squeeze) const override;

protected:
    using NUVType::NUVType;
};

class RealType : public NumericType {
public:
    NUV_ABSTRACT_NAMES

protected:
    using NumericType::NumericType;
};

// Distinguishes the long double holder from the double one: both hold a 64-bit double here.
struct LongDoubleTag {};

template <class T, class Tag = T>
class SimpleNumericType : public RealType {
public:
    NUV_ABSTRACT_NAMES
    using RawType = T;

    float AsFloat() const override;
    double AsDouble() const override;
    double AsLongDouble() const override { return AsDouble(); }
    uint32_t AsUnsignedLong() const override;
    int32_t AsLong() const override;
    std::complex<double> AsComplex() const override { return {AsDouble(), 0.0}; }
    bool AsBool() const override;
    FixedPoint AsFixedPoint() const override;
    void PrintRaw(std::ostream& out, int flags) const override;
    int Compare(const NumericType& other) const override;
    // Writes the raw value with the stream's own settings.
    void PrintValue(std::ostream& out, const char* separator) const override;

    void SetRaw(T raw) { value = raw; }
    T GetRaw() const { return value; }

protected:
    SimpleNumericType(MemoryBlob* blob, T raw) : RealType(blob), value(raw) {}

    T value;
};

using SimpleNumericLongDouble = SimpleNumericType<double, LongDoubleTag>;

extern template class SimpleNumericType<int32_t>;
extern template class SimpleNumericType<uint32_t>;
extern template class SimpleNumericType<float>;
extern template class SimpleNumericType<double>;
extern template class SimpleNumericType<double, LongDoubleTag>;
extern template class SimpleNumericType<FixedPoint>;
