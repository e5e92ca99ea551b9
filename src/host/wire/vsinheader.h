// VSIN_Header: the header of a VSIN node message (message id, flags, source and destination
// node addresses, an optional password, a session id). Wire form as written, 15, 17 or 23
// bytes: message id (2, big-endian), flags (1), source and destination (4 each, bit 31 set),
// the password (0, 2 or 8 bytes, by flags bit 1 or 2), session id (4, little-endian). On input
// each address may also be in its 2-byte form.
#pragma once

#include "vsinaddress.h"
#include "vsinflags.h"
#include "vsinpassword.h"

#include <cstddef>
#include <cstdint>
#include <ostream>

class ByteReader;
class ByteWriter;

class VSIN_Header {
public:
    // All zero, no password, 15 bytes long.
    VSIN_Header() = default;
    // Session id 0; the password bits of flags are set from the password's count
    // (SyncPasswordFlags: VSIN_PasswordLenErr for a count other than 0, 2, 8).
    VSIN_Header(uint16_t id, uint8_t flags, const VSIN_Address& source, const VSIN_Address& destination,
                const VSIN_Password& password);
    virtual ~VSIN_Header() = default;

    // Copies every field; the password only when the copied flags carry a password bit.
    // VSIN_PasswordLenErr when they carry both.
    void Assign(const VSIN_Header& other);
    // Stores the flags and recomputes the length from the password bits; both bits set:
    // VSIN_PasswordLenErr and nothing changes.
    void SetFlags(uint8_t flags);
    // Sets the password bits from the password's count (0: neither, 2: bit 1, 8: bit 2), any
    // other count: VSIN_PasswordLenErr.
    void SyncPasswordFlags();
    void SwapAddresses();

    // UnderflowStream when the input ends before the session id; VSIN_PasswordLenErr for both
    // password bits (raised before the addresses are read). A session id cut short takes the
    // bytes that arrived, the missing ones zero, and raises nothing.
    void Read(ByteReader& in);
    void Write(ByteWriter& out) const;
    // "SOURCE: ", the addresses, the message id, the flag names and the session id; never the
    // password.
    void Dump(std::ostream& out) const;

    uint16_t MessageId() const { return mMessageId; }
    void SetMessageId(uint16_t id) { mMessageId = id; }
    uint8_t Flags() const { return mFlags; }
    const VSIN_Address& Source() const { return mSource; }
    VSIN_Address& Source() { return mSource; }
    void SetSource(const VSIN_Address& source) { mSource = source; }
    const VSIN_Address& Destination() const { return mDestination; }
    VSIN_Address& Destination() { return mDestination; }
    void SetDestination(const VSIN_Address& destination) { mDestination = destination; }
    const VSIN_Password& Password() const { return mPassword; }
    // Stores the password and syncs the password bits to it (SyncPasswordFlags).
    void SetPassword(const VSIN_Password& password);
    uint32_t SessionId() const { return mSessionId; }
    void SetSessionId(uint32_t id) { mSessionId = id; }
    // 11 + password bytes by the flags + 4: 15, 17 or 23.
    size_t EncodedLength() const { return mLength; }

private:
    static size_t LengthFor(uint8_t flags);

    size_t mLength = 15;
    uint16_t mMessageId = 0;
    uint8_t mFlags = 0;
    VSIN_Address mSource;
    VSIN_Address mDestination;
    VSIN_Password mPassword;
    uint32_t mSessionId = 0;
};
