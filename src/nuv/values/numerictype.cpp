// The numeric operations shared by every number: conversions between the raw types, equality,
// comparison and the short value text.
#include "numerictype.h"

#include "printqualified.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <locale>
#include <ostream>
#include <sstream>

NUV_DEFINE_ABSTRACT_NAMES(NumericType, "NumericType", "noname")
NUV_DEFINE_ABSTRACT_NAMES(RealType, "RealType", "RealType")

namespace {

// The integer part of v as a 64-bit signed integer, of which the low 32 bits are kept; a NaN
// or a magnitude of 2^63 or more gives 0.
uint32_t FloatToUnsigned(double v)
{
    const double whole = std::trunc(v);
    if (!(std::fabs(whole) < 9223372036854775808.0)) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(whole)));
}

// The integer part of v as a signed 32-bit integer; a NaN or one outside that range gives
// -2147483648.
int32_t FloatToLong(double v)
{
    const double whole = std::trunc(v);
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}

// v rounded to the nearest float as the hardware rounds it, without converting a finite value
// beyond the float range (which the language leaves undefined).
float NarrowToFloat(double v)
{
    if (!(std::fabs(v) > FLT_MAX) || std::isinf(v)) return static_cast<float>(v);
    constexpr double kHalfwayToInfinity = 0x1.ffffffp+127; // 2^128 - 2^103
    const float big = std::fabs(v) >= kHalfwayToInfinity ? std::numeric_limits<float>::infinity() : FLT_MAX;
    return v < 0 ? -big : big;
}

// The raw value as a number the stream writes and the comparisons order.
int32_t Plain(int32_t v) { return v; }
uint32_t Plain(uint32_t v) { return v; }
float Plain(float v) { return v; }
double Plain(double v) { return v; }
double Plain(const FixedPoint& v) { return v.ToDouble(); }

float ToFloat(int32_t v) { return static_cast<float>(v); }
float ToFloat(uint32_t v) { return static_cast<float>(v); }
float ToFloat(float v) { return v; }
float ToFloat(double v) { return NarrowToFloat(v); }
float ToFloat(const FixedPoint& v) { return static_cast<float>(v.ToDouble()); }

uint32_t ToUnsigned(int32_t v) { return static_cast<uint32_t>(v); }
uint32_t ToUnsigned(uint32_t v) { return v; }
uint32_t ToUnsigned(float v) { return FloatToUnsigned(v); }
uint32_t ToUnsigned(double v) { return FloatToUnsigned(v); }
uint32_t ToUnsigned(const FixedPoint& v) { return FloatToUnsigned(v.ToDouble()); }

int32_t ToSigned(int32_t v) { return v; }
int32_t ToSigned(uint32_t v) { return static_cast<int32_t>(v); }
int32_t ToSigned(float v) { return FloatToLong(v); }
int32_t ToSigned(double v) { return FloatToLong(v); }
int32_t ToSigned(const FixedPoint& v) { return FloatToLong(v.ToDouble()); }

// The stream's text up to its first NUL, cut to the 1023 characters of the text buffer.
ZMString BoundedText(const std::ostringstream& out)
{
    constexpr size_t kTextLimit = 1023;
    const std::string& text = out.str();
    ZMString result(text.c_str());
    if (result.length() > kTextLimit) result.Remove(kTextLimit);
    return result;
}

// The name of each holder class, which is also its type label.
template <class T, class Tag> struct SimpleName;
template <> struct SimpleName<int32_t, int32_t> { static constexpr const char* text = "SimpleNumericType<long>"; };
template <> struct SimpleName<uint32_t, uint32_t> { static constexpr const char* text = "SimpleNumericType<unsigned long>"; };
template <> struct SimpleName<float, float> { static constexpr const char* text = "SimpleNumericType<float>"; };
template <> struct SimpleName<double, double> { static constexpr const char* text = "SimpleNumericType<double>"; };
template <> struct SimpleName<double, LongDoubleTag> { static constexpr const char* text = "SimpleNumericType<long double>"; };
template <> struct SimpleName<FixedPoint, FixedPoint> { static constexpr const char* text = "SimpleNumericType<class FixedPoint>"; };

} // namespace

