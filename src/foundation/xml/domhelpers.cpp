// ZMTDOMHelpers: the exception of failed DOM calls, the document class and the conversion of
// values and texts into DOM text.
#include "domhelpers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace ZMTDOMHelpers {

namespace {

ZMString TextOrEmpty(const char* text) { return ZMString(text ? text : ""); }

}  // namespace

ZMString FormatFailure(const char* expression, int32_t hr, const char* file, int32_t line)
{
    char hrText[16];
    // The cast prints the bit pattern instead of a signed number: -2147467259 appears as 80004005.
    std::snprintf(hrText, sizeof hrText, "%08x", static_cast<uint32_t>(hr));
    char lineText[16];
    std::snprintf(lineText, sizeof lineText, "%x", static_cast<uint32_t>(line));
    ZMString message = TextOrEmpty(expression);
    message += " failed, HRESULT is ";
    message += hrText;
    message += " file: ";
    message += TextOrEmpty(file);
    message += " line: ";
    message += lineText;
    return message;
}

Exception::Exception(const char* expression, int32_t hr, const char* file, int32_t line)
    : ZMXmsg(FormatFailure(expression, hr, file, line)),
      mExpression(TextOrEmpty(expression)),
      mFile(TextOrEmpty(file)),
      mLine(line),
      mHr(hr)
{
}

int32_t CheckHResult(int32_t hr, const char* file, int32_t line, const char* expression)
{
    // Only the sign decides: kS_FALSE is 1 and returns to the caller like kS_OK.
    if (hr < 0) throw Exception(expression, hr, file, line);
    return hr;
}

const ZMString& get_current_DOM()
{
    static const ZMString progId("MSXML2.DOMDocument");
    return progId;
}

DocumentPtr CreateDocument() { return std::make_shared<Document>(); }

ZMString RealToText(double value)
{
    if (std::isnan(value)) return ZMString("NAN");
    if (std::isinf(value)) return ZMString(value < 0 ? "-INF" : "INF");
    if (value == 0) return ZMString("0");  // also for -0, which the conversion never writes
    char text[40];
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 comes out as 0.3. The conversion
    // ignores the locale, and its longest output is well under 40 characters, so the error code
    // needs no check.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    // NaN and the infinities have already returned, so an 'e' here can only be the exponent mark.
    for (char* p = text; p != result.ptr; ++p) {
        if (*p == 'e') *p = 'E';
    }
    return ZMString(text, static_cast<size_t>(result.ptr - text));
}

ZMString VariantToText(const Variant& value)
{
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        char text[16];
        const auto result = std::to_chars(text, text + sizeof text, *number);
        return ZMString(text, static_cast<size_t>(result.ptr - text));
    }
    if (const double* real = std::get_if<double>(&value)) return RealToText(*real);
    return std::get<ZMString>(value);
}

namespace {

// Length of the well-formed UTF-8 sequence at text[i] (shortest form, no surrogates, at most
// U+10FFFF), or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length;
    // Bounds for the second byte, narrowed below for four lead bytes. E0 and F0 raise the lower
    // one to refuse overlong forms; ED lowers the upper one to refuse surrogates (ED A0 80 would
    // be U+D800), and F4 to stop at U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused here, before the reads below could pass
    // the end.
    if (text.size() - i < length) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    // U+FFFE and U+FFFF are not XML characters either.
    if (length == 3 && lead == 0xEF && byte(i + 1) == 0xBF && byte(i + 2) >= 0xBE) return 0;
    return length;
}

}  // namespace

std::string ToDOMText(std::string_view text)
{
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    // Only a starting size: each replaced byte grows to three.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                out += kReplacement;
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out += kReplacement;
            // Skips one byte, not the length the lead byte promised, so a valid character after a
            // broken sequence survives: E2 82 41 gives two replacements and then A.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace ZMTDOMHelpers
