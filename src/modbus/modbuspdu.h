// The Modbus protocol data units exchanged with a device through the host: one planned or
// parsed message (ModbusPdu), the builder of request PDUs and the parser of answer PDUs. A PDU
// here is the function code and its data, without unit id and checksum; the unit id travels in
// the host packet's sub-address, and framing and checksum on the line are the host's. Every
// number on the wire is big-endian; the codec allocates nothing and throws nothing.
#pragma once

#include "bigendian.h"

#include <cstdint>

// What a message does; the low byte of ModbusPdu::flags.
enum class ModbusMessageKind : uint8_t {
    Read = 0,               // functions 1, 2, 4 or 3 by register class 0, 1, 3 or 4
    Write = 1,              // 5 or 15 (class 0), 6 or 16 (class 4)
    Diagnostics = 2,        // 8
    ReadFileRecord = 3,     // 20
    ScatteredRead = 4,      // 100
    DeviceSpecificRead = 5, // 101
};

// Register classes: the first digit of a register address. Class 2 does not exist.
inline constexpr uint16_t ModbusClassCoil = 0;
inline constexpr uint16_t ModbusClassDiscreteInput = 1;
inline constexpr uint16_t ModbusClassInputRegister = 3;
inline constexpr uint16_t ModbusClassHoldingRegister = 4;

inline constexpr uint32_t ModbusPduKindMask = 0xFF;
// Write one coil or register with function 5 or 6 instead of 15 or 16; the parser sets it for
// answers to 5 and 6.
inline constexpr uint32_t ModbusPduSingle = 0x100;
// The data are 16-bit registers rather than bits; set and cleared by the codec itself.
inline constexpr uint32_t ModbusPduRegisterData = 0x200;

// The words a parsed answer may store: the caller's data area holds at least 256 bytes.
inline constexpr uint16_t ModbusPduDataWords = 128;
// The most data words an answer to function 1 or 2 yields, one per bit.
inline constexpr uint16_t ModbusMaxBitWords = 125;

struct ModbusPdu {
    uint32_t flags = 0;        // kind (bits 0-7), ModbusPduSingle, ModbusPduRegisterData
    uint8_t functionCode = 0;  // set by BuildModbusPdu; set by the caller before ParseModbusPdu
    uint8_t spare = 0;
    // Registers or coils to read or write; kind 4: the number of addresses; kind 3: the
    // record length; after parsing: the number of data words received.
    uint16_t count = 0;
    // Words in host order, owned by whoever built the message: the values to write, the
    // addresses of a scattered read, or where parsed values go (at least ModbusPduDataWords).
    uint16_t* data = nullptr;
    // Kinds 0 and 1: the register class; 2: the sub-function; 3: the file number; 4: the
    // transmission number (low byte); 5: a 16-bit parameter. After an exception answer: the
    // exception code.
    uint16_t selector = 0;
    uint16_t start = 0;        // kinds 0 and 1: the zero-based start address; kind 2: the data word
    uint32_t recordNumber = 0; // kind 3 only

    ModbusMessageKind Kind() const { return static_cast<ModbusMessageKind>(flags & ModbusPduKindMask); }
    void SetKind(ModbusMessageKind kind) { flags = (flags & ~ModbusPduKindMask) | static_cast<uint32_t>(kind); }
};

inline constexpr int ModbusPduOk = 1;
inline constexpr int ModbusPduUnknownFunction = -1;
inline constexpr int ModbusPduMalformed = -2;
inline constexpr int ModbusPduCannotBuild = -3;

// Appends the request PDU of pdu at buffer.position (buffer.size is the capacity). Returns 1
// when written; -3 for an unknown kind, a class the kind cannot use, a missing data area, a
// byte count beyond one byte, or too little room (the position is then left where it was).
// Sets pdu.functionCode and the register-data bit, and normalises the first data word of a
// function-5 write to 0xFF00 or 0.
int BuildModbusPdu(ModbusPdu& pdu, BoundedBuffer& buffer);

// Parses the answer in buffer, positioned after the function code, which the caller has put in
// pdu.functionCode. Returns 1 when parsed, -1 for a function code outside the codec's table, -2
// for a malformed answer (too short, a byte count that is odd or claims more than follows). An
// exception answer (bit 7 of the function code) gives 1 with the code in pdu.selector; one
// without its code byte also gives 1, leaving pdu.selector as it was: the exception bit alone
// already says that the device refused the request. Parsed words go to pdu.data, never more than ModbusPduDataWords.
int ParseModbusPdu(ModbusPdu& pdu, BoundedBuffer& buffer);
