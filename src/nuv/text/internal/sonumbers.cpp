// Number conversions of the string-object scanner and parser.
#include "sonumbers.h"

#include "asciidigits.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The magnitude in automatic base, at most limit; false beyond it.
bool ReadMagnitude(std::string_view text, uint64_t limit, bool& negative, uint64_t& magnitude)
{
    size_t i = 0;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '0') {
        base = 8;
        if (i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
            DigitValue(text[i + 2]) < 16) {
            base = 16;
            i += 2;
        }
    }
    magnitude = 0;
    for (; i < text.size() && DigitValue(text[i]) < base; ++i) {
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitValue(text[i]));
        if (magnitude > limit) return false;
    }
    return true;
}

// The decimal exponent of the first significant digit of a real's text (1.5e3 gives 3,
// 0.02 gives -2), saturated far beyond the double range.
int64_t DecimalMagnitude(std::string_view text)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int64_t position = 0; // power of ten of the first significant digit
    bool found = false;
    int64_t integerDigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (!found && text[i] != '0') {
            found = true;
            position = -integerDigits;
        }
        ++integerDigits;
    }
    if (found) position += integerDigits - 1;
    if (i < text.size() && text[i] == '.') {
        int64_t fractionDigit = 0;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            --fractionDigit;
            if (!found && text[i] != '0') {
                found = true;
                position = fractionDigit;
            }
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        int64_t exponent = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            if (exponent < 1000000000) exponent = exponent * 10 + (text[i] - '0');
        position += negative ? -exponent : exponent;
    }
    return position;
}

} // namespace

bool SOReadUnsigned(std::string_view lexeme, uint32_t& value)
{
    bool negative = false;
    uint64_t magnitude = 0;
    if (!ReadMagnitude(lexeme, 0xffffffffu, negative, magnitude)) return false;
    value = negative ? static_cast<uint32_t>(0u - static_cast<uint32_t>(magnitude))
                     : static_cast<uint32_t>(magnitude);
    return true;
}

bool SOReadNegative(std::string_view lexeme, int32_t& value)
{
    bool negative = false;
    uint64_t magnitude = 0;
    if (!ReadMagnitude(lexeme, 2147483648u, negative, magnitude)) return false;
    if (!negative && magnitude > 2147483647u) return false;
    const int64_t wide = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    value = static_cast<int32_t>(wide);
    return true;
}

bool SOReadReal(std::string_view lexeme, bool overflowFails, double& value)
{
    std::string_view text = lexeme;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (!text.empty() &&
        (text.back() == 'f' || text.back() == 'F' || text.back() == 'l' || text.back() == 'L'))
        text.remove_suffix(1);
    double result = 0.0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (status == std::errc::result_out_of_range) {
        const bool negative = !text.empty() && text.front() == '-';
        if (DecimalMagnitude(text) >= 0) {
            if (overflowFails) return false;
            result = std::numeric_limits<double>::infinity();
        } else {
            result = 0.0;
        }
        value = negative ? -result : result;
        return true;
    }
    if (status != std::errc() || end != text.data() + text.size()) return false;
    value = result;
    return true;
}

double SOReadNotFinite(std::string_view lexeme)
{
    const bool negative = !lexeme.empty() && lexeme.front() == '-';
    const double magnitude = lexeme.find("inf") != std::string_view::npos ? std::numeric_limits<double>::infinity()
                                                                          : std::numeric_limits<double>::quiet_NaN();
    return std::copysign(magnitude, negative ? -1.0 : 1.0);
}

uint32_t SOTruncateLow32(double x)
{
    const double whole = std::trunc(x);
    if (!(std::fabs(whole) < 9223372036854775808.0)) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(whole)));
}

float SONarrowToFloat(double x)
{
    if (!(std::fabs(x) > FLT_MAX) || std::isinf(x)) return static_cast<float>(x);
    constexpr double kHalfwayToInfinity = 0x1.ffffffp+127; // 2^128 - 2^103
    const float big = std::fabs(x) >= kHalfwayToInfinity ? std::numeric_limits<float>::infinity() : FLT_MAX;
    return x < 0 ? -big : big;
}
