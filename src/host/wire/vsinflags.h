// The bits of a VSIN header's flags byte.
#pragma once

#include <cstdint>

struct VSIN_Flags {
    static constexpr uint8_t Request = 0x01;          // clear: a reply
    static constexpr uint8_t TwoBytePassword = 0x02;
    static constexpr uint8_t EightBytePassword = 0x04;
    static constexpr uint8_t Broadcast = 0x08;
    static constexpr uint8_t NoReply = 0x10;
    static constexpr uint8_t Nakable = 0x20;
    static constexpr uint8_t Nakd = 0x40;
    static constexpr uint8_t FatalNak = 0x80;
    // Both password bits together are invalid.
    static constexpr uint8_t PasswordMask = TwoBytePassword | EightBytePassword;
};
