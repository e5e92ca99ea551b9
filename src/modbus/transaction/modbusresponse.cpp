// Responses of Modbus requests: construction from numbers, exception codes and register words,
// and access to their value, text and words.
#include "modbusresponse.h"

#include "modbusdecoderecord.h"
#include "modbusformatcode.h"
#include "modbusformatter.h"
#include "zmxmsg.h"

namespace XLTEQ {

ModbusResponse::ModbusResponse(double value) : mValue(value) {}

ModbusResponse* ModbusResponse::Exception(uint16_t code)
{
    auto* response = new ModbusResponse(-1.0);
    response->mQuality = ModbusQualityOfCode(code);
    return response;
}

ModbusResponse* ModbusResponse::FromData(const uint16_t* registers, int32_t format, uint32_t mask, uint16_t count,
                                         bool checkNotAvailable, uint32_t notAvailableValue)
{
    ModbusDecodeRecord record;
    record.format = format;
    record.checkNotAvailable = checkNotAvailable;
    record.notAvailableValue = static_cast<double>(notAvailableValue);
    record.mask = mask;
    if (!ModbusFormatter::GetInstance()->Decode(registers, count, record))
        throw ZMXmsg("Unsupported Modbus conversion");

    auto* response = new ModbusResponse(-1.0);
    response->mFormat = format;
    if (!record.valid) {
        response->mQuality = ModbusQualityOfCode(kModbusNotAvailableCode);
    } else if (record.kind == kModbusText) {
        response->mKind = Text;
        response->mText = record.text;
    } else {
        response->mValue = record.number;
    }
    return response;
}

double ModbusResponse::GetValue(uint32_t index) const
{
    if (mKind == Number) return mValue;
    if (index >= mText.length() / 2) throw ZMXmsg("Bad index range");
    if (mFormat < MBF_ASCII || mFormat > MBF_U16_12_ARRAY) throw ZMXmsg("Unsupported Modbus conversion");
    const auto low = static_cast<uint8_t>(mText.view()[2 * index]);
    const auto high = static_cast<uint8_t>(mText.view()[2 * index + 1]);
    return static_cast<double>(static_cast<uint16_t>(low | (high << 8)));
}

ZMString ModbusResponse::GetString() const
{
    if (mFormat != MBF_ASCII && mFormat != MBF_ASCII_Reverse) return mText;
    std::string_view text = mText.view();
    text = text.substr(0, text.find('\0'));
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return ZMString();
    const size_t last = text.find_last_not_of(' ');
    return ZMString(text.substr(first, last - first + 1));
}

} // namespace XLTEQ