template <class T, class Tag>
const ZMString& SimpleNumericType<T, Tag>::StaticClassNameRef()
{
    static const ZMString& name = MakeStaticName(SimpleName<T, Tag>::text);
    return name;
}

template <class T, class Tag>
const ZMString& SimpleNumericType<T, Tag>::StaticTypeNameRef()
{
    return StaticClassNameRef();
}

bool NumericType::operator==(const NUVType& other) const
{
    const auto* number = dynamic_cast<const NumericType*>(&other);
    return number && AsLongDouble() == number->AsLongDouble();
}

ZMString NumericType::ToString(int flags, int digits, bool squeeze) const
{
    if (digits >= 0) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.setf(static_cast<std::ios_base::fmtflags>(flags & 0xFFFF));
        out.precision(ClampPrecision(digits));
        PrintRaw(out, flags);
        return BoundedText(out);
    }
    const double v = AsDouble();
    // Zero, NaN and infinities have no magnitude to count digits from.
    if (v == 0 || !std::isfinite(v)) return ToString(flags, 0, squeeze);
    const int places = DefaultDigits() - (static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1);
    if (places <= 0) return ToString(flags, 0, squeeze);
    ZMString text = ToString(flags, places, squeeze);
    if (text.Contains(".") && !text.Contains("e") && !text.Contains("E")) {
        size_t end = text.length();
        while (end > 0 && text.data()[end - 1] == '0') --end;
        text.Remove(end);
    }
    size_t end = text.length();
    while (end > 0 && text.data()[end - 1] == '.') --end;
    text.Remove(end);
    return text;
}

template <class T, class Tag>
float SimpleNumericType<T, Tag>::AsFloat() const
{
    return ToFloat(value);
}

template <class T, class Tag>
double SimpleNumericType<T, Tag>::AsDouble() const
{
    return Plain(value);
}

template <class T, class Tag>
uint32_t SimpleNumericType<T, Tag>::AsUnsignedLong() const
{
    return ToUnsigned(value);
}

template <class T, class Tag>
int32_t SimpleNumericType<T, Tag>::AsLong() const
{
    return ToSigned(value);
}

template <class T, class Tag>
bool SimpleNumericType<T, Tag>::AsBool() const
{
    // For integers this is value != 0; for the others, the low 32 bits of the integer part.
    return ToUnsigned(value) != 0;
}

template <class T, class Tag>
FixedPoint SimpleNumericType<T, Tag>::AsFixedPoint() const
{
    return FixedPoint(static_cast<double>(Plain(value)));
}

template <class T, class Tag>
void SimpleNumericType<T, Tag>::PrintRaw(std::ostream& out, int flags) const
{
    out.setf(static_cast<std::ios_base::fmtflags>(flags & 0xFFFF));
    out << Plain(value);
}

template <class T, class Tag>
void SimpleNumericType<T, Tag>::PrintValue(std::ostream& out, const char*) const
{
    out << Plain(value);
}

template <class T, class Tag>
int SimpleNumericType<T, Tag>::Compare(const NumericType& other) const
{
    if (&ClassName() != &other.ClassName() && ClassName() != other.ClassName()) return 0;
    const auto* same = dynamic_cast<const SimpleNumericType*>(&other);
    if (!same) return 0;
    const auto mine = Plain(value);
    const auto theirs = Plain(same->value);
    if (mine < theirs) return -1;
    if (theirs < mine) return 1;
    return 0;
}

template class SimpleNumericType<int32_t>;
template class SimpleNumericType<uint32_t>;
template class SimpleNumericType<float>;
template class SimpleNumericType<double>;
template class SimpleNumericType<double, LongDoubleTag>;
template class SimpleNumericType<FixedPoint>;
