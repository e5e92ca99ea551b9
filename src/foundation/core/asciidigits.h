// The character classes that number and name scanners test: ASCII digits, hexadecimal digits and
// letters, and the value of a digit in bases up to 36. They are the classic C locale's classes
// whatever the process's locale, unlike <cctype>; a byte above 0x7F (a negative char) is never a
// digit or a letter.
#pragma once

// What DigitValue gives for a character that is a digit in no base up to 36.
inline constexpr int kNoDigitValue = 36;

constexpr bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

constexpr bool IsHexDigit(int c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr bool IsAsciiLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// 0-9 for the digits, 10-35 for the letters a-z and A-Z, kNoDigitValue for any other character;
// so `DigitValue(c) < base` tells whether c is a digit of the base.
constexpr int DigitValue(int c)
{
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return kNoDigitValue;
}
