// FixedPoint: a signed 64-bit fixed-point number with 31 fraction bits, the raw value of
// FixedPointType.
#pragma once

#include "zmxmsg.h"

#include <cstdint>

class FixedPoint {
public:
    class Exceptions : public ZMXmsg {
    protected:
        explicit Exceptions(const char* message) : ZMXmsg(message) {}
    };
    // A double of magnitude 2^31 or more, or a NaN, has no fixed-point form.
    class FloatOutOfRange : public Exceptions {
    public:
        FloatOutOfRange() : Exceptions("FixedPoint::FloatOutOfRange") {}
    };

    constexpr FixedPoint() = default;
    constexpr FixedPoint(int32_t high, uint32_t low) : hi(high), lo(low) {}
    // |x| * 2^31 truncated toward zero, negated for a negative x. Throws FloatOutOfRange when
    // |x| >= 2^31 or x is a NaN.
    explicit FixedPoint(double x);

    // N / 2^31 where N = hi * 2^32 + lo; the most negative N gives -2^32.
    double ToDouble() const { return hi * 2.0 + lo * kLowUnit; }
    // The 64-bit two's-complement integer N.
    int64_t Raw() const { return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(hi)) << 32) | lo); }

    friend bool operator==(const FixedPoint& a, const FixedPoint& b) { return a.hi == b.hi && a.lo == b.lo; }

    int32_t hi = 0;
    uint32_t lo = 0;

private:
    static constexpr double kLowUnit = 1.0 / 2147483648.0; // 2^-31
};
