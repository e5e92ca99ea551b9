// The lines and texts of the "TXMOD" trace.
#include "modbustrace.h"

#include "modbusformatcode.h"
#include "modbusrequest.h"
#include "modbusresponse.h"
#include "trace.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace XLTEQ {

namespace {

Diagnostic::Trace& TxmodTrace()
{
    // Enabled once, when it is made: the transactions' own settings decide which lines are
    // written, and writing the flag with every line would race between transactions.
    struct EnabledTrace : Diagnostic::Trace {
        EnabledTrace() : Diagnostic::Trace("TXMOD", ":") { enabled = true; }
    };
    static EnabledTrace trace;
    return trace;
}

ZMString Field(const ZMString& text) { return text.isNull() ? ZMString("EMPTY") : text; }

ZMString Hex(const char* format, uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return ZMString(text);
}

ZMString TimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const size_t n = std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &local);
    return ZMString(text, n);
}

ZMString Decimal(int64_t value)
{
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return ZMString(text, static_cast<size_t>(end - text));
}

ZMString NumberText(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return ZMString(text, static_cast<size_t>(result.ptr - text));
}

void Emit(int32_t deviceId, const ZMString& rest)
{
    TxmodTrace().Write(Decimal(deviceId), rest);
}

} // namespace

ZMString ModbusStatusName(int32_t status)
{
    switch (status) {
    case 0: return "RX:ResponseOkay";
    case 1: return "RX:ResponseTimeout";
    case 2: return "RX:ResponseBadPacket";
    case 3: return "RX:ResponseSiteNotConnected";
    case 4: return "RX:ResponseSiteNotResponding";
    case 5: return "RX:ResponseNone";
    default: return "RX:Unknown";
    }
}

ZMString ModbusExceptionName(uint16_t code)
{
    switch (code & 0xFF) {
    case 1: return "RX:MB_EC_ILLEGAL_FUNCTION";
    case 2: return "RX:MB_EC_ILLEGAL_DATA_ADDRESS";
    case 3: return "RX:MB_EC_ILLEGAL_DATA_VALUE";
    case 4: return "RX:MB_EC_SLAVE_DEVICE_FAILURE";
    case 5: return "RX:MB_EC_ACKNOWLEDGE";
    case 6: return "RX:MB_EC_SLAVE_DEVICE_BUSY";
    case 7: return "RX:MB_EC_NEGATIVE_ACKNOWLEDGE";
    case 8: return "RX:MB_EC_MEMORY_PARITY_ERROR";
    case 10: return "RX:MB_EC_GATEWAY_UNAVAILABLE";
    case 11: return "RX:MB_EC_GATEWAY_DEVICE_NO_RESP";
    default: return "RX:Unknown";
    }
}

ZMString FormatResponseBytes(std::span<const uint8_t> bytes)
{
    ZMString text("Response: (");
    text += Hex("%x", static_cast<uint32_t>(bytes.size()));
    text += ") ";
    for (size_t i = 0; i < bytes.size(); ++i) {
        text += Hex("%02x", bytes[i]);
        text += (i > 0 && i % 32 == 0) ? '\n' : ' ';
    }
    return text;
}

void TraceRawLine(int32_t deviceId, const ZMString& label, std::span<const uint8_t> bytes, size_t maskFrom)
{
    ZMString rest = Field(label);
    rest += ':';
    if (bytes.empty()) rest += "NULL";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) rest += ' ';
        rest += i >= maskFrom ? ZMString("**") : Hex("%.2X", bytes[i]);
    }
    rest += ':';
    rest += TimeStamp();
    Emit(deviceId, rest);
}

void TraceReadResult(int32_t deviceId, const ModbusRequest& request, const ModbusResponse& response,
                     const uint16_t* words, uint16_t wordCount, uint32_t tag)
{
    const ModbusRequestSpec& spec = request.spec;
    ZMString rest = Field(spec.address);
    rest += ':';
    rest += Decimal(spec.count);
    rest += ':';
    rest += Field(ModbusFormatName(spec.format));
    rest += ':';
    rest += Hex("%.4X", spec.mask);
    rest += ':';
    rest += spec.checkNotAvailable ? Hex("%.4X", spec.notAvailableValue) : ZMString("--------");
    rest += ':';
    if (response.Quality() != 0) {
        rest += "EX=";
        rest += Hex("%.4X", static_cast<uint32_t>(response.Quality()) & 0xFFFF);
    } else if (response.GetKind() == ModbusResponse::Number) {
        rest += NumberText(response.Value());
    } else if (spec.format == MBF_U16_21_ARRAY || spec.format == MBF_U16_12_ARRAY) {
        rest += "ARRAY";
    } else {
        rest += Field(response.TextValue());
    }
    rest += ':';
    if (!words || wordCount == 0) rest += "NULL";
    for (uint16_t i = 0; words && i < wordCount; ++i) {
        if (i > 0) rest += ' ';
        rest += Hex("%.4X", words[i]);
    }
    rest += ':';
    rest += Hex("%.3d", tag);
    rest += ':';
    rest += TimeStamp();
    Emit(deviceId, rest);
}

} // namespace XLTEQ
