// HexDump writes the digits itself so that a caller's stream flags (base, width, fill) cannot
// change the trace and the trace cannot change them.
#include "hexdump.h"

void HexDump(size_t count, std::ostream& out, const uint8_t* bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    for (size_t i = 0; i < count; ++i) {
        const char text[3] = {kDigits[bytes[i] >> 4], kDigits[bytes[i] & 0x0F], ' '};
        out.write(text, sizeof text);
    }
}
