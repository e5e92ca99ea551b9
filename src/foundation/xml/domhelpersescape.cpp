// ZMTDOMHelpers: the backslash escapes of texts that go into XML (register value texts).
#include "domhelpers.h"

#include "asciidigits.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace ZMTDOMHelpers {

namespace {

// The characters before the first NUL byte.
std::string_view UpToNul(const ZMString& text) { return std::string_view(text.data(), std::strlen(text.data())); }

bool NeedsEscape(unsigned char c) { return c == '\\' || c < 0x20 || c >= 0x80; }

}  // namespace

void EscapeString(ZMString& text)
{
    const std::string_view source = UpToNul(text);
    size_t i = 0;
    while (i < source.size() && !NeedsEscape(static_cast<unsigned char>(source[i]))) ++i;
    if (i == source.size()) return;
    std::string out(source.substr(0, i));
    out.reserve(source.size() + 16);
    for (; i < source.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(source[i]);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (NeedsEscape(c)) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    text = ZMString(std::move(out));
}

void UnescapeString(ZMString& text)
{
    const std::string_view source = UpToNul(text);
    if (source.find('\\') == std::string_view::npos) return;
    // Decoded in place over a copy of the text, which it never outgrows.
    std::string out(source);
    char* const to = out.data();
    size_t length = 0;
    size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (c != '\\') {
            to[length++] = c;
            ++i;
            continue;
        }
        if (i + 1 == source.size()) {
            // A lone backslash at the end stays.
            to[length++] = '\\';
            break;
        }
        const char next = source[i + 1];
        char decoded;
        size_t used = 2;
        switch (next) {
        case 'n': decoded = '\n'; break;
        case 'r': decoded = '\r'; break;
        case 't': decoded = '\t'; break;
        case 's': decoded = ' '; break;
        case 'x':
            if (i + 3 < source.size() && IsHexDigit(source[i + 2]) && IsHexDigit(source[i + 3])) {
                decoded = static_cast<char>(DigitValue(source[i + 2]) * 16 + DigitValue(source[i + 3]));
                used = 4;
            } else {
                decoded = 'x';
            }
            break;
        default:
            // Any other escaped character stands for itself, the backslash included.
            decoded = next;
        }
        if (decoded == '\0') break;
        to[length++] = decoded;
        i += used;
    }
    out.resize(length);
    text = ZMString(std::move(out));
}

}  // namespace ZMTDOMHelpers
