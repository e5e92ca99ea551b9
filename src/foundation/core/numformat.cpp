// Number formatting in the classic form, and grouping by the process's number format.
#include "numformat.h"

#include "asciidigits.h"

#include <charconv>
#include <cmath>
#include <mutex>
#include <string>

namespace {

std::mutex& FormatLock()
{
    static std::mutex lock;
    return lock;
}

NumberFormat& ProcessFormat()
{
    static NumberFormat format;
    return format;
}

// Splits "-123.45" into sign, integer digits and fraction digits; false when not a number.
bool SplitNumber(std::string_view text, bool& negative, std::string& whole, std::string& fraction)
{
    negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    const size_t dot = text.find('.');
    whole = std::string(text.substr(0, dot));
    fraction = dot == std::string_view::npos ? std::string() : std::string(text.substr(dot + 1));
    if (whole.empty() && fraction.empty()) return false;
    for (char c : whole) if (!IsDigit(c)) return false;
    for (char c : fraction) if (!IsDigit(c)) return false;
    return true;
}

// Rounds the fraction half-up to digits places, carrying into the whole part.
void RoundFraction(std::string& whole, std::string& fraction, size_t digits)
{
    if (fraction.size() <= digits) {
        fraction.append(digits - fraction.size(), '0');
        return;
    }
    const bool roundUp = fraction[digits] >= '5';
    fraction.resize(digits);
    if (!roundUp) return;
    for (size_t i = fraction.size(); i-- > 0;) {
        if (fraction[i] != '9') { ++fraction[i]; return; }
        fraction[i] = '0';
    }
    for (size_t i = whole.size(); i-- > 0;) {
        if (whole[i] != '9') { ++whole[i]; return; }
        whole[i] = '0';
    }
    whole.insert(whole.begin(), '1');
}

std::string GroupDigits(const std::string& whole, int32_t grouping, std::string_view separator)
{
    if (grouping <= 0 || whole.size() <= static_cast<size_t>(grouping)) return whole;
    std::string out;
    const size_t size = whole.size();
    for (size_t i = 0; i < size; ++i) {
        if (i > 0 && (size - i) % static_cast<size_t>(grouping) == 0) out.append(separator);
        out.push_back(whole[i]);
    }
    return out;
}

} // namespace

NumberFormat CurrentNumberFormat()
{
    std::lock_guard<std::mutex> hold(FormatLock());
    return ProcessFormat();
}

void SetNumberFormat(const NumberFormat& format)
{
    std::lock_guard<std::mutex> hold(FormatLock());
    ProcessFormat() = format;
}

bool FormatNumberWith(const NumberFormat& format, int fractionDigits, ZMString& text)
{
    bool negative = false;
    std::string whole, fraction;
    if (!SplitNumber(text.view(), negative, whole, fraction)) return false;
    RoundFraction(whole, fraction, static_cast<size_t>(std::max(fractionDigits, 0)));
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty() && format.leadingZero) whole = "0";
    std::string body = GroupDigits(whole, format.grouping, format.thousandsSeparator.view());
    if (!fraction.empty()) body.append(format.decimalSeparator.view()).append(fraction);
    const bool allZero = whole.find_first_not_of('0') == std::string::npos &&
                         fraction.find_first_not_of('0') == std::string::npos;
    if (negative && !allZero) {
        switch (format.negativeOrder) {
        case 0: body = "(" + body + ")"; break;
        case 2: body = "- " + body; break;
        case 3: body += "-"; break;
        case 4: body += " -"; break;
        default: body = "-" + body; break;
        }
    }
    text = ZMString(std::move(body));
    return true;
}

void FormatNumberGrouped(ZMString& text)
{
    if (text.isNull()) return;
    const int digits = text.Contains(".") ? 3 : 0;
    ZMString result = text;
    if (FormatNumberWith(CurrentNumberFormat(), digits, result)) text = result;
}

ZMString ToZMString(int32_t value)
{
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return ZMString(buf, static_cast<size_t>(end - buf));
}

ZMString IntToZMString(int32_t value) { return ToZMString(value); }

ZMString ToZMString(uint32_t value)
{
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return ZMString(buf, static_cast<size_t>(end - buf));
}

ZMString ToZMString(int width, int32_t value)
{
    ZMString digits = ToZMString(value);
    if (width > 0 && digits.length() < static_cast<size_t>(width))
        digits.Prepend(std::string(static_cast<size_t>(width) - digits.length(), '0').c_str());
    return digits;
}

ZMString ToZMString(double value, int decimals)
{
    if (decimals < 0) decimals = CurrentNumberFormat().fractionDigits;
    decimals = std::min(decimals, 60);
    char buf[400];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return ZMString();
    return ZMString(buf, static_cast<size_t>(result.ptr - buf));
}

ZMString ToZMString(const std::ostringstream& stream)
{
    const std::string text = stream.str();
    return ZMString(text.c_str());
}
