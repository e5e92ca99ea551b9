// Modbus requests: their constructors, the parsing of their address text and the responses
// they make.
#include "modbusrequest.h"

#include "modbusformatter.h"
#include "registeraddress.h"
#include "zmxmsg.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace XLTEQ {

void SplitUnitPrefix(const ZMString& text, uint32_t& unitId, ZMString& address)
{
    const std::string_view view = text.view();
    const size_t colon = view.find(':');
    size_t digits = 0;
    while (digits < view.size() && view[digits] >= '0' && view[digits] <= '9') ++digits;
    if (colon == std::string_view::npos || digits != colon) {
        unitId = 0;
        address = text;
        return;
    }
    uint32_t unit = 0;
    for (size_t i = 0; i < digits; ++i) unit = unit * 10 + static_cast<uint32_t>(view[i] - '0');
    unitId = unit;
    address = ZMString(view.substr(colon + 1));
}

ModbusRequest::ModbusRequest(const ModbusRequestSpec& requestSpec, bool setup, uint32_t unit)
    : spec(requestSpec), unitId(unit), setupChange(setup)
{
    if (!spec.fileRecord) ParseAddress();
}

void ModbusRequest::ParseAddress()
{
    ZMString address;
    SplitUnitPrefix(spec.address, unitId, address);
    address.ToLower();
    RegisterAddress parsed;
    if (!ParseRegisterAddress(parsed, address.c_str()))
        throw ZMXmsg("Invalid Modbus Register Address '" + spec.address + "'");
    registerClass = parsed.registerClass;
    offset = parsed.offset;
    const size_t p = address.Index("p");
    if (p != ZMString::NPOS) {
        // The number after the first "p"; no digits give 0, and it saturates instead of wrapping.
        int64_t index = 0;
        for (size_t i = p + 1; i < address.length() && address.view()[i] >= '0' && address.view()[i] <= '9'; ++i)
            index = std::min<int64_t>(index * 10 + (address.view()[i] - '0'), INT32_MAX);
        datasetIndex = static_cast<int32_t>(index);
    }
}

IRefPtr<ModbusRequest> ModbusRequest::Read(const ZMString& address, int32_t format, uint32_t mask, uint16_t count,
                                           bool checkNotAvailable, uint32_t notAvailableValue)
{
    return new ModbusRequest(
        ModbusRequestSpec::ReadSpec(address, format, mask, count, checkNotAvailable, notAvailableValue), true);
}

IRefPtr<ModbusRequest> ModbusRequest::WriteValue(const ZMString& address, int32_t format, uint32_t mask,
                                                 double value, uint16_t count, bool setupChange)
{
    return new ModbusRequest(ModbusRequestSpec::WriteValueSpec(address, format, mask, value, count), setupChange);
}

IRefPtr<ModbusRequest> ModbusRequest::WriteString(const ZMString& address, int32_t format, const ZMString& text,
                                                  uint16_t count, bool setupChange)
{
    return new ModbusRequest(ModbusRequestSpec::WriteDataSpec(address, format, text, count), setupChange);
}

IRefPtr<ModbusRequest> ModbusRequest::WriteBytes(const ZMString& address, int32_t format, const uint16_t* words,
                                                 uint16_t count, bool setupChange)
{
    std::string bytes(static_cast<size_t>(count) * 2, '\0');
    if (words && count) std::memcpy(bytes.data(), words, bytes.size());
    return new ModbusRequest(ModbusRequestSpec::WriteDataSpec(address, format, ZMString(std::move(bytes)), count),
                             setupChange);
}

IRefPtr<ModbusRequest> ModbusRequest::FileRecord(int16_t fileNumber, uint32_t recordNumber, uint16_t count,
                                                 uint32_t unitId)
{
    return new ModbusRequest(ModbusRequestSpec::FileRecordSpec(fileNumber, recordNumber, count), true, unitId);
}

IRefPtr<ModbusResponse> ModbusRequest::CreateValueResponse(double value) { return new ModbusResponse(value); }

IRefPtr<ModbusResponse> ModbusRequest::CreateExceptionResponse(uint16_t code)
{
    return ModbusResponse::Exception(code);
}

IRefPtr<ModbusResponse> ModbusRequest::CreateDataResponse(const uint16_t* registers)
{
    return ModbusResponse::FromData(registers, spec.format, spec.mask, spec.count, spec.checkNotAvailable,
                                    spec.notAvailableValue);
}

int32_t ModbusRequest::EncodeWriteValue(uint16_t* words) const
{
    const int32_t written = ModbusFormatter::GetInstance()->Encode(spec, words);
    if (written == 0) throw ZMXmsg("Unsupported Modbus conversion");
    return written;
}

} // namespace XLTEQ
