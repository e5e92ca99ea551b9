// XLTEQ::ModbusFormatter: conversion between Modbus register words and values for every format
// a map may name, and the process-wide instance that serves them.
//
// Register words are unsigned 16-bit values in host order, R0 being the first register on the
// wire (the lowest address). The formatter holds no state: Decode and Encode may be called from
// any thread without locking.
#pragma once

#include "modbusdecoderecord.h"
#include "modbusformatcode.h"
#include "modbusinfo.h"
#include "modbusregisteraccess.h"

#include <cstdint>

namespace XLTEQ {

// Function 16 carries at most 123 registers; a text or word array longer than that is refused.
constexpr int32_t kMaxWriteRegisters = 123;
// A text or word-array answer is read from at most this many registers.
constexpr int32_t kMaxReadRegisters = 125;

class ModbusFormatter {
public:
    ModbusFormatter() = default;
    ModbusFormatter(const ModbusFormatter&) = delete;
    ModbusFormatter& operator=(const ModbusFormatter&) = delete;
    virtual ~ModbusFormatter() = default;

    // Sets the entry's format code and default mask from a map name (compared exactly; the map
    // reader upper-cases it). The date/time formats also make the entry's own handle the source
    // of its read time. An unknown name returns false and leaves the entry unchanged.
    virtual bool ParseFormat(const ZMString& name, ModbusInfo& entry);

    // The request's own count for the variable-length formats (26 to 31 and 1000), otherwise the
    // format's register count.
    virtual int32_t GetRegisterCount(const ModbusRequestSpec& spec);

    // The table's register count of a format; 1 for a code outside the table.
    virtual int32_t GetFormatRegisterCount(int32_t format);

    // Decodes the words of an answer into record (Valid, Kind, Number or Text). count is the
    // number of registers the request read; only the variable-length formats use it. The words
    // must hold at least count registers and at least the format's register count. Returns false
    // when the format has no decoder (37, 39, 42, 1000, codes outside 0 to 49).
    virtual bool Decode(const uint16_t* registers, uint16_t count, ModbusDecodeRecord& record);

    // Writes the words of the request's value or data; returns how many (at most 123, which is the
    // room words must have). 0 when the format cannot be written (24 to 27, 37, 39, 42, 45 to 49,
    // 1000, unknown codes) or the text to write is empty. Throws ZMXmsg for a text of odd length
    // or of more than 123 registers.
    virtual int32_t Encode(const ModbusRequestSpec& spec, uint16_t* words);

    // The format the translator uses for a map entry's format: the format itself, whatever the
    // option.
    virtual int32_t GetEffectiveFormat(int32_t format, bool option);

    // The process-wide instance, created at the first call under its own lock.
    static ModbusFormatter* GetInstance();
};

} // namespace XLTEQ
