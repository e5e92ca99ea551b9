// Parsing the text form of a register address.
#include "registeraddress.h"

bool ParseRegisterAddress(RegisterAddress& out, const char* text)
{
    out = RegisterAddress{};
    if (text == nullptr) return false;
    const char classDigit = text[0];
    if (classDigit != '0' && classDigit != '1' && classDigit != '3' && classDigit != '4') return false;
    uint32_t number = 0;
    int digits = 0;
    for (const char* p = text + 1; digits < 5 && *p != '\0'; ++p, ++digits) {
        if (*p < '0' || *p > '9') return false;
        number = number * 10 + static_cast<uint32_t>(*p - '0');
    }
    if (digits == 0 || number < 1 || number > 65536) return false;
    out.registerClass = static_cast<uint16_t>(classDigit - '0');
    out.offset = static_cast<uint16_t>(number - 1);
    return true;
}
