// XLTEQ::ModbusRequest: one register access a translator asks a Modbus transaction for — a read
// of a register range, a write of a value, a text or raw words, or a file-record read — with
// the register class and offset parsed from its address text.
#pragma once

#include "modbusregisteraccess.h"
#include "modbusresponse.h"
#include "refbase.h"
#include "requestresponse.h"
#include "zmstring.h"

#include <cstdint>

namespace XLTEQ {

class ModbusRequest : public XL::Request {
public:
    // Parses the address of its description unless it is a file record; ZMXmsg "Invalid Modbus Register
    // Address '<address>'" when it is not one.
    ModbusRequest(const ModbusRequestSpec& spec, bool setupChange, uint32_t unitId = 0);

    // SetupChange is set for reads and file records.
    static IRefPtr<ModbusRequest> Read(const ZMString& address, int32_t format, uint32_t mask, uint16_t count,
                                       bool checkNotAvailable, uint32_t notAvailableValue);
    static IRefPtr<ModbusRequest> WriteValue(const ZMString& address, int32_t format, uint32_t mask, double value,
                                             uint16_t count, bool setupChange);
    static IRefPtr<ModbusRequest> WriteString(const ZMString& address, int32_t format, const ZMString& text,
                                              uint16_t count, bool setupChange);
    // The description's data are the first count x 2 bytes of the words as they lie in memory.
    static IRefPtr<ModbusRequest> WriteBytes(const ZMString& address, int32_t format, const uint16_t* words,
                                             uint16_t count, bool setupChange);
    static IRefPtr<ModbusRequest> FileRecord(int16_t fileNumber, uint32_t recordNumber, uint16_t count,
                                             uint32_t unitId);

    virtual IRefPtr<ModbusResponse> CreateValueResponse(double value);
    // A Modbus exception code, 0 for a transport failure.
    virtual IRefPtr<ModbusResponse> CreateExceptionResponse(uint16_t code);
    // Decoded from the registers (at least its count) with its format, mask and not-available rule.
    virtual IRefPtr<ModbusResponse> CreateDataResponse(const uint16_t* registers);

    // The words to write (room for 123); ZMXmsg "Unsupported Modbus conversion" when the
    // format cannot be written.
    int32_t EncodeWriteValue(uint16_t* words) const;

    bool IsRead() const { return spec.read; }
    bool IsFileRecord() const { return spec.fileRecord; }
    // The last register the request covers (16-bit arithmetic).
    uint16_t LastOffset() const { return static_cast<uint16_t>(offset + (spec.count ? spec.count - 1 : 0)); }

    uint16_t registerClass = 0;
    uint16_t offset = 0; // zero-based register address
    ModbusRequestSpec spec;
    uint32_t unitId = 0;
    int32_t datasetIndex = -1; // position within the dataset block starting at the address
    bool scattered = false;    // placed in a scattered read by the transaction
    bool setupChange = false;
    // The data written are secret (reset passwords): raw traces show them masked.
    bool secretData = false;

private:
    void ParseAddress();
};

// Splits "unit:address" when the decimal number at the text's start ends exactly at its first
// colon; otherwise the unit is 0 and the address the whole text.
void SplitUnitPrefix(const ZMString& text, uint32_t& unitId, ZMString& address);

} // namespace XLTEQ
