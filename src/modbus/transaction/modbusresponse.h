// XLTEQ::ModbusResponse: what came back for one Modbus request — a number, a text (or the raw
// bytes of a word array), or a Modbus exception — with its quality.
#pragma once

#include "requestresponse.h"
#include "zmstring.h"

#include <cstdint>

namespace XLTEQ {

// The quality of a response: 0 when good, otherwise the 16-bit code minus 0x10000, so that the
// value is negative and its low 16 bits carry the code.
constexpr int32_t ModbusQualityOfCode(uint16_t code) { return static_cast<int32_t>(code) - 0x10000; }
// The code of "not available": an answer equal to the entry's not-available value.
inline constexpr uint16_t kModbusNotAvailableCode = 256;
// The code of a transport failure (time-out, lost site, message never sent).
inline constexpr uint16_t kModbusTransportFailureCode = 0;

class ModbusResponse : public XL::Response {
public:
    enum Kind : uint8_t { Number = 0, Text = 1 };

    // A good number.
    explicit ModbusResponse(double value);
    // A Modbus exception code (0 for a transport failure): Value -1.0.
    static ModbusResponse* Exception(uint16_t code);
    // Decoded from the registers with the format, mask, count and not-available setting;
    // ZMXmsg "Unsupported Modbus conversion" when the format has no decoder. An answer that
    // decodes as not valid gets the quality of "not available".
    static ModbusResponse* FromData(const uint16_t* registers, int32_t format, uint32_t mask, uint16_t count,
                                    bool checkNotAvailable, uint32_t notAvailableValue);

    // Kind 0: the Value, whatever the index. Kind 1: the word of Text bytes 2i (low) and 2i+1
    // (high); "Bad index range" past the text, "Unsupported Modbus conversion" unless the
    // format is 28 to 31.
    double GetValue(uint32_t index) const;
    // Formats 28 and 29: the Text up to its first zero byte without leading and trailing
    // blanks; other formats: the Text unchanged.
    ZMString GetString() const;
    ZMString GetData() const { return mText; }

    int32_t Quality() const { return mQuality; }
    double Value() const { return mValue; }
    uint8_t GetKind() const { return mKind; }
    int32_t Format() const { return mFormat; }
    const ZMString& TextValue() const { return mText; }
    // Why the request failed without an answer of the device to it (a read the transaction
    // could not send, an answer that did not reach its registers); empty otherwise.
    const ZMString& FailureText() const { return mFailureText; }
    void SetFailureText(const ZMString& text) { mFailureText = text; }

private:
    int32_t mQuality = 0;
    double mValue = -1.0;
    uint8_t mKind = Number;
    int32_t mFormat = 0;
    ZMString mText;
    ZMString mFailureText;
};

} // namespace XLTEQ
