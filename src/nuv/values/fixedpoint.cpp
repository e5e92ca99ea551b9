// Conversion of doubles to fixed-point numbers.
#include "fixedpoint.h"

#include <cmath>

FixedPoint::FixedPoint(double x)
{
    constexpr double kLimit = 2147483648.0; // 2^31
    const double magnitude = std::fabs(x);
    // Written so that a NaN fails the test too: it has no fixed-point form.
    if (!(magnitude < kLimit)) throw FloatOutOfRange();
    const double whole = std::trunc(magnitude);
    const auto e = static_cast<uint64_t>(whole);
    const auto f = static_cast<uint64_t>(std::trunc((magnitude - whole) * kLimit));
    uint64_t n = (e << 31) + f;
    if (x < 0) n = 0 - n;
    hi = static_cast<int32_t>(static_cast<uint32_t>(n >> 32));
    lo = static_cast<uint32_t>(n);
}
