// Reading and writing the reals of the tree text.
#include "datreal.h"

#include "asciidigits.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <locale>
#include <ostream>
#include <sstream>

namespace {

// Turns reals into tree text and back so that a written number reads back as the same value.
// DatRealText formats with the caller's stream settings, lets ReadsBackAs convert the candidate as
// the reader would, and adds digits until the two agree, with ShortestExact as the fallback. The
// conversions follow the classic locale, whatever the process or the stream has set. The one thing
// kept between calls is the locale object made on first use.
locale_t ClassicCLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// The reader's rules for a number text: an integer is an optional sign and digits; a real holds
// a point or an exponent.
bool LooksReal(std::string_view text)
{
    return text.find_first_of(".eE") != std::string_view::npos;
}

// The value the reader gives an integer text: the 32-bit number, read as unsigned (saturating)
// without a minus sign and as signed (saturating) with one, then taken as a signed number.
bool IntegerValue(std::string_view text, double& value)
{
    bool negative = false;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // An empty text or a lone sign has no digits and is no integer.
    if (i == text.size()) return false;
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return false;
        magnitude = magnitude * 10 + static_cast<uint64_t>(text[i] - '0');
        // Clamping after each digit keeps the next multiplication far below the 64-bit limit,
        // however long the text is.
        if (magnitude > 0xFFFFFFFFull) magnitude = 0x100000000ull;
    }
    int64_t signedValue;
    if (negative) {
        signedValue = magnitude > 0x80000000ull ? INT32_MIN : -static_cast<int64_t>(magnitude);
    } else {
        const uint32_t bits = magnitude > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(magnitude);
        // Without a minus sign 3000000000 turns into -1294967296 here, and anything above
        // 4294967295 into -1.
        signedValue = static_cast<int32_t>(bits);
    }
    value = static_cast<double>(signedValue);
    return true;
}

bool ReadsBackAs(std::string_view text, double value, bool single, DatRealForm form)
{
    double read;
    if (LooksReal(text)) {
        read = ReadDatReal(text);
    } else if (form == DatRealForm::kRealOrInteger) {
        if (!IntegerValue(text, read)) return false;
    } else {
        return false;
    }
    if (single) {
        const float readSingle = DatRealToSingle(read);
        return readSingle == static_cast<float>(value) && std::signbit(readSingle) == std::signbit(value);
    }
    // Zero equals minus zero, so the sign is compared too. With default flags and kRealOrInteger,
    // -0.0 formats as "-0", reads as integer 0, is refused at each precision and ends as "-0.0".
    return read == value && std::signbit(read) == std::signbit(value);
}

std::string Format(const std::ostream& format, double value, std::streamsize precision)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.flags(format.flags());
    text.precision(precision);
    text << value;
    return text.str();
}

std::string ShortestExact(double value, bool single)
{
    char buffer[64];
    // Narrowing first gives the shortest digits that identify the float; the double nearest to it
    // would need many more.
    std::to_chars_result result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                                         : std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (!LooksReal(text)) text += ".0";
    return text;
}

} // namespace

float DatRealToSingle(double value)
{
    if (std::isnan(value)) return std::copysign(std::numeric_limits<float>::quiet_NaN(), std::signbit(value) ? -1.0f : 1.0f);
    // Converting an out-of-range double to float is undefined in C++, so the range is tested
    // before the cast.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

double ReadDatReal(std::string_view text)
{
    char buffer[128];
    std::string longText;
    const char* start;
    // strtod_l needs a terminated string, which a string_view does not promise. Up to 127
    // characters fit the stack buffer with their terminator; longer texts go to the heap.
    if (text.size() < sizeof buffer) {
        text.copy(buffer, text.size());
        buffer[text.size()] = '\0';
        start = buffer;
    } else {
        longText.assign(text);
        start = longText.c_str();
    }
    return strtod_l(start, nullptr, ClassicCLocale());
}

std::string DatRealText(const std::ostream& format, double value, bool single, DatRealForm form)
{
    // NaN never equals itself, so it could not pass the read-back test below.
    if (std::isnan(value) || std::isinf(value)) {
        std::string text(1, std::signbit(value) ? '-' : '+');
        text += std::isnan(value) ? "NAN" : "INF";
        return text;
    }
    const std::streamsize precision = format.precision() > 0 ? format.precision() : 6;
    const std::streamsize most = single ? std::numeric_limits<float>::max_digits10
                                        : std::numeric_limits<double>::max_digits10;
    std::string text = Format(format, value, precision);
    if (ReadsBackAs(text, value, single, form)) return text;
    // 1.0/3 as a double, from precision 6, is accepted at 16 digits. 2.0 under kReal prints as "2"
    // each time with default flags, so it falls through to "2.0".
    for (std::streamsize digits = precision + 1; digits <= most; ++digits) {
        text = Format(format, value, digits);
        if (ReadsBackAs(text, value, single, form)) return text;
    }
    return ShortestExact(value, single);
}

void WriteDatReal(std::ostream& out, double value, bool single, DatRealForm form)
{
    out << DatRealText(out, value, single, form);
}
