// Hex helpers for the wire tests of every subsystem: bytes to "61 05" text and back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline std::string ToHex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char piece[4];
    for (uint8_t b : bytes) {
        std::snprintf(piece, sizeof piece, "%02X", b);
        if (!text.empty()) text += ' ';
        text += piece;
    }
    return text;
}

// Blanks are ignored; the text holds whole bytes in hexadecimal.
inline std::vector<uint8_t> FromHex(const std::string& text)
{
    std::vector<uint8_t> bytes;
    int high = -1;
    for (char c : text) {
        int v = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            bytes.push_back(static_cast<uint8_t>(high << 4 | v));
            high = -1;
        }
    }
    return bytes;
}
